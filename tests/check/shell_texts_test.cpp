// The tool's command line, its English text facility and the plain text helpers.
#include <gtest/gtest.h>

#include "check/CheckCommandLine.h"
#include "check/CheckLanguage.h"
#include "check/CheckTexts.h"
#include "check/PathShortening.h"
#include "check/TextFill.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

// A program folder with a language file of the given lines and a "Data" folder.
class LanguageFolder {
  public:
    explicit LanguageFolder(const std::string& lines, bool dataFolder = true) {
        if (dataFolder) fs::create_directories(dir / "Data");
        WriteAll(dir / "ChkLang_E.ini", "[FormCheckSettings]\r\n" + lines);
        SetProgramFolder(dir.Path());
    }
    ~LanguageFolder() { SetProgramFolder(""); }
    std::string Log() const { return ReadAll(dir / "Data/LngCheck.log"); }
    TempFolder dir;
};

}  // namespace

TEST(ShellTexts, CommandLine) {
    const struct {
        std::vector<std::string> args;
        std::string table;
        bool german;
    } cases[] = {
        {{}, "/prog/Data/VeltoOrg.dbf", false},
        {{"/x/My.dbf"}, "/x/My.dbf", false},
        {{"", "_D"}, "/prog/Data/VeltoOrg.dbf", true},
        {{"/x/My.dbf", "_D"}, "/x/My.dbf", true},
        {{"/x/My.dbf", "_E"}, "/x/My.dbf", false},
        {{"/x/My.dbf", ""}, "/x/My.dbf", false},
        {{"/x/My.dbf", "_e"}, "/x/My.dbf", true},  // case matters: the start value stays
        {{"/x/My.dbf", "_d"}, "/x/My.dbf", true},
        {{"/x/My.dbf", "_EN"}, "/x/My.dbf", true},
        {{"C:\\Zev\\Data\\VeltoOrg.dbf", "_E"}, "C:\\Zev\\Data\\VeltoOrg.dbf", false},
    };
    for (const auto& c : cases) {
        const auto line = ParseCheckCommandLine(c.args, "/prog/");
        EXPECT_EQ(line.DbfFileName, c.table);
        EXPECT_EQ(line.GermanTexts, c.german) << (c.args.size() > 1 ? c.args[1] : "-");
    }
}

TEST(ShellTexts, EscapesOfTheLanguageFile) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"one\\ntwo", "one\ntwo"}, {"a\\tb", "a\tb"},  {"a\\r\\nb", "a\r\nb"},
        {"\\\\x", "\\"},    // the second backslash keeps the escape, the x is replaced
        {"end\\", "end"},   // a lone backslash at the end is lost
        {"a\\ b", "a\\b"},  // backslash and blank: a backslash, no blank
        {"C:\\\\Data", "C:\\ata"}, {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnescapeLanguageText(c.in), c.out) << c.in;
}

TEST(ShellTexts, ReadLanguageTextUnescapesAndLogsMissingKeys) {
    LanguageFolder folder("Two=first\\nsecond\r\nSame=Same\r\nBlanks=\" x \"\r\n");
    {
        TLanguagePass pass;
        EXPECT_EQ(ReadLanguageText("Two"), "first\nsecond");
        EXPECT_EQ(ReadLanguageText("Blanks"), " x ");
        EXPECT_EQ(ReadLanguageText("Missing"), "Missing");
        EXPECT_EQ(ReadLanguageText("Same"), "Same");  // a text equal to its key counts as missing
        EXPECT_EQ(ReadLanguageText("Missing"), "Missing");
    }
    EXPECT_EQ(LanguageIni, nullptr);
    EXPECT_EQ(folder.Log(), "Missing\r\nSame\r\nMissing\r\n");
}

TEST(ShellTexts, MissingLanguageFileAndMissingLogFolder) {
    LanguageFolder folder("", /*dataFolder=*/false);
    fs::remove(folder.dir / "ChkLang_E.ini");
    TLanguagePass pass;
    EXPECT_EQ(ReadLanguageText("ButtonClose"), "ButtonClose");  // no crash, no folder made
    EXPECT_FALSE(fs::exists(folder.dir / "Data"));
}

// The shipped language file holds every key the check window reads: an English pass logs
// nothing, and no text is its key.
TEST(ShellTexts, ShippedLanguageFileHasEveryKeyOfTheCheckWindow) {
    TempFolder dir;
    fs::create_directories(dir / "Data");
    fs::copy_file(std::string(ZEV_SOURCE_DIR) + "/resources/ChkLang_E.ini", dir / "ChkLang_E.ini");
    SetProgramFolder(dir.Path());
    TCheckTexts texts;
    LoadEnglishCheckTexts(texts);
    SetProgramFolder("");
    EXPECT_FALSE(fs::exists(dir / "Data/LngCheck.log")) << ReadAll(dir / "Data/LngCheck.log");
    EXPECT_EQ(CheckTextKeys().size(), 148u);  // the window's keys and the repair's own
    EXPECT_EQ(texts.MemoLines.size(), 29u);
    EXPECT_EQ(texts.msgReplaceSafe.substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(texts.msgDoesNotExist, " does not exist!");
    EXPECT_EQ(texts.ButtonShowTable, "Show table of data");
}

TEST(ShellTexts, FillTextIsPlainSubstitution) {
    const struct {
        std::string text;
        std::vector<std::string> values;
        std::string out;
    } cases[] = {
        {"Datenbank %s prüfen", {"/a/b.dbf"}, "Datenbank /a/b.dbf prüfen"},
        {"%s and %s", {"x", "y"}, "x and y"},
        {"%s %s %s", {"one"}, "one %s %s"},
        {"100% %d %n %x %", {"v"}, "100% %d %n %x %"},
        {"%s", {"%s%n"}, "%s%n"},  // values are never read as a format
    };
    for (const auto& c : cases) {
        std::string out;
        if (c.values.size() == 1)
            out = FillText(c.text, {c.values[0]});
        else
            out = FillText(c.text, {c.values[0], c.values[1]});
        EXPECT_EQ(out, c.out) << c.text;
    }
}

TEST(ShellTexts, ShortenedPathKeepsRootAndFileName) {
    const auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
    const struct {
        std::string path;
        int max;
        std::string out;
    } cases[] = {
        {"/a/b/c.dbf", 40, "/a/b/c.dbf"},
        {"/home/user/zev/Data/VeltoOrg.dbf", 28, "/.../zev/Data/VeltoOrg.dbf"},
        {"/home/user/zev/Data/VeltoOrg.dbf", 22, "/.../Data/VeltoOrg.dbf"},
        {"/home/user/zev/Data/VeltoOrg.dbf", 21, "/.../VeltoOrg.dbf"},
        {"/home/user/zev/Data/VeltoOrg.dbf", 5, "/.../VeltoOrg.dbf"},
        {"C:\\Programme\\Zev\\Data\\VeltoOrg.dbf", 24, "C:\\...\\Data\\VeltoOrg.dbf"},
        {"VeltoOrg.dbf", 3, "VeltoOrg.dbf"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenPath(c.path, c.max, width), c.out) << c.path;
}
