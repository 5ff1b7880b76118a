// The repair's sort-and-write: whatever part of the result it holds at a time, the result
// holds the records of the source byte for byte in ascending time order, the first record of
// each time (in file order), none at or before the initialisation time and none whose time is
// not a number.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "check/TableRepair.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

struct Expected {
    std::vector<std::string> records;
    int64_t excluded = 0;
};

// What the result must hold, worked out from the source's bytes on their own.
Expected ExpectedResult(const std::string& path, int count) {
    const std::string bytes = ReadAll(path);
    std::vector<std::pair<double, int>> times;
    Expected e;
    for (int i = 0; i < count; ++i) {
        double t = 0;
        if (DbfTextToNumber(RecordBytes(bytes, i).substr(1, 18), t, '.') && t > InitDateTime)
            times.push_back({t, i});
        else
            ++e.excluded;
    }
    std::stable_sort(times.begin(), times.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < times.size(); ++k) {
        if (k > 0 && times[k].first == times[k - 1].first) {
            ++e.excluded;
            continue;
        }
        e.records.push_back(RecordBytes(bytes, times[k].second));
    }
    return e;
}

std::vector<std::string> RecordsOf(const std::string& path) {
    TDBF t;
    t.ReadStructure(path);
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(bytes.size(), static_cast<size_t>(kHeader) + t.RecordCount * size_t{kRecord} + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
    std::vector<std::string> records;
    for (uint32_t i = 0; i < t.RecordCount; ++i)
        records.push_back(RecordBytes(bytes, static_cast<int>(i)));
    return records;
}

}  // namespace

TEST(TableRepairSort, SameResultWhateverPartIsHeldAtATime) {
    constexpr int kCount = 60;
    std::vector<int> order(kCount);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> shuffled = order;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    const struct {
        const char* name;
        std::vector<int> order;
    } sources[] = {{"shuffled", shuffled}, {"in order", order}};
    for (const auto& source : sources) {
        TempFolder dir;
        const std::string path = dir / "Repaired.db$";
        const auto& o = source.order;
        MakeTable(path, kCount, [&](int record, int field, double& value) {
            const int k = o[static_cast<size_t>(record)];
            // Every seventh time twice, and two records at the initialisation time.
            const int at = k % 7 == 3 ? k - 1 : k;
            if (field == fiDATE_TIME) {
                value = k == 10 || k == 20 ? InitDateTime - 1e-7 : RecordTime(at);
                return true;
            }
            return DefaultValue(k, field, value);
        });
        // A time that is no number.
        int garbled = 0;
        while (o[static_cast<size_t>(garbled)] != 30) ++garbled;
        Patch(path, RecordOffset(garbled) + FieldOffset(fiDATE_TIME), "   40000.0-0000000");
        const Expected expected = ExpectedResult(path, kCount);
        ASSERT_EQ(expected.excluded, 10);  // 2 initialisation times, 1 garbled, 7 repeated
        for (const int64_t window :
             {kSortWindowBytes, int64_t{7 * kRecord}, int64_t{kRecord}, int64_t{1}}) {
            SCOPED_TRACE(std::string(source.name) + ", window " + std::to_string(window));
            BoxRecorder boxes;
            const std::string target = dir / "Repaired.dbx";
            const TSortResult r = SortAndRemoveDuplicates(path, target, nullptr, window);
            EXPECT_TRUE(r.Ok);
            EXPECT_EQ(r.RecordsWritten, static_cast<int64_t>(expected.records.size()));
            EXPECT_EQ(r.RecordsExcluded, expected.excluded);
            EXPECT_EQ(RecordsOf(target), expected.records);
            EXPECT_TRUE(boxes.boxes.empty());
        }
    }
}
