// The settings file, the language file reader and the small text tables, without a window.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame_fixture.h"
#include "main/frame/CompassNames.h"
#include "main/frame/ProgramSettings.h"
#include "main/window/LanguageFile.h"
#include "main/window/RecordIntervalTexts.h"
#include "main/station/StationGeometry.h"

namespace {

TEST(ProgramSettings, MissingFileGivesDefaultsAndAsksTheInstallLanguage) {
    FrameFolder dir;
    int asked = 0;
    const auto s = ReadProgramSettings(dir.File("Zev_Velto.ini"), [&] {
        ++asked;
        return 1;
    });
    EXPECT_FALSE(s.FileExisted);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(s.Language, 1);
    EXPECT_EQ((std::vector<int>{s.UnitAltitude, s.UnitTemp, s.UnitHumidity, s.UnitWind, s.UnitRain,
                                s.UnitPressure}),
              (std::vector<int>{0, 0, 0, 1, 0, 0}));
    const int colors[6] = {0x0000FF, 0xFF0000, 0x008000, 0x0080FF, 0xFF00FF, 0x00FFFF};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(s.Channels[i].Exists);
        EXPECT_EQ(s.Channels[i].Name, "Chn" + std::to_string(i));
        EXPECT_EQ(s.Channels[i].Color, colors[i]);
    }
    EXPECT_FALSE(dir.Exists("Zev_Velto.ini"));  // reading never creates it
}

TEST(ProgramSettings, FileValuesWithFallbacksForBadOnes) {
    FrameFolder dir;
    dir.WriteAnsi(
        "Zev_Velto.ini",
        "[Units]\r\nUnitTemp=1\r\nUnitWind=9\r\nUnitRain=-1\r\nUnitPressure=2\r\nUnitHumidity=1\r\n"
        "UnitAltitude=x\r\n"
        "[Language]\r\nLanguage=2\r\n"
        "[Chn_0]\r\nExists=5\r\nName=Wohnzimmer\r\nColor=255\r\n"
        "[Chn_3]\r\nExists=0\r\nName=Garten süd\r\n");
    int asked = 0;
    const auto s = ReadProgramSettings(dir.File("Zev_Velto.ini"), [&] {
        ++asked;
        return 0;
    });
    EXPECT_TRUE(s.FileExisted);
    EXPECT_EQ(asked, 0);       // the file decides the language
    EXPECT_EQ(s.Language, 2);  // any non-zero value is English
    EXPECT_EQ(s.UnitTemp, 1);
    EXPECT_EQ(s.UnitWind, 1);  // out of range: the default, not an index past the unit table
    EXPECT_EQ(s.UnitRain, 0);
    EXPECT_EQ(s.UnitPressure, 2);
    EXPECT_EQ(s.UnitAltitude, 0);
    EXPECT_EQ(s.UnitHumidity, 0);       // the dialog offers no humidity unit but 0
    EXPECT_TRUE(s.Channels[0].Exists);  // 5 reads as shown
    EXPECT_EQ(s.Channels[0].Name, "Wohnzimmer");
    EXPECT_FALSE(s.Channels[3].Exists);
    EXPECT_EQ(s.Channels[3].Name, "Garten süd");
    EXPECT_EQ(s.Channels[3].Color, 0x0080FF);
}

// A colour value that is no colour reads as the channel's default, as a missing one does: -1
// would otherwise draw the indoor curve in no colour at all.
TEST(ProgramSettings, ColoursOutsideTheColourRangeReadAsTheDefault) {
    FrameFolder dir;
    const struct {
        const char* value;
        int color;  // read for channel 0, whose default is 0x0000FF
    } cases[] = {{"-1", 0x0000FF},        {"16777216", 0x0000FF}, {"0x80000005", 0x0000FF},
                 {"-16777216", 0x0000FF}, {"16777215", 0xFFFFFF}, {"0", 0},
                 {"4660", 4660},          {"rot", 0x0000FF},      {"", 0x0000FF}};
    for (const auto& c : cases) {
        dir.WriteAnsi("Zev_Velto.ini", std::string("[Chn_0]\r\nColor=") + c.value + "\r\n");
        EXPECT_EQ(ReadProgramSettings(dir.File("Zev_Velto.ini"), {}).Channels[0].Color, c.color)
            << c.value;
    }
}

