#pragma once
// Checks a history table the main program wrote against the station emulator's truth file:
// the raw file layout byte by byte, then every record through the table module's reader. The
// table's last rows must equal the truth rows, oldest first; prefixRows earlier rows (records
// the station has since overwritten) may precede them.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shared/dbf/Unitdbf3.h"
#include "support/DecimalText.h"

namespace historycheck {

namespace fs = std::filesystem;

// One row of the truth file by column name.
using TruthRow = std::map<std::string, std::string>;

inline std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == ',')
            cells.emplace_back();
        else if (c != '\r')
            cells.back() += c;
    }
    return cells;
}

inline std::vector<TruthRow> ReadTruth(const fs::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    std::string line;
    std::vector<TruthRow> rows;
    if (!std::getline(in, line)) return rows;
    const std::vector<std::string> names = SplitCells(line);
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::vector<std::string> cells = SplitCells(line);
        TruthRow row;
        for (size_t i = 0; i < names.size(); ++i) row[names[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(row);
    }
    return rows;
}

// A truth cell: false for a blank (no value).
inline bool Cell(const TruthRow& row, const std::string& name, double& value) {
    const auto it = row.find(name);
    if (it == row.end() || it->second.empty()) return false;
    value = DecimalText(it->second);
    return true;
}

// "YYYY-MM-DD HH:MM" as days since 30.12.1899; false when it is no time.
inline bool TruthTime(const std::string& text, double& days) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d", &y, &mo, &d, &h, &mi) != 5) return false;
    if (!DbfEncodeDate(y, mo, d, days)) return false;
    days += (h * 60 + mi) / 1440.0;
    return true;
}

inline double Magnus(double t, double rh) {
    const double g = std::log(rh / 100.0) + 17.5043 * t / (241.2 + t);
    return 241.2 * g / (17.5043 - g);
}

class Checker {
  public:
    // Number of faults; each is described in *report, with a last line that sums up.
    int Run(const fs::path& table, const fs::path& truthFile, int prefixRows) {
        if (!CheckLayout(table)) return Finish(0, 0);
        TDBF dbf;
        if (dbf.Open(table.string()) < 0 || dbf.NotReadable) {
            Fault("the table module cannot open the table");
            return Finish(0, 0);
        }
        for (int f = 0; f < HistoryFieldCount; ++f)
            if (f >= static_cast<int>(dbf.Fields.size()) ||
                std::string(dbf.Fields[f].Name) != HistoryFields[f].Name)
                Fault("field " + std::to_string(f + 1) + " is not " + HistoryFields[f].Name);
        const std::vector<TruthRow> truth = ReadTruth(truthFile);
        const int rows = static_cast<int>(dbf.RecordCount);
        const int held = static_cast<int>(truth.size());
        if (rows != prefixRows + held)
            Fault(std::to_string(rows) + " rows in the table, expected " +
                  std::to_string(prefixRows) + " earlier + " + std::to_string(held) +
                  " held by the station");
        double previous = 0;
        bool ascending = true;
        int bad = 0;
        for (int i = 0; i < rows; ++i) {
            if (!dbf.ReadRecord(i)) {
                Fault("record " + std::to_string(i) + " cannot be read");
                break;
            }
            double when = 0;
            if (ascending && dbf.GetFieldNumber(fiDATE_TIME, when)) {
                ascending = i == 0 || when > previous;
                if (!ascending) Fault("DATE_TIME not strictly ascending at record " + std::to_string(i));
                previous = when;
            }
            const int t = i - (rows - held);
            if (t < 0) continue;
            const std::string problems = CompareRow(dbf, truth[static_cast<size_t>(t)]);
            if (!problems.empty() && ++bad <= 5)
                Fault("row " + truth[static_cast<size_t>(t)].at("time") + ":" + problems);
        }
        if (bad > 5) Fault("... " + std::to_string(bad) + " rows differ in all");
        return Finish(rows, held);
    }

    std::string report;

  private:
    void Fault(const std::string& text) {
        report += text + "\n";
        ++faults_;
    }
    int Finish(int rows, int compared) {
        report += "history table: " + std::to_string(rows) + " rows, " + std::to_string(compared) +
                  " station records compared, " + std::to_string(faults_) + " faults\n";
        return faults_;
    }

