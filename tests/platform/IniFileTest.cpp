#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/IniFile.h"
#include "platform/TempFolder.h"

namespace {

TEST(IniFile, ReadsWithProfileSemantics) {
    TempFolder dir;
    dir.Write("a.ini",
              "; comment=1\r\n"
              "[Main]\r\n"
              "  Units =  3  \r\n"
              "Name=\"quoted text\"\r\n"
              "units=9\r\n"
              "Empty=\r\n"
              "[main]\r\n"
              "Units=7\r\n"
              "Other=only here\r\n"
              "[Numbers]\n"
              "Hex=0x1F\n"
              "Dollar=$10\n"
              "Neg=-12\n"
              "Bad=12a\n"
              "TwoSigns=--5\n"
              "HexSign=0x-5\n"
              "Float=3,25\n"
              "Dot=3.25\n");
    TIniFile ini(dir.File("a.ini"));
    // Case-insensitive names, the first section and the first key win, values trimmed.
    EXPECT_EQ(ini.ReadInteger("MAIN", "UNITS", -1), 3);
    EXPECT_EQ(ini.ReadString("main", "name", ""), "quoted text");
    EXPECT_EQ(ini.ReadString("Main", "Empty", "def"), "");
    EXPECT_EQ(ini.ReadString("Main", "Other", "def"), "def");
    EXPECT_EQ(ini.ReadString("Main", "Missing", "def"), "def");
    EXPECT_EQ(ini.ReadString("Main", "; comment", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("Numbers", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Numbers", "Dollar", 0), 16);
    EXPECT_EQ(ini.ReadInteger("Numbers", "Neg", 0), -12);
    EXPECT_EQ(ini.ReadInteger("Numbers", "Bad", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Numbers", "TwoSigns", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Numbers", "HexSign", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Main", "Empty", 5), 5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Numbers", "Float", 0, ','), 3.25);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Numbers", "Dot", 0, '.'), 3.25);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Numbers", "Dot", -1, ','), -1);
    EXPECT_TRUE(ini.ReadBool("Numbers", "Hex", false));
    EXPECT_TRUE(ini.SectionExists("NUMBERS"));
    EXPECT_FALSE(ini.SectionExists("Nothing"));
    EXPECT_TRUE(ini.ValueExists("Main", "Empty"));
    EXPECT_EQ(ini.ReadSection("main"),
              (std::vector<std::string>{"Units", "Name", "units", "Empty"}));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Main", "Numbers"}));
}

TEST(IniFile, MissingFileReadsEmpty) {
    TempFolder dir;
    TIniFile ini(dir.File("none.ini"));
    EXPECT_EQ(ini.ReadString("A", "B", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("A", "B", 42), 42);
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_TRUE(ini.ReadSections().empty());
}

TEST(IniFile, WriteKeepsOtherLinesAndOrder) {
    TempFolder dir;
    dir.Write("w.ini",
              "; keep me\r\n"
              "[One]\r\n"
              "a=1\r\n"
              "B=2\r\n"
              "\r\n"
              "[Two]\r\n"
              "c=3\r\n");
    TIniFile ini(dir.File("w.ini"));
    ASSERT_TRUE(ini.WriteString("one", "b", "20"));   // replaced in place, spelling kept
    ASSERT_TRUE(ini.WriteInteger("One", "new", 5));   // after the last key of its section
    ASSERT_TRUE(ini.WriteString("Three", "d", "4"));  // a new section at the end
    EXPECT_EQ(dir.Read("w.ini"),
              "; keep me\r\n"
              "[One]\r\n"
              "a=1\r\n"
              "B=20\r\n"
              "new=5\r\n"
              "\r\n"
              "[Two]\r\n"
              "c=3\r\n"
              "[Three]\r\n"
              "d=4\r\n");
    ASSERT_TRUE(ini.DeleteKey("ONE", "A"));
    ASSERT_TRUE(ini.EraseSection("two"));
    EXPECT_EQ(dir.Read("w.ini"),
              "; keep me\r\n"
              "[One]\r\n"
              "B=20\r\n"
              "new=5\r\n"
              "\r\n"
              "[Three]\r\n"
              "d=4\r\n");
}

TEST(IniFile, WriteCreatesFileAndFailsCleanlyWithoutFolder) {
    TempFolder dir;
    TIniFile fresh(dir.File("fresh.ini"));
    ASSERT_TRUE(fresh.WriteBool("S", "Flag", true));
    EXPECT_EQ(dir.Read("fresh.ini"), "[S]\r\nFlag=1\r\n");
    TIniFile nowhere(dir.File("no/such/folder.ini"));
    EXPECT_FALSE(nowhere.WriteString("S", "K", "v"));
}

// A file that exists but cannot be read must not be replaced by one holding only the new key.
TEST(IniFile, WriteRefusesAFileItCannotRead) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder dir;
    const std::string path = dir.File("locked.ini");
    {
        TIniFile ini(path);
        ASSERT_TRUE(ini.WriteString("Units", "UnitTemp", "1"));
        ASSERT_TRUE(ini.WriteString("Language", "Language", "1"));
    }
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    TIniFile ini(path);
    EXPECT_FALSE(ini.WriteString("Units", "UnitWind", "2"));
    EXPECT_FALSE(ini.DeleteKey("Units", "UnitTemp"));
    EXPECT_FALSE(ini.EraseSection("Language"));
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(dir.Read("locked.ini"), "[Units]\r\nUnitTemp=1\r\n[Language]\r\nLanguage=1\r\n");
}

TEST(IniFile, LineBreaksInAValueCannotForgeKeys) {
    TempFolder dir;
    TIniFile ini(dir.File("n.ini"));
    ASSERT_TRUE(ini.WriteString("Chn_1", "Name", "Garten\r\n[Language]\r\nLanguage=1"));
    EXPECT_EQ(ini.ReadInteger("Language", "Language", 0), 0);
    EXPECT_FALSE(ini.SectionExists("Language"));
    EXPECT_EQ(ini.ReadString("Chn_1", "Name", ""), "Garten  [Language]  Language=1");
}

TEST(IniFile, TextIsWindows1252OnDisk) {
    TempFolder dir;
    // "Größe=°C €" in 1252
    dir.Write("t.ini",
              "[Sektion]\r\nGr\xF6\xDF"
              "e=\xB0"
              "C \x80\r\n");
    TIniFile ini(dir.File("t.ini"));
    EXPECT_EQ(ini.ReadString("Sektion", "Größe", ""), "°C €");
    ASSERT_TRUE(ini.WriteString("Sektion", "Text", "Übernahme…"));
    EXPECT_EQ(dir.Read("t.ini"),
              "[Sektion]\r\nGr\xF6\xDF"
              "e=\xB0"
              "C \x80\r\nText=\xDC"
              "bernahme\x85\r\n");
}

}  // namespace
