// The decoders against the station emulator: its memory read through the link and decoded with
// our getters must give the values of its truth file, row by row. The emulator's encoders share no
// code with the decoders, so this is the round trip between two independent implementations of the
// codings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/DecimalText.h"
#include "main/station/DynamicDataSet.h"
#include "main/station/StationCompatibility.h"
#include "main/station/Unitdecode.h"
#include "main/station/VeltoCore.h"
#include "platform/MessageBox.h"
#include "platform/UsbLibrary.h"

namespace fs = std::filesystem;

namespace {

struct Scenario {
    const char* name;
    const char* model;
    int storedRecords;
    int intervalCode;
    const char* startTime;
    int ringRecordCount;
    int recordIndexWidth;
};

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.push_back("");
    return cells;
}

class DecodeEmulatorRun : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return MsgResult::Ok;
        });
    }
    void TearDown() override {
        SetMessageBoxAnswerer({});
        if (!folder.empty()) fs::remove_all(folder);
    }

    // Lays out the emulator in a folder of its own, opens it once (it then writes its memory
    // and truth files) and loads the memory file into a station buffer.
    void RunEmulator(const Scenario& s, const std::string& faults = "") {
        // A folder of its own for every run: a library path that was loaded once stays loaded.
        static int run = 0;
        folder =
            fs::temp_directory_path() / ("zev_decode_emulator_" + std::string(s.name) + "_" +
                                         std::to_string(::getpid()) + "_" + std::to_string(++run));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(ZEV_EMULATOR_PATH, folder / "USB.DLL");
        std::ofstream ini(folder / "StationEmulator.ini");
        ini << "[Station]\nModel=" << s.model << "\nSeed=11\nStoredRecords=" << s.storedRecords
            << "\nIntervalCode=" << s.intervalCode << "\nStartTime=" << s.startTime
            << "\nClock=fixed\nSpeed=0\n[Files]\nMemory=StationEmulator.mem\n"
               "Truth=StationEmulator.csv\n";
        if (!faults.empty()) ini << "[Faults]\n" << faults;
        ini.close();

        UsbLibrary usb;
        ASSERT_TRUE(LoadUsbLibrary((folder / "USB.DLL").string(), usb));
        ASSERT_NE(usb.USBOpen, nullptr);
        void* handle = usb.USBOpen(0, 0x1130, 0x6801, 0x800, 0x800, 0);
        ASSERT_NE(handle, nullptr);

        // The whole station read through the link, block by block, and its display RAM.
        const int width = s.recordIndexWidth == 2 ? 3 : 2;
        const int size = s.recordIndexWidth == 2 ? 0x20000 : 0x2000;
        const int instantAddress = size;
        buffer.assign(kEEpromBufferSize, 0xFF);
        for (int address = 0; address < size; address += 32)
            ASSERT_TRUE(
                ReadBlock(usb, handle, width, address, buffer.data() + kEEpromOffset + address, 32))
                << std::hex << address;
        ASSERT_TRUE(ReadBlock(usb, handle, width, instantAddress, buffer.data(), 4));
        ASSERT_TRUE(ReadBlock(usb, handle, width, instantAddress + 1, buffer.data() + 4, 32));
        usb.USBClose(handle, 0);

        // What came through the link is what the station keeps in its memory file.
        std::ifstream mem(folder / "StationEmulator.mem", std::ios::binary);
        ASSERT_TRUE(mem.good());
        std::vector<uint8_t> file(static_cast<size_t>(size) + 1);
        mem.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
        ASSERT_EQ(mem.gcount(), size);
        ASSERT_TRUE(std::equal(file.begin(), file.begin() + size, buffer.begin() + kEEpromOffset));

        std::ifstream csv(folder / "StationEmulator.csv");
        ASSERT_TRUE(csv.good());
        std::string line;
        std::getline(csv, line);
        header = SplitCsv(line);
        while (std::getline(csv, line))
            if (!line.empty()) rows.push_back(SplitCsv(line));
        ASSERT_FALSE(rows.empty());
    }

    // One read request of the station protocol; stores `count` bytes of the 32 the reply holds.
    static bool ReadBlock(const UsbLibrary& usb, void* handle, int width, int address, uint8_t* out,
                          int count) {
        std::vector<uint8_t> frame{0xAF};
        for (int i = 0; i < width; ++i) frame.push_back(static_cast<uint8_t>(address >> (8 * i)));
        uint8_t x = 0;
        for (uint8_t byte : frame) x ^= byte;
        frame.push_back(x);
        if (usb.USBWrite(handle, frame.data(), static_cast<int32_t>(frame.size()), 0) !=
            static_cast<int32_t>(frame.size()))
            return false;
        int32_t ready = 0, sent = 0;
        usb.USBGetStatus(handle, &ready, &sent);
        uint8_t reply[1024];
        if (ready != 34 || usb.USBRead(handle, reply, 0x400) != 34) return false;
        x = 0;
        for (int i = 0; i < 33; ++i) x ^= reply[i];
        if (x != reply[33]) return false;
        std::memcpy(out, reply + 1, static_cast<size_t>(count));
        return true;
    }

    int Column(const std::string& name) const {
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return static_cast<int>(i);
        ADD_FAILURE() << "no column " << name;
        return 0;
    }

    fs::path folder;
    std::vector<uint8_t> buffer;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> boxes;
};