    bool CheckLayout(const fs::path& table) {
        std::ifstream in(table, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        const std::string raw = s.str();
        if (raw.size() < static_cast<size_t>(HistoryEmptyFileSize)) {
            Fault("table is " + std::to_string(raw.size()) +
                  " bytes, shorter than an empty history table");
            return false;
        }
        const auto byte = [&raw](size_t i) { return static_cast<uint8_t>(raw[i]); };
        const uint32_t count = byte(4) | byte(5) << 8 | byte(6) << 16 |
                               static_cast<uint32_t>(byte(7)) << 24;
        if (byte(0) != 3) Fault("version byte is not 0x03");
        if ((byte(8) | byte(9) << 8) != HistoryHeaderLength ||
            (byte(10) | byte(11) << 8) != HistoryRecordLength)
            Fault("header or record length differ from 961 and 158");
        if (byte(HistoryHeaderLength - 1) != 0x0D) Fault("no 0x0D terminator at byte 960");
        const uint64_t want = HistoryHeaderLength + uint64_t{HistoryRecordLength} * count + 1;
        if (raw.size() != want)
            Fault("size " + std::to_string(raw.size()) + " but count " + std::to_string(count) +
                  " needs " + std::to_string(want));
        if (byte(raw.size() - 1) != 0x1A) Fault("the last byte is not 0x1A");
        return true;
    }

    // Empty when the record matches the truth row, else its differences.
    static std::string CompareRow(const TDBF& dbf, const TruthRow& t) {
        std::string out;
        const auto field = [&dbf](int f, double& v) { return dbf.GetFieldNumber(f, v); };
        // Both blank, or both present and within the tolerance.
        const auto expect = [&](int f, bool present, double want, double tolerance) {
            double got = 0;
            const bool has = field(f, got);
            if (has == present && (!has || std::fabs(got - want) <= tolerance)) return;
            out += std::string(" ") + HistoryFields[f].Name + " " +
                   (has ? std::to_string(got) : "blank") + " vs " +
                   (present ? std::to_string(want) : "blank");
        };
        double when = 0;
        double got = 0;
        if (!TruthTime(t.at("time"), when) || !field(fiDATE_TIME, got) ||
            std::fabs(got - when) > 1.0 / 86400)
            out += " DATE_TIME differs";
        for (int c = 0; c < 6; ++c) {
            const std::string ch = "ch" + std::to_string(c);
            double temp = 0;
            double hum = 0;
            const bool hasTemp = Cell(t, ch + "_temp", temp);
            const bool hasHum = Cell(t, ch + "_hum", hum);
            expect(HistoryChannelDeg(c), hasTemp, temp, 0.051);
            // The humidity of a sensor without temperature is not stored.
            expect(HistoryChannelRf(c), hasTemp && hasHum, hum, 0.5);
            double dew = 0;
            if (hasTemp && hasHum && hum > 1 && field(HistoryChannelDew(c), dew) &&
                std::fabs(dew - Magnus(temp, hum)) > 0.15)
                out += " " + ch + " dew point " + std::to_string(dew);
        }
        // The truth cell is read before it is handed on (argument order is unspecified).
        double pressure = 0;
        const bool hasPressure = Cell(t, "pressure", pressure);
        expect(fiPRES_ABS, hasPressure, pressure, 0.0001);
        double chill = 0;
        if (Cell(t, "wind_chill", chill)) {
            double speed = 0;
            double gust = 0;
            double sector = 0;
            const bool hasSpeed = Cell(t, "speed_mph", speed);
            const bool hasGust = Cell(t, "gust_mph", gust);
            expect(fiW_SPEED, hasSpeed, speed, 0.051);
            expect(fiW_GUST, hasGust, gust, 0.051);
            if (Cell(t, "direction_sector", sector)) expect(fiDIRECTION, true, sector * 22.5, 0.051);
        }
        double rain = 0;
        // The total is rounded as a table writer rounds a double to one decimal: from its exact
        // binary value (a count such as 3600 gives 2539.35 in decimal, 2539.3499... in binary).
        if (Cell(t, "rain_count", rain)) {
            char tenth[64];
            std::snprintf(tenth, sizeof tenth, "%.1f", rain * 0.705375);
            expect(fiRAIN_SUM, true, std::strtod(tenth, nullptr), 0.051);
        }
        if (!field(fiERR_CODE, got)) out += " ERR_CODE blank";
        return out;
    }

    int faults_ = 0;
};

}  // namespace historycheck

// 0 when the table holds the truth rows (after prefixRows earlier ones); the faults go to
// *report.
inline int CheckHistory(const std::filesystem::path& table, const std::filesystem::path& truth,
                        int prefixRows, std::string* report) {
    historycheck::Checker checker;
    const int faults = checker.Run(table, truth, prefixRows);
    if (report) *report = checker.report;
    return faults;
}
