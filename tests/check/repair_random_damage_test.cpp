// Many small tables, each damaged by a few random byte edits (in records, header or field
// descriptors), stray end markers, runs of end markers and NULs written over records, a wrong
// or lagging record count or a cut-off end (a fixed seed, so every run makes the same tables). Whatever the check finds:
// the check never changes the table, and after a repair that it offers the table passes all
// six checks and still holds every record that no edit touched, byte for byte, in ascending
// time order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "check/TableCheck.h"
#include "check/TableRepair.h"
#include "check_fixture.h"

using namespace checktest;

namespace {

constexpr int kRecords = 8;

std::vector<std::string> RecordsOf(const std::string& path) {
    TDBF t;
    t.ReadStructure(path);
    const std::string bytes = ReadAll(path);
    std::vector<std::string> records;
    for (uint32_t i = 0; i < t.RecordCount; ++i)
        records.push_back(bytes.substr(
            static_cast<size_t>(t.HeaderLength + static_cast<int64_t>(i) * t.RecordLength),
            static_cast<size_t>(t.RecordLength)));
    return records;
}

double TimeOf(const std::string& record) {
    double v = 0;
    DbfTextToNumber(std::string_view(record).substr(1, 18), v, '.');
    return v;
}

}  // namespace

TEST(RepairRandomDamage, NoUntouchedRecordIsLost) {
    const unsigned char bytes[] = {0x1A, '*', ',', 'e', 0x00, ' ', '5', '.', 0xE4, '-', 0x0D, '+'};
    std::mt19937 random(20260718);
    int repaired = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder dir;
        const std::string path = dir / "VeltoOrg.dbf";
        MakeTable(path, kRecords);
        const std::string made = ReadAll(path);
        std::set<int> touched;
        // Byte offsets where markers were inserted, in the file as made.
        std::vector<int64_t> inserts;
        const int edits = 1 + static_cast<int>(random() % 3);
        std::string file = made;
        for (int e = 0; e < edits; ++e) {
            const int kind = static_cast<int>(random() % 10);
            if (kind <= 3) {
                const int record = static_cast<int>(random() % kRecords);
                const int at = static_cast<int>(random() % kRecord);
                int64_t offset = RecordOffset(record) + at;
                // Shifted by the markers inserted before it.
                for (const int64_t i : inserts)
                    if (i <= RecordOffset(record)) ++offset;
                if (offset >= static_cast<int64_t>(file.size())) continue;  // cut off before
                file[static_cast<size_t>(offset)] =
                    static_cast<char>(bytes[random() % sizeof bytes]);
                touched.insert(record);
            } else if (kind == 4) {
                const int record = static_cast<int>(random() % (kRecords + 1));
                int64_t offset = RecordOffset(record);
                for (const int64_t i : inserts)
                    if (i <= RecordOffset(record)) ++offset;
                offset = std::min<int64_t>(offset, static_cast<int64_t>(file.size()));
                file.insert(static_cast<size_t>(offset), 1, '\x1A');
                inserts.push_back(RecordOffset(record));
            } else if (kind == 6) {
                // A byte of the header block or of a field descriptor.
                const size_t at = random() % static_cast<size_t>(kHeader + 1);
                file[at] = static_cast<char>(random() % 2 ? bytes[random() % sizeof bytes]
                                                          : static_cast<unsigned char>(random()));
            } else if (kind == 7) {
                // The end of the file lost (a full disk): the last record may be torn.
                const size_t cut = 1 + random() % 3;
                file.resize(file.size() - cut);
                touched.insert(kRecords - 1);
            } else if (kind == 8) {
                // A run of end markers, perhaps followed by NULs, written over one or two
                // records (a crash while the file was extended).
                const int record = static_cast<int>(random() % kRecords);
                const int at = random() % 2 ? 0 : static_cast<int>(random() % kRecord);
                const int markers = 1 + static_cast<int>(random() % kRecord);
                const int nuls = random() % 2 ? static_cast<int>(random() % kRecord) : 0;
                int64_t offset = RecordOffset(record) + at;
                for (const int64_t i : inserts)
                    if (i <= RecordOffset(record)) ++offset;
                std::string run = std::string(static_cast<size_t>(markers), '\x1A') +
                                  std::string(static_cast<size_t>(nuls), '\0');
                if (offset >= static_cast<int64_t>(file.size())) continue;
                run.resize(std::min<size_t>(run.size(), file.size() - static_cast<size_t>(offset)));
                file.replace(static_cast<size_t>(offset), run.size(), run);
                // The records it covers, and one more for a marker inserted inside it.
                const int last = record + (at + static_cast<int>(run.size()) - 1) / kRecord + 1;
                for (int r = record; r <= last && r < kRecords; ++r) touched.insert(r);
            } else if (kind == 9) {
                // The count lags, as after a crash before it was written.
                const uint32_t count = static_cast<uint32_t>(random() % 3);
                for (int i = 0; i < 4; ++i)
                    file[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
            } else {
                const uint32_t count = static_cast<uint32_t>(random() % (kRecords + 4));
                for (int i = 0; i < 4; ++i)
                    file[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
            }
        }
        WriteAll(path, file);

        BoxRecorder boxes;
        EventLog events;
        TTableCheck check(GermanTexts_(), events);
        check.DbfFileName = path;
        check.Run();
        EXPECT_EQ(ReadAll(path), file) << "the check changed the table";
        if (check.Result != TCheckResult::Repairable) {
            ++refused;
            continue;
        }
        TTableRepair repair(check, events);
        repair.ButtonRepairClick();
        ++repaired;
        EXPECT_TRUE(repair.Replaced);
        EXPECT_EQ(check.AllFlags(), 0) << "the repaired table still has findings";
        EXPECT_EQ(ReadAll(dir / "Backup/VeltoOrg.dbf"), file);
        const auto result = RecordsOf(path);
        for (size_t i = 1; i < result.size(); ++i)
            EXPECT_LT(TimeOf(result[i - 1]), TimeOf(result[i]));
        for (int r = 0; r < kRecords; ++r) {
            if (touched.count(r)) continue;
            const std::string good = RecordBytes(made, r);
            EXPECT_NE(std::find(result.begin(), result.end(), good), result.end())
                << "record " << r << " was lost";
        }
    }
    // Both roads were taken.
    EXPECT_GT(repaired, 50);
    EXPECT_GT(refused, 50);
}
