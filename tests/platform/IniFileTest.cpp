#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "support/FileOpenCount.h"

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

namespace {

// A file replaced with other contents of the same size is read again by the same object; a
// file that stays as it was is not read again (replacing its bytes behind the system's back
// would show the old contents, so the test changes it only through a rename).
TEST(IniFile, KeepsWhatItReadUntilTheFileChanges) {
    TempFolder dir;
    dir.Write("c.ini", "[A]\r\nKey=1\r\n");
    const TIniFile ini(dir.File("c.ini"));
    EXPECT_EQ(ini.ReadInteger("A", "Key", 0), 1);
    dir.Write("c2.ini", "[A]\r\nKey=2\r\n");
    std::rename(dir.File("c2.ini").c_str(), dir.File("c.ini").c_str());
    EXPECT_EQ(ini.ReadInteger("A", "Key", 0), 2);
    // Another object's write is seen at once, by this object and by a fresh one.
    TIniFile writer(dir.File("c.ini"));
    ASSERT_TRUE(writer.WriteInteger("A", "Key", 3));
    EXPECT_EQ(ini.ReadInteger("A", "Key", 0), 3);
    EXPECT_EQ(TIniFile(dir.File("c.ini")).ReadInteger("A", "Key", 0), 3);
    // A file that disappears reads as empty again.
    std::remove(dir.File("c.ini").c_str());
    EXPECT_EQ(ini.ReadInteger("A", "Key", 0), 0);
    EXPECT_FALSE(ini.SectionExists("A"));
}

// A 7 MB file of short lines and a 1 MB value: the file is read once, every key is found in
// it quickly, and the long value comes back whole (cutting is the caller's business).
TEST(IniFile, LargeFilesAreReadOncePerLoad) {
    TempFolder dir;
    std::string text = "[Texts]\r\n";
    const std::string big(1 << 20, 'x');
    text += "Big=" + big + "\r\n";
    int keys = 0;
    while (text.size() < 7u * 1024 * 1024) text += "Key" + std::to_string(keys++) + "=v\r\n";
    text += "[Last]\r\nEnd=yes\r\n";
    dir.Write("big.ini", text);
    TFileOpenCount opened(dir.File("big.ini"));
    ASSERT_TRUE(opened.Watching());
    const TIniFile ini(dir.File("big.ini"));
    EXPECT_EQ(ini.ReadString("Texts", "Big", ""), big);
    for (int k = 0; k < keys; k += keys / 500)
        ASSERT_EQ(ini.ReadString("texts", "KEY" + std::to_string(k), ""), "v");
    EXPECT_EQ(ini.ReadString("Last", "End", ""), "yes");
    EXPECT_EQ(ini.ReadString("Texts", "End", "no"), "no");
    // Reading the file for every key took minutes: the file is opened once for all of them.
    EXPECT_EQ(opened.Opens(), 1);
}

// Writes between BeginUpdate and EndUpdate: the file is written once, with every change, in
// the order single writes would give; the reads inside see the changes.
TEST(IniFile, UpdateWritesTheFileOnce) {
    TempFolder dir;
    dir.Write("u.ini", "; keep\r\n[Old]\r\nx=1\r\n[Keep]\r\ny=2\r\n");
    struct stat before;
    ASSERT_EQ(::stat(dir.File("u.ini").c_str(), &before), 0);
    TIniFile ini(dir.File("u.ini"));
    ASSERT_TRUE(ini.BeginUpdate());
    EXPECT_TRUE(ini.EraseSection("Old"));
    EXPECT_TRUE(ini.WriteInteger("New", "a", 1));
    EXPECT_TRUE(ini.WriteString("New", "b", "two"));
    EXPECT_TRUE(ini.WriteString("keep", "Y", "3"));
    EXPECT_TRUE(ini.DeleteKey("New", "a"));
    EXPECT_EQ(ini.ReadString("New", "b", ""), "two");
    EXPECT_FALSE(ini.SectionExists("Old"));
    struct stat during;
    ASSERT_EQ(::stat(dir.File("u.ini").c_str(), &during), 0);
    EXPECT_EQ(during.st_ino, before.st_ino);  // nothing written yet
    EXPECT_EQ(dir.Read("u.ini"), "; keep\r\n[Old]\r\nx=1\r\n[Keep]\r\ny=2\r\n");
    ASSERT_TRUE(ini.EndUpdate());
    const std::string expected = "; keep\r\n[Keep]\r\ny=3\r\n[New]\r\nb=two\r\n";
    EXPECT_EQ(dir.Read("u.ini"), expected);
    // The same as the single writes give.
    dir.Write("s.ini", "; keep\r\n[Old]\r\nx=1\r\n[Keep]\r\ny=2\r\n");
    TIniFile single(dir.File("s.ini"));
    single.EraseSection("Old");
    single.WriteInteger("New", "a", 1);
    single.WriteString("New", "b", "two");
    single.WriteString("keep", "Y", "3");
    single.DeleteKey("New", "a");
    EXPECT_EQ(dir.Read("s.ini"), expected);
    // An update without a change writes nothing; one into a missing folder fails cleanly.
    ASSERT_TRUE(ini.BeginUpdate());
    EXPECT_TRUE(ini.EndUpdate());
    TIniFile nowhere(dir.File("no/such/folder.ini"));
    nowhere.BeginUpdate();
    nowhere.WriteString("A", "b", "c");
    EXPECT_FALSE(nowhere.EndUpdate());
}

TEST(IniFile, UpdateRefusesAFileItCannotRead) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder dir;
    dir.Write("locked.ini", "[A]\r\nb=1\r\n");
    ::chmod(dir.File("locked.ini").c_str(), 0200);
    TIniFile ini(dir.File("locked.ini"));
    EXPECT_FALSE(ini.BeginUpdate());
    EXPECT_FALSE(ini.WriteString("A", "c", "2"));
    EXPECT_FALSE(ini.EndUpdate());
    ::chmod(dir.File("locked.ini").c_str(), 0600);
    EXPECT_EQ(dir.Read("locked.ini"), "[A]\r\nb=1\r\n");
}

}  // namespace
