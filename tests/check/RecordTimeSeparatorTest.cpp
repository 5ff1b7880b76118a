// Record times in the join's file list and the table view take the locale's separators only
// where they separate every field of the locale's pattern; a locale that writes a word behind
// each field (Japanese: 2023年03月15日, 06時00分) gets the pattern's own '/' and ':'.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "check/DateText.h"
#include "check/TableJoin.h"
#include "check_fixture.h"
#include "support/TestApplication.h"

TEST(RecordTimeSeparator, OnlyASeparatorBetweenEveryTwoNumberFieldsCounts) {
    const struct {
        const char* pattern;
        const char* separator;
        bool separates;
    } cases[] = {
        {"dd.MM.yyyy", ".", true},        // German
        {"MM/dd/yy", "/", true},          // C
        {"yyyy-MM-dd", "-", true},        // Hungarian
        {"yy. MM. dd", ".", true},        // Korean: blanks around the separator
        {"d.M.yyyy", ".", true},          // days and months without a leading zero
        {"HH:mm:ss", ":", true},          // 24 hours
        {"hh:mm:ss tt", ":", true},       // am/pm behind a blank
        {"HH:mm", ":", true},             // two fields
        {"HH.mm.ss", ".", true},          // Finnish
        {"yyyy年MM月dd日", "年", false},  // Japanese and Chinese dates
        {"HH時mm分ss秒", "時", false},    // Japanese times
        {"yyyy'y'MM'm'dd", "y", false},   // quoted words
        {"dd.MM.yyyy", "/", false},       // another separator than the pattern's
        {"dd.MM.yyyy", "", false},        // none known
        {"ddMMyyyy", "", false},          // none at all
        {"dd", ".", false},               // one field only
        {"d MMMM yyyy", " ", false},      // a month name is no number field
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeparatesEveryField(c.pattern, c.separator), c.separates)
            << c.pattern << " with " << c.separator;
}

// The join's file list as a user with the Japanese locale sees it: the locale is compiled into
// the test's folder (where the system has its sources) and the list is made in a program
// started with it.
TEST(RecordTimeSeparator, JapaneseFileListReadsDayMonthYearWithSlashes) {
    if (std::getenv("ZEV_JAPANESE_CHILD") != nullptr) {
        EnsureTestApplication();  // takes the locale from the environment, as the tool does
        TableSummary s;
        s.Readable = s.HasTimes = true;
        s.RecordCount = 3;
        s.Earliest = 45000.25;  // 15.03.2023 06:00
        s.Latest = 45001.5;
        EXPECT_EQ(FileSummaryLine("VeltoOrg.dbf", s),
                  "VeltoOrg.dbf          15/03/23 06:00  16/03/23 12:00  3 records");
        EXPECT_EQ(FileSummaryLine("empty.dbf", TableSummary{}).substr(22, 14), "--/--/-- --:--");
        return;
    }
    checktest::TempFolder dir;
    const std::string locales = dir / "locales";
    std::filesystem::create_directories(locales);
    const std::string make =
        "localedef -i ja_JP -f UTF-8 '" + locales + "/ja_JP.UTF-8' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no Japanese locale sources here";
    const std::string run =
        "LOCPATH='" + locales + "' LC_ALL=ja_JP.UTF-8 ZEV_JAPANESE_CHILD=1 /proc/" +
        std::to_string(::getpid()) + "/exe --gtest_filter=RecordTimeSeparator.Japanese* >'" +
        (dir / "child.txt") + "' 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << checktest::ReadAll(dir / "child.txt");
}