// A settings file that other saves created holds no language: the install language decides,
// as without the file; a language value, even 0, decides by itself, while a value that is no
// number counts as none.
TEST(ProgramSettings, AFileWithoutALanguageValueAsksTheInstallLanguage) {
    FrameFolder dir;
    const struct {
        const char* content;
        int asked;
        int language;
    } cases[] = {{"[TableIndex]\r\nPos_00=0\r\n", 1, 1},
                 {"[Units]\r\nUnitTemp=1\r\n[Language]\r\n", 1, 1},
                 {"[Language]\r\nLanguage=0\r\n", 0, 0},
                 {"[language]\r\nLANGUAGE=1\r\n", 0, 1},
                 {"[Language]\r\nLanguage=x\r\n", 1, 1},
                 {"[Language]\r\nLanguage=\r\n", 1, 1},
                 {"[Language]\r\nLanguage=abc\r\n", 1, 1},
                 {"[Language]\r\nLanguage=1x\r\n", 1, 1},
                 {"[Language]\r\nLanguage= 0 \r\n", 0, 0}};
    for (const auto& c : cases) {
        dir.WriteAnsi("Zev_Velto.ini", c.content);
        int asked = 0;
        const auto s = ReadProgramSettings(dir.File("Zev_Velto.ini"), [&] {
            ++asked;
            return 1;
        });
        EXPECT_EQ(asked, c.asked) << c.content;
        EXPECT_EQ(s.Language, c.language) << c.content;
    }
}

TEST(ProgramSettings, WrittenUnitsAndChannelsReadBackAndKeepTheLanguage) {
    FrameFolder dir;
    dir.WriteAnsi("Zev_Velto.ini", "[Language]\r\nLanguage=1\r\n");
    TProgramSettings w;
    w.UnitAltitude = 1;
    w.UnitTemp = 1;
    w.UnitWind = 5;
    w.UnitRain = 2;
    w.UnitPressure = 1;
    for (int i = 0; i < 6; ++i)
        w.Channels[i] = {i % 2 == 0, "Raum " + std::to_string(i), 0x010101 * (i + 1)};
    ASSERT_TRUE(WriteUnitsAndChannels(dir.File("Zev_Velto.ini"), w));
    const auto r = ReadProgramSettings(dir.File("Zev_Velto.ini"), {});
    EXPECT_EQ(r.Language, 1);
    EXPECT_EQ((std::vector<int>{r.UnitAltitude, r.UnitTemp, r.UnitHumidity, r.UnitWind, r.UnitRain,
                                r.UnitPressure}),
              (std::vector<int>{1, 1, 0, 5, 2, 1}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.Channels[i].Exists, i % 2 == 0);
        EXPECT_EQ(r.Channels[i].Name, "Raum " + std::to_string(i));
        EXPECT_EQ(r.Channels[i].Color, 0x010101 * (i + 1));
    }
    // A folder where the file should be cannot be written: false, nothing half-written.
    std::filesystem::create_directories(dir.File("Blocked.ini"));
    EXPECT_FALSE(WriteUnitsAndChannels(dir.File("Blocked.ini"), w));
}