class DecodeEmulator : public DecodeEmulatorRun, public ::testing::WithParamInterface<Scenario> {};

// A truth cell against a decoded value: an empty cell means the station holds no valid value.
void ExpectCell(const std::string& cell, bool valid, double value, double tolerance,
                const std::string& what) {
    if (cell.empty()) {
        EXPECT_FALSE(valid) << what << " should be invalid, decoded " << value;
    } else {
        EXPECT_TRUE(valid) << what << " should be " << cell;
        EXPECT_NEAR(value, DecimalText(cell), tolerance) << what;
    }
}

TEST_P(DecodeEmulator, LinkReadDecodesToTheTruthRows) {
    const Scenario& s = GetParam();
    ASSERT_NO_FATAL_FAILURE(RunEmulator(s));
    const uint8_t* b = buffer.data();

    // The header: a genuine station of a known version with its ring pointer inside the ring.
    EXPECT_EQ(CheckStationIdentity(b), 1);
    StaticEEpromRange range;
    StationDecodeSink sink;
    EXPECT_EQ(ValidateVersionInfo0x98_0x9C(b, range, sink), 1);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(ValidateStaticValues0x00_0xFF(b, s.recordIndexWidth, s.ringRecordCount, true,
                                              HeaderDecodeTexts{}, range, sink));
    EXPECT_EQ(std::stoi(rows.back()[0]), range.CurrentRecordIndex) << "newest record";
    EXPECT_EQ(range.RecordIntervalCode, s.intervalCode);

    const int slotCol = Column("slot"), timeCol = Column("time");
    const int pressureCol = Column("pressure"), forecastCol = Column("forecast");
    const int chillCol = Column("wind_chill"), gustCol = Column("gust_mph");
    const int speedCol = Column("speed_mph"), directionCol = Column("direction_sector");
    const int rainCol = Column("rain_count"), statusCol = Column("status");

    std::map<int, bool> held;
    int missingValues = 0;
    DynamicDataSet d;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), header.size());
        const int slot = std::stoi(row[slotCol]);
        held[slot] = true;
        const std::string where =
            std::string(s.name) + " slot " + row[slotCol] + " " + row[timeCol];
        ASSERT_TRUE(DecodeDynamicRecord(b, slot, s.ringRecordCount, range, true, d)) << where;
        char time[32];
        std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d", d.Year, d.Month, d.Day, d.Hour,
                      d.Minute);
        EXPECT_EQ(time, row[timeCol]) << where;
        for (int c = 0; c < 6; ++c) {
            const std::string ch = "ch" + std::to_string(c);
            const std::string& t = row[Column(ch + "_temp")];
            const std::string& h = row[Column(ch + "_hum")];
            missingValues += t.empty() + h.empty();
            ExpectCell(t, d.TempStatus[c] == 0, d.Temp[c], 1e-9, where + " " + ch + "_temp");
            ExpectCell(h, d.HumValid[c] != 0, d.Hum[c], 1e-9, where + " " + ch + "_hum");
            if (d.TempStatus[c] != 0) {
                EXPECT_EQ(d.DewValid[c], 0) << where;
            }
        }
        ExpectCell(row[pressureCol], d.PressureValid != 0, d.Pressure, 1e-4, where + " pressure");
        EXPECT_EQ(d.Forecast, std::stoi(row[forecastCol])) << where;
        ExpectCell(row[chillCol], d.WindChillStatus == 0, d.WindChill, 1e-9, where + " chill");
        ExpectCell(row[gustCol], d.GustValid != 0, d.Gust, 1e-9, where + " gust");
        ExpectCell(row[speedCol], d.SpeedValid != 0, d.Speed, 1e-9, where + " speed");
        EXPECT_EQ(d.Direction, std::stoi(row[directionCol])) << where;
        if (row[rainCol].empty())
            EXPECT_EQ(d.Rain, -0.1) << where;
        else
            EXPECT_EQ(d.Rain, DecimalText(row[rainCol])) << where;
        EXPECT_EQ(d.StatusText, row[statusCol]) << where;
        missingValues += row[pressureCol].empty() + row[chillCol].empty() + row[gustCol].empty() +
                         row[speedCol].empty() + row[rainCol].empty();
        if (::testing::Test::HasFailure()) return;  // one bad row tells enough
    }
    // Every slot the station does not hold decodes as no record.
    for (int slot = 0; slot < s.ringRecordCount; ++slot)
        if (!held.count(slot)) {
            EXPECT_FALSE(DecodeDynamicRecord(b, slot, s.ringRecordCount, range, true, d)) << slot;
        }
    // The synthetic weather leaves values out now and then; the test must see some.
    EXPECT_GT(missingValues, 0) << s.name;

    // The station's minima and maxima are those of the records it holds.
    for (int c = 0; c < 6; ++c) {
        const std::string ch = "ch" + std::to_string(c);
        double tmin = 1e9, tmax = -1e9, hmin = 1e9, hmax = -1e9;
        for (const auto& row : rows) {
            if (const std::string& t = row[Column(ch + "_temp")]; !t.empty()) {
                tmin = std::min(tmin, DecimalText(t));
                tmax = std::max(tmax, DecimalText(t));
            }
            if (const std::string& h = row[Column(ch + "_hum")]; !h.empty()) {
                hmin = std::min(hmin, DecimalText(h));
                hmax = std::max(hmax, DecimalText(h));
            }
        }
        EXPECT_NEAR(range.TempMin[c], tmin, 1e-9) << ch;
        EXPECT_NEAR(range.TempMax[c], tmax, 1e-9) << ch;
        EXPECT_EQ(range.HumMin[c], hmin) << ch;
        EXPECT_EQ(range.HumMax[c], hmax) << ch;
    }
    double windMax = 0, gustMax = 0;
    for (const auto& row : rows) {
        if (!row[speedCol].empty()) windMax = std::max(windMax, DecimalText(row[speedCol]));
        if (!row[gustCol].empty()) gustMax = std::max(gustMax, DecimalText(row[gustCol]));
    }
    EXPECT_NEAR(range.WindMax, windMax, 1e-9);
    EXPECT_NEAR(range.GustMax, gustMax, 1e-9);
    EXPECT_EQ(range.LastRecordYear, std::stoi(rows.back()[timeCol].substr(0, 4)));

    // The display RAM shows the station clock (it stands still at the start time) and values
    // from every sensor.
    DynamicDataSet instant;
    ASSERT_TRUE(ValidateInstantValues(b, range, true, instant, sink));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ASSERT_EQ(std::sscanf(s.startTime, "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute), 5);
    EXPECT_EQ(instant.Year, year);
    EXPECT_EQ(instant.Month, month);
    EXPECT_EQ(instant.Day, day);
    EXPECT_EQ(instant.MinuteOfDay, hour * 60 + minute);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(instant.TempStatus[c], 0) << c;
        EXPECT_EQ(instant.HumValid[c], 1) << c;
    }
    EXPECT_EQ(instant.PressureValid, 1);
    EXPECT_EQ(instant.SpeedValid, 1);
    EXPECT_EQ(instant.StatusText, "Measurement");
    EXPECT_GE(instant.Rain, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, DecodeEmulator,
    ::testing::Values(
        // A full, wrapped Velto ring at 5 minutes across New Year.
        Scenario{"velto_new_year", "Velto", 3600, 1, "2025-01-04 10:00", 3442, 2},
        // A Velto ring at 6 hours over more than two years, through 29 February 2024.
        Scenario{"velto_leap_day", "Velto", 3442, 10, "2025-01-20 18:00", 3442, 2},
        // A part-filled Kavra ring at 1 hour.
        Scenario{"kavra_part", "Kavra", 150, 5, "2026-03-01 00:30", 208, 1},
        // A full Kavra ring at 1 day across New Year.
        Scenario{"kavra_full", "Kavra", 400, 11, "2027-02-10 08:00", 208, 1}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The emulator's foreign device and unknown version are refused and reported.
TEST_F(DecodeEmulatorRun, ForeignDeviceAndUnknownVersion) {
    const Scenario kavra{"kavra_foreign", "Kavra", 20, 5, "2026-03-01 00:30", 208, 1};
    ASSERT_NO_FATAL_FAILURE(RunEmulator(kavra, "ForeignDevice=1\nUnknownVersion=1\n"));
    EXPECT_EQ(CheckStationIdentity(buffer.data()), 0);
    StaticEEpromRange range;
    StationDecodeSink sink;
    EXPECT_EQ(ValidateVersionInfo0x98_0x9C(buffer.data(), range, sink), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Unknown Version\r\n0xFF, 0xEE, 0xDD, 0xCC, 0xBB");
}

}  // namespace
