// Every file of a complete read and a settings write is the same byte for byte whether the C
// library writes numbers with a point or, as under LANG=de_DE.UTF-8, with a comma: history
// table, mirror, GeoData.ini, update log, settings file and the emulator's own files.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "frame_fixture.h"
#include "main/frame/ProgramFile.h"
#include "main/frame/UnitVelto_Main.h"
#include "platform/DateTime.h"
#include "support/EventWait.h"
#include "support/GermanCLocale.h"

namespace {

namespace fs = std::filesystem;

// The update log without the time stamp in front of each line ("dd.mm.yyyy hh:nn:ss ").
std::string WithoutTimeStamps(const std::string& log) {
    std::istringstream in(log);
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        size_t at = line.find(' ');
        if (at != std::string::npos) at = line.find(' ', at + 1);
        out += (at == std::string::npos ? line : line.substr(at + 1)) + "\n";
    }
    return out;
}

// Reads a Velto station completely in a fresh program folder with the C library under the
// given locale, switches the language (the settings write) and returns every file written.
std::map<std::string, std::string> ReadAndWriteUnder(const char* locale) {
    std::map<std::string, std::string> files;
    ScopedCLocale c(locale);
    EXPECT_TRUE(c.Active()) << locale << " is missing: run scripts/install-deps";
    if (!c.Active()) return files;
    FrameFolder dir;
    fs::copy_file(ZEV_EMULATOR_PATH, dir.File("USB.DLL"));
    fs::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/CityCode.dat",
                  dir.File("CityCode.dat"));
    // The emulator's own default locations, with a pressure that has sixteenths.
    std::ofstream(dir.File("StationEmulator.ini"))
        << "[Station]\nModel=Velto\nSeed=11\nStoredRecords=400\nIntervalCode=5\n"
           "StartTime=2025-11-20 08:00\nClock=fixed\nSpeed=0\n[Faults]\n"
           "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    std::ofstream(ProgramSettingsFileName(), std::ios::binary) << "[Language]\r\nLanguage=0\r\n";
    SetNowForTests(46000.5);
    dir.boxes.clear();
    {
        auto window = std::make_unique<TFormVeltoMain>();
        window->show();
        const bool read = RunEventsUntil([&] {
            return dir.Read("Data/UpdtMsgs.log").find("Updated records") != std::string::npos &&
                   !window->ReadBusy && window->LinkIdle;
        });
        EXPECT_TRUE(read) << locale;
        window->FileLanguageEnglish->trigger();
        window->close();
    }
    SetNowForTests(0);
    for (const auto& e : fs::recursive_directory_iterator(dir.Path())) {
        if (!e.is_regular_file() || e.path().extension() == ".DLL") continue;
        const std::string name = fs::relative(e.path(), dir.Path()).string();
        const std::string bytes = dir.Read(name);
        files[name] = name == "Data/UpdtMsgs.log" ? WithoutTimeStamps(bytes) : bytes;
    }
    return files;
}

TEST(LocaleIdenticalFiles, CompleteReadAndSettingsWriteGiveTheSameBytes) {
    EnsureFrameApplication();
    const auto plain = ReadAndWriteUnder("C.UTF-8");
    const auto german = ReadAndWriteUnder("de_DE.UTF-8");
    // The files that matter are all there.
    const std::string settings = fs::path(ProgramSettingsFileName()).filename().string();
    for (const std::string name :
         {"Data/VeltoOrg.dbf", "Mirror/Mirror.mem", "GeoData.ini", "Data/UpdtMsgs.log",
          "StationEmulator.csv", "StationEmulator.mem", settings.c_str()})
        EXPECT_TRUE(plain.count(name)) << name;
    ASSERT_EQ(plain.size(), german.size());
    for (const auto& [name, bytes] : plain) {
        ASSERT_TRUE(german.count(name)) << name;
        EXPECT_TRUE(bytes == german.at(name)) << name << " differs under the German C locale";
    }
    // The settings write happened, and the time zone is a plain number.
    EXPECT_NE(plain.at(settings).find("Language=1"), std::string::npos);
    EXPECT_NE(plain.at("GeoData.ini").find("TimeZoneOffset="), std::string::npos);
}

}  // namespace
