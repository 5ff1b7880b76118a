// Speed of the display page's refresh after a read (current values through the sun and moon
// panel, with all 24-hour passes) over a history table of 1,000,000 records. Prints one
// "name value unit" line per figure.
#include <QApplication>
#include <QTabWidget>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "main/chart/MiniLineChart.h"
#include "main/frame/UnitVelto_Main.h"
#include "main/station/StationGeometry.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shared/dbf/Unitdbf3.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// At 288 records a day this is about 3472 days, or nine and a half years.
constexpr int kRecords = 1000000;
constexpr double kStart = 43000.0;       // 24.9.2017
constexpr double kStep = 5.0 / 1440.0;   // one record every five minutes

// Right-aligned number text of a field into its bytes of the record.
void PutNumber(std::string& record, const dbfIIIFieldDefs& f, double value) {
    char text[40];
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    // With one decimal, 7.5 gives 3 characters, and a field 6 wide gets 3 blanks before them.
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, f.Decimals);
    const size_t n = static_cast<size_t>(r.ptr - text);
    const size_t width = static_cast<size_t>(f.Length);
    std::string field(width > n ? width - n : 0, ' ');
    // Text longer than the field loses its last characters. The field thus has exactly its width,
    // and the replacement below neither moves the following fields nor changes the record's
    // length.
    field.append(text, std::min(n, width));
    record.replace(static_cast<size_t>(f.Offset), width, field);
}

// The table of kRecords records, written directly in the table format.
bool WriteTable(const std::string& path) {
    // The creation supplies the header and the field list. The code below adds only the records,
    // the end marker and the count.
    if (!CreateHistoryTable(path)) return false;
    TDBF dbf;
    dbf.ReadStructure(path);
    const std::vector<dbfIIIFieldDefs> fields = dbf.Fields;
    const size_t length = static_cast<size_t>(dbf.RecordLength);
    // Opening for both reading and writing keeps the existing file; opening for writing alone
    // would empty it and lose the header.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(dbf.HeaderLength);
    std::string chunk;
    // Records are collected and written 4096 at a time: 244 full chunks hold 999,424 records, and
    // the write after the loop adds the last 576.
    chunk.reserve(length * 4096);
    // In the dBase format a record's first byte is its deletion mark, and a blank there means that
    // the record is not deleted.
    std::string record(length, ' ');
    for (int i = 0; i < kRecords; ++i) {
        const double t = kStart + i * kStep;
        // The fraction of the time key is the time of day, so 43000.5 gives 12.
        const double hourOfDay = std::fmod(t, 1.0) * 24;
        // The last field index is left out here; the error code gets its zero after the loop.
        for (int k = 0; k < HistoryFieldCount - 1; ++k) {
            const dbfIIIFieldDefs& f = fields[static_cast<size_t>(k)];
            double v = 0;
            // The time key must be tested first, because the range test after it would take it in
            // too. In that range every third field runs from 40 to 89, and the others follow the
            // hour: field 1 is -4.5 at midnight and 5.1 at noon. The rain counter rises by
            // 0.705375 every 50 records.
            if (k == fiDATE_TIME) v = t;
            else if (k <= fiCHN5_DEW) v = (k % 3 == 2) ? 40 + (i + k) % 50 : 5 + (hourOfDay - 12) * 0.8 + k * 0.1;
            else if (k == fiPRES_LOC || k == fiPRES_ABS) v = 1000 + (i % 300) * 0.1;
            else if (k == fiFORECAST) v = i % 8;
            else if (k == fiDIRECTION) v = (i % 16) * 22.5;
            else if (k == fiRAIN_SUM) v = (i / 50) * 0.705375;
            else v = (i % 40) * 0.5;
            PutNumber(record, f, v);
        }
        PutNumber(record, fields[fiERR_CODE], 0.0);
        chunk += record;
        if (chunk.size() >= length * 4096) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The end-of-file byte of the dBase format, directly after the last record.
    out.put(0x1A);
    const uint32_t count = kRecords;
    // The header holds the count at offset 4, lowest byte first: 1,000,000 is 0x000F4240 and
    // becomes 40 42 0F 00.
    char bytes[4] = {static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF),
                     static_cast<char>((count >> 16) & 0xFF), static_cast<char>(count >> 24)};
    out.seekp(4);
    out.write(bytes, 4);
    // A stream that has failed stays failed, so a seek or write that went wrong earlier still
    // shows here.
    return static_cast<bool>(out);
}

