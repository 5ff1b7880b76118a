// Time queries over the history table: the newest stored time and the record ranges of a time
// slice, by binary search over the table's ascending DATE_TIME.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Unitdbf3.h"
#include "VeltoCore.h"

namespace {
// Stored times carry nine decimals (about 0.1 ms): a stored minute may lie a hair off the
// minute it stands for, so comparisons allow for that much.
constexpr double kStoredTimeTolerance = 1e-6;

// More unreadable DATE_TIMEs at the end of a table than a Velto ring holds records: no
// readable time is looked for further back.
constexpr int64_t kLongestUnreadableTail = 4096;

double RecordTime(TDBF& dbf, int32_t index) {
    double value = 0;
    if (!dbf.ReadRecord(index) || !dbf.GetFieldNumber(fiDATE_TIME, value)) return 0.0;
    return value;
}

// The lowest index with t(i) >= x (L + 1 when none).
int32_t LowestAtOrAfter(TDBF& dbf, int32_t count, double x) {
    int32_t lo = 0, hi = count;
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (RecordTime(dbf, mid) < x - kStoredTimeTolerance)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The highest index with t(i) <= x (-1 when none).
int32_t HighestAtOrBefore(TDBF& dbf, int32_t count, double x) {
    int32_t lo = 0, hi = count;
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (RecordTime(dbf, mid) <= x + kStoredTimeTolerance)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

// The number of records of a table and the times of its first and last one.
struct TTableEnds {
    int32_t Count = 0;
    double First = 0, Last = 0;
};

// Opens the table at path into dbf and reads its ends; false when there is no table or it holds
// no record.
bool OpenTableEnds(const std::string& path, TDBF& dbf, TTableEnds& ends) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    if (dbf.Open(path) < 0 || dbf.RecordCount == 0) return false;
    ends.Count = static_cast<int32_t>(dbf.RecordCount);
    ends.Last = RecordTime(dbf, ends.Count - 1);
    ends.First = RecordTime(dbf, 0);
    return true;
}
}  // namespace

TDateTime TVeltoCore::GetLastArchiveRecordTime() {
    TDBF dbf;
    if (dbf.Open(AppInfo.DbfFile) < 0 || dbf.RecordCount == 0) {
        dbf.Close();
        return -1;
    }
    // A last record whose DATE_TIME cannot be read (a garbled end of the table) must not make
    // the table look empty, or every ring record would be appended once more: the newest
    // readable time counts. The walk covers only records the file really holds (a garbled
    // count can claim billions) and gives up after more unreadable records than a ring holds.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(AppInfo.DbfFile, ec);
    const int64_t physical =
        !ec && dbf.RecordLength > 0 && size > static_cast<uintmax_t>(dbf.HeaderLength)
            ? static_cast<int64_t>((size - static_cast<uintmax_t>(dbf.HeaderLength)) /
                                   static_cast<uintmax_t>(dbf.RecordLength))
            : 0;
    const int64_t newest = std::min<int64_t>(dbf.RecordCount, physical) - 1;
    double value = 0;
    for (int64_t i = newest, steps = 0; i >= 0 && value <= 0 && steps < kLongestUnreadableTail;
         --i, ++steps)
        value = RecordTime(dbf, static_cast<int32_t>(i));
    dbf.Close();
    if (value <= 0) return -1;
    // To the nearest minute: the nine decimals of the field can put a stored minute a hair
    // below itself, which must not make it look older than the record it came from.
    return std::round(value * 1440.0) / 1440.0;
}

int TVeltoCore::FindArchiveRangeByTime(int& first, int& last, TDateTime start, TDateTime end) {
    TDBF dbf;
    TTableEnds ends;
    if (!OpenTableEnds(AppInfo.DbfFile, dbf, ends)) return 0;
    const int32_t lastIndex = ends.Count - 1;
    last = lastIndex;
    if (start > ends.Last + kStoredTimeTolerance || end < ends.First - kStoredTimeTolerance) return 0;
    first = start < ends.First ? 0 : LowestAtOrAfter(dbf, ends.Count, start);
    last = end >= ends.Last ? lastIndex : HighestAtOrBefore(dbf, ends.Count, end);
    return last - first + 1 > 0 ? last - first + 1 : 0;
}

int TVeltoCore::FindArchiveRangeLastDays(int& first, int& last, double days) {
    TDBF dbf;
    TTableEnds ends;
    if (!OpenTableEnds(AppInfo.DbfFile, dbf, ends)) return 0;
    const int32_t lastIndex = ends.Count - 1;
    last = lastIndex;
    const double target = ends.Last - days;
    first = target < ends.First ? 0 : LowestAtOrAfter(dbf, ends.Count, target);
    return lastIndex - first + 1;
}
