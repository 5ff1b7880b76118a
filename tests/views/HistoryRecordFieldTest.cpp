// Every view reads a history field by one rule, whether through the slice walk or through the
// record reader: a number only in the dBase form, anything else missing.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "main/views/HistoryRecordReader.h"
#include "main/views/SliceWalk.h"
#include "views/ViewsTableSupport.h"

namespace {

struct FieldCase {
    const char* text;             // the 5 bytes of the CHN0_DEG field as the file holds them
    std::optional<double> point;  // the value under a '.' separator; none: missing
    std::optional<double> comma;  // under a ',' separator
};

const FieldCase kCases[] = {
    {" 12.5", 12.5, 12.5},
    {"-12.5", -12.5, -12.5},
    {"  7.0", 7.0, 7.0},
    {"   +3", 3.0, 3.0},
    {"  -0 ", 0.0, 0.0},
    {" 12,5", std::nullopt, 12.5},  // a ',' only where it is the user's separator
    {"     ", std::nullopt, std::nullopt},
    {"  nan", std::nullopt, std::nullopt},
    {" -nan", std::nullopt, std::nullopt},
    {"  inf", std::nullopt, std::nullopt},
    {" -inf", std::nullopt, std::nullopt},
    {"  1e2", std::nullopt, std::nullopt},
    {"1.5E1", std::nullopt, std::nullopt},
    {" 0x1A", std::nullopt, std::nullopt},
    {" 1 2 ", std::nullopt, std::nullopt},
    {" 1.2.", std::nullopt, std::nullopt},
    {" 12a ", std::nullopt, std::nullopt},
    {"  -  ", std::nullopt, std::nullopt},
};
constexpr int kCaseCount = static_cast<int>(sizeof kCases / sizeof kCases[0]);

// One record per case, the field's bytes written as they stand.
void MakeCaseTable(const std::string& path, double t0) {
    std::vector<TTestRecord> records;
    for (int k = 0; k < kCaseCount; ++k) records.push_back({t0 + k / 1440.0, {}});
    MakeHistoryTable(path, records);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    for (int k = 0; k < kCaseCount; ++k) {
        f.seekp(HistoryHeaderLength + k * HistoryRecordLength + 19);  // CHN0_DEG
        f.write(kCases[k].text, 5);
    }
}

std::optional<double> Value(bool has, double v) {
    return has ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

TEST(HistoryRecordField, SliceWalkAndRecordReaderReadFieldsAlike) {
    TempFolder dir;
    const std::string path = dir.File("h.dbf");
    const double t0 = Day(2026, 5, 10, 10);
    MakeCaseTable(path, t0);
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        SetDbfDecimalSeparator(separator);
        std::vector<std::optional<double>> walked;
        WalkSlice(path, {kCaseCount, 0, kCaseCount - 1}, 1.0, nullptr,
                  [&](const THistoryRecord& r, double) {
                      double v = -999;
                      const bool has = r.Field(fiCHN0_DEG, v);
                      walked.push_back(Value(has, v));
                  });
        ASSERT_EQ(walked.size(), static_cast<size_t>(kCaseCount));
        THistoryRecordReader reader(path);
        ASSERT_TRUE(reader.IsOpen());
        for (int k = 0; k < kCaseCount; ++k) {
            const FieldCase& c = kCases[k];
            const std::optional<double> expected = separator == '.' ? c.point : c.comma;
            EXPECT_EQ(walked[static_cast<size_t>(k)], expected) << "walk: '" << c.text << "'";
            ASSERT_TRUE(reader.Read(k));
            double v = -999;
            const bool has = reader.Take(fiCHN0_DEG, v);
            EXPECT_EQ(Value(has, v), expected) << "reader: '" << c.text << "'";
            EXPECT_EQ(reader.Blank(fiCHN0_DEG), !expected.has_value()) << c.text;
        }
    }
    SetDbfDecimalSeparator('.');
}

// A DATE_TIME that is no number is no time: the record is not visited (it would plot at the
// day number 0, 1899).
TEST(HistoryRecordField, RecordWithoutAReadableTimeIsNotVisited) {
    TempFolder dir;
    const std::string path = dir.File("h.dbf");
    const double t = Day(2026, 5, 10, 10);
    MakeHistoryTable(path,
                     {{t, {{1, 1.0}}}, {t + 1 / 1440.0, {{1, 2.0}}}, {t + 2 / 1440.0, {{1, 3.0}}}});
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(HistoryHeaderLength + HistoryRecordLength + 1);
        f.write("               inf", 18);
    }
    std::vector<double> seen;
    WalkSlice(path, {3, 0, 2}, 1.0, nullptr, [&](const THistoryRecord& r, double) {
        double v = 0;
        if (r.Field(1, v)) seen.push_back(v);
    });
    EXPECT_EQ(seen, (std::vector<double>{1.0, 3.0}));
}