void Print(const char* name, double value, const char* unit) {
    std::printf("%s %.3f %s\n", name, value, unit);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when it is constructed. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path dir = fs::temp_directory_path() / ("zev_bench_display_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Data");
    // Set before the window exists, so that code asking for the program folder gets the scratch
    // folder from the start.
    SetProgramFolder(dir.string());
    // Answers every request with Ok, so that no message waits for a click nobody will make.
    SetMessageBoxAnswerer([](const MessageBoxRequest&) { return MsgResult::Ok; });

    const auto writeStart = Clock::now();
    const std::string table = (dir / "Data" / "VeltoOrg.dbf").string();
    if (!WriteTable(table)) {
        std::fprintf(stderr, "the table could not be written\n");
        return 1;
    }
    Print("table_write", Ms(Clock::now() - writeStart) / 1000, "s");
    std::printf("table_records %d records\n", kRecords);

    // Start-up: the window built (its pages and the pictures the constructor shows).
    const auto constructStart = Clock::now();
    auto* w = new TFormVeltoMain();
    Print("display_construct", Ms(Clock::now() - constructStart), "ms");
    // Set after the construction was timed, so display_construct does not include work on the
    // large table.
    w->AppInfo.DbfFile = table;
    w->RingRecordCount = kVeltoRingRecords;
    // The instant values five minutes after the newest record.
    const double newest = kStart + (kRecords - 1) * kStep;
    // Fixes the clock at 43000 + 1,000,000 / 288, about 46472.2222 or 05:20 of that day. With the
    // real time, the day of the run would decide how many records lie in the last 24 hours.
    SetNowForTests(newest + kStep);
    int y = 0, m = 0, d = 0, hh = 0, nn = 0, ss = 0, ms = 0;
    // The instant values carry the same moment as the fixed clock.
    DecodeDate(newest + kStep, y, m, d);
    DecodeTime(newest + kStep, hh, nn, ss, ms);
    DynamicDataSet& v = w->InstantDataSet;
    v.Valid = 1;
    v.Year = y;
    v.Month = static_cast<uint16_t>(m);
    v.Day = static_cast<uint16_t>(d);
    v.Hour = static_cast<uint16_t>(hh);
    v.Minute = static_cast<uint16_t>(nn);
    for (int c = 0; c < 6; ++c) {
        v.TempStatus[c] = 0;
        v.Temp[c] = 10 + c;
        v.HumValid[c] = 1;
        v.Hum[c] = 60;
        v.Dew[c] = 3;
    }
    v.PressureValid = 1;
    v.Pressure = 1013;
    v.LocalPressure = 1000;
    v.SpeedValid = v.GustValid = 1;
    v.Speed = 8;
    v.Gust = 12;
    // The table's rain count i / 50 without its factor: the newest record stands at 19999 and this
    // reading at 20003, four steps on.
    v.Rain = kRecords / 50 + 3;
    // The 25 values repeat 1010 to 1014, so the curve is not flat.
    for (int h = 0; h < 25; ++h) w->StaticEEpromRange.PressureHistory24h[h] = 1010 + h % 5;
    w->HomeLocation.LatitudeDegrees = 50;
    w->HomeLocation.LongitudeDegrees = 8;
    w->HomeLocation.LongitudeWEIdx = 1;
    w->HomeLocation.TimeZoneOffset = 1;
    w->resize(991, 720);
    w->PageControl1->setCurrentWidget(w->TabSheetDispNeu);

    // One sequence serves the first refresh and the repeated ones, so their figures can be
    // compared.
    auto refresh = [&] {
        w->ShowCurrentValues();
        w->ShowDynamicRecords();
        w->UpdatePressure24hChart();
        w->UpdateUV7DayChart();
        w->UpdateRainHistoryBars();
        w->UpdateWindRose();
        w->Update24hMinMax();
        w->UpdateOutdoorSensorChart();
        w->UpdateIndoorSensorChart();
        w->UpdateSunMoonPanel();
    };
    // The first refresh draws the pictures it shows for the first time.
    const auto firstStart = Clock::now();
    // Timed apart, so that the work done only once does not enter the figures of the 30 runs.
    refresh();
    Print("display_refresh_first", Ms(Clock::now() - firstStart), "ms");
    std::vector<double> times;
    for (int run = 0; run < 30; ++run) {
        const auto t0 = Clock::now();
        refresh();
        times.push_back(Ms(Clock::now() - t0));
    }
    // The figures below rely on this order: the first entry is the minimum, the last the maximum,
    // and entry 15 of 30, the upper of the two middle ones, serves as the median.
    std::sort(times.begin(), times.end());
    // What one refresh read: the records of the last day in the 24-hour chart.
    std::printf("display_day_points %zu points\n", w->ChartInSense24h->Series().Points.size());
    Print("display_refresh_median", times[times.size() / 2], "ms");
    Print("display_refresh_max", times.back(), "ms");
    Print("display_refresh_min", times.front(), "ms");

    // The pass that shows it: painting the whole display page once.
    std::vector<double> paints;
    for (int run = 0; run < 10; ++run) {
        // The grab draws the page into a pixmap, so painting is measured without a screen. The
        // picture itself is dropped.
        const auto t0 = Clock::now();
        (void)w->TabSheetDispNeu->grab();
        paints.push_back(Ms(Clock::now() - t0));
    }
    std::sort(paints.begin(), paints.end());
    Print("display_paint_median", paints[paints.size() / 2], "ms");

    // The window goes first, while the QApplication, the message answerer and the scratch folder
    // it was built with are still in place.
    delete w;
    SetMessageBoxAnswerer({});
    SetProgramFolder("");
    std::error_code ec;
    // With the error code a failed removal does not throw, and the figures already printed still
    // end in a normal exit.
    fs::remove_all(dir, ec);
    return 0;
}