TEST(LanguageFile, MissingKeysAreLoggedAtEveryLookup) {
    FrameFolder dir;
    dir.WriteAnsi("Language_E.ini",
                  "[FormVeltoMain]\r\nmsgFound=Found °C\r\nmsgSelf=msgSelf\r\n"
                  "GroupBoxWind=\" Wind \"\r\n");
    std::filesystem::create_directories(dir.File("Data"));
    {
        TLanguageIniScope language;
        EXPECT_EQ(ReadLanguageText("msgFound"), "Found °C");
        EXPECT_EQ(ReadLanguageText("MSGFOUND"), "Found °C");
        EXPECT_EQ(ReadLanguageText("GroupBoxWind"), " Wind ");  // quotes keep the blanks
        EXPECT_EQ(ReadLanguageText("msgMissing"), "msgMissing");
        EXPECT_EQ(ReadLanguageText("msgMissing"), "msgMissing");
        EXPECT_EQ(ReadLanguageText("msgSelf"), "msgSelf");  // found, but equal to its key
    }
    EXPECT_EQ(LanguageIni, nullptr);
    EXPECT_EQ(dir.Read("Data/Language.log"), "msgMissing\r\nmsgMissing\r\nmsgSelf\r\n");
    // Outside a loading pass every key is missing.
    EXPECT_EQ(ReadLanguageText("msgFound"), "msgFound");
    EXPECT_EQ(dir.Read("Data/Language.log"), "msgMissing\r\nmsgMissing\r\nmsgSelf\r\nmsgFound\r\n");
}

TEST(LanguageFile, NoLogFolderAndNoFileStillGiveTheKey) {
    FrameFolder dir;
    TLanguageIniScope language;
    EXPECT_EQ(ReadLanguageText("msgReadData"), "msgReadData");
    EXPECT_FALSE(dir.Exists("Data"));
}

TEST(TextTables, RecordIntervalsAndCompassNames) {
    EXPECT_EQ(RecordIntervalText(0), "0: unbestimmt");
    EXPECT_EQ(RecordIntervalText(6), "6: 1,5 Stunden");
    EXPECT_EQ(RecordIntervalText(11), "11: 1 Tag");
    for (int bad : {-1, 12, 15, 255}) EXPECT_EQ(RecordIntervalText(bad), "") << bad;
    EXPECT_EQ(RecordIntervalKey(10), "msgIntervalA");
    EXPECT_EQ(RecordIntervalCodeMinutes(11), 1440);
    EXPECT_EQ(RecordIntervalCodeMinutes(0), 0);

    TLanguageTexts texts;
    texts.msgWindDir[8] = "South";
    GermanTexts = true;
    const auto german = CompassPointNames(texts);
    ASSERT_EQ(german.size(), 16u);
    EXPECT_EQ(german[0], "Nord");
    EXPECT_EQ(german[8], "Süd");
    EXPECT_EQ(german[15], "NNW");
    GermanTexts = false;
    const auto english = CompassPointNames(texts);
    EXPECT_EQ(english[8], "South");
    EXPECT_EQ(english[0], "");  // never loaded: empty, as the loaded text is
    GermanTexts = true;
    EXPECT_EQ(WindDirKey(15), "msgWindDirF");
    EXPECT_EQ(WindDirKey(16), "");
}

TEST(LanguageTexts, FindsEveryKindOfTextByKey) {
    TLanguageTexts texts;
    texts.msgReadData = "reading ...";
    texts.msgWindDir[10] = "SW";
    texts.msgUsbDllNotFound = "USB.DLL not found!";
    texts.Captions["FileQuit"] = "&Close";
    texts.CaptionBase = "Weather station";
    EXPECT_EQ(texts.Find("FormVeltoMain"), "Weather station");  // the caption base's key
    EXPECT_EQ(texts.Find("msgReadData"), "reading ...");
    EXPECT_EQ(texts.Find("msgWindDirA"), "SW");
    EXPECT_EQ(texts.Find("msgUsbDllNotFound"), "USB.DLL not found!");
    EXPECT_EQ(texts.Find("FileQuit"), "&Close");
    EXPECT_EQ(texts.Find("nothing"), "");
}

}  // namespace
