// Appending and reading records: sizes and markers, the comma locale, stray end markers, and
// the appender's behaviour on tables left damaged by a crash or a full disk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "DbfTestSupport.h"

using namespace dbftest;

class RecordTest : public TableTest {};

TEST_F(RecordTest, AppendingKeepsSizeCountAndMarkerRight) {
    const std::string path = Path("h.dbf");
    ASSERT_TRUE(CreateHistoryTable(path));
    for (int k = 1; k <= 3; ++k) {
        ASSERT_EQ(
            AppendRecords(path, 1, [&](TDBF& t, int) { t.SetFieldValue(fiDATE_TIME, 45000 + k); }),
            1);
        const auto b = ReadBytes(path);
        ASSERT_EQ(b.size(), 961u + 158u * static_cast<size_t>(k) + 1u);
        EXPECT_EQ(Le32At(b, 4), static_cast<uint32_t>(k));
        EXPECT_EQ(b.back(), 0x1A);
        EXPECT_EQ(b[961], ' ');  // the former 0x00 is the first record's flag
        EXPECT_EQ(b[960], 0x0D);
    }
    TDBF t;
    t.Open(path);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(t.ReadRecord(k));
        EXPECT_EQ(t.GetFieldValue(fiDATE_TIME), std::to_string(45001 + k) + ".000000000");
    }
    t.Close();
}

TEST_F(RecordTest, AppendRecordWithLastClosesAndFinishesTheFile) {
    const std::string path = Path("h.dbf");
    CreateHistoryTable(path);
    TDBF t;
    t.ReadStructure(path);
    ASSERT_GE(t.OpenAppend(), 3);
    t.BlankRecordText();
    t.SetFieldValue(fiDATE_TIME, 45000.25);
    EXPECT_TRUE(t.AppendRecord(false));
    t.BlankRecordText();
    t.SetFieldValue(fiDATE_TIME, 45000.5);
    EXPECT_TRUE(t.AppendRecord(true));
    EXPECT_EQ(t.Handle, -1);
    const auto b = ReadBytes(path);
    EXPECT_EQ(b.size(), 961u + 2 * 158 + 1);
    EXPECT_EQ(Le32At(b, 4), 2u);
    EXPECT_EQ(b.back(), 0x1A);
}

// Values go in with '.' whatever the user's separator and come out with the user's separator.
TEST_F(RecordTest, RoundTripUnderCommaLocale) {
    SetDbfDecimalSeparator(',');
    const std::string path = Path("h.dbf");
    CreateHistoryTable(path);
    AppendRecords(path, 2, [](TDBF& t, int k) {
        t.SetFieldValue(fiDATE_TIME, 45000.541666667 + k);
        t.SetFieldValue(fiCHN0_DEG, -12.34);
        t.SetFieldValue(fiCHN0_RF, 56);
        t.SetFieldValue(fiPRES_ABS, 1013.25);
        t.SetFieldValue(fiERR_CODE, 1.02000008);
        // CHN1 and the rest stay blank: no value.
    });
    const auto b = ReadBytes(path);
    const std::string rec(reinterpret_cast<const char*>(&b[961]), 158);
    EXPECT_EQ(rec.substr(1, 18), "   45000.541666667");
    EXPECT_EQ(rec.substr(1, 18).size(), 18u);
    EXPECT_EQ(rec.substr(19, 5), "-12.3");
    EXPECT_EQ(rec.substr(24, 3), " 56");
    EXPECT_EQ(rec.substr(106, 9), "1013.2500");
    EXPECT_EQ(rec.substr(148, 10), "1.02000008");
    EXPECT_EQ(rec.substr(32, 13), std::string(13, ' '));
    EXPECT_EQ(rec.find(','), std::string::npos);

    TDBF t;
    t.Open(path);
    ASSERT_TRUE(t.ReadRecord(1));
    EXPECT_EQ(t.GetFieldValue(fiDATE_TIME), "45001,541666667");
    EXPECT_EQ(t.GetFieldValue(fiCHN0_DEG), "-12,3");
    EXPECT_EQ(t.GetFieldValue(fiCHN1_DEG), "");
    double v = 0;
    ASSERT_TRUE(t.GetFieldNumber(fiPRES_ABS, v));
    EXPECT_DOUBLE_EQ(v, 1013.25);
    EXPECT_FALSE(t.GetFieldNumber(fiCHN1_DEG, v));
    t.Close();
}

TEST_F(RecordTest, ReadRecordOutOfRangeReadsRecordZeroAndFails) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5});
    TDBF t;
    t.Open(path);
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(t.ReadRecord(index));
        EXPECT_EQ(t.GetFieldValue(fiDATE_TIME), "45000.250000000");
        EXPECT_EQ(t.ReadBuffer.size(), 159u);
        EXPECT_EQ(t.ReadBuffer.back(), 0);
    }
    t.Close();
    // No records at all: nothing read, the buffer holds blanks.
    CreateHistoryTable(Path("empty.dbf"));
    TDBF e;
    e.Open(Path("empty.dbf"));
    EXPECT_FALSE(e.ReadRecord(0));
    EXPECT_EQ(e.GetFieldValue(fiDATE_TIME), "");
    e.Close();
}

// The file shrinks under an open reader (another program cut it): the torn record is no success.
TEST_F(RecordTest, ReadRecordFailsOnATornRecord) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5});
    TDBF t;
    t.Open(path);
    std::filesystem::resize_file(path, 961 + 158 + 100);
    EXPECT_TRUE(t.ReadRecord(0));
    EXPECT_FALSE(t.ReadRecord(1));
    EXPECT_EQ(t.GetFieldValue(fiDATE_TIME), "");
    t.Close();
}

TEST_F(RecordTest, SequentialReaderStepsOverStrayMarkers) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5, 45000.75});
    auto b = ReadBytes(path);
    // Two stray markers before record 1 and one before record 2; the final marker stays.
    b.insert(b.begin() + 961 + 2 * 158, 0x1A);
    b.insert(b.begin() + 961 + 158, 2, 0x1A);
    WriteBytes(path, b);

    TDBF t;
    t.Open(path);
    t.Close();
    t.Reopen(0);
    ASSERT_EQ(t.RecordCount, 3u);
    std::vector<char> buf(159, 0);
    std::vector<std::string> times;
    for (uint32_t j = 0; j < t.RecordCount; ++j) {
        ASSERT_EQ(t.ReadNextDataRecord(buf.data()), 158);
        times.emplace_back(DbfTrim(t.FieldBytes(fiDATE_TIME, buf.data())));
    }
    EXPECT_EQ(times,
              (std::vector<std::string>{"45000.250000000", "45000.500000000", "45000.750000000"}));
    // Past the last record only the final marker remains: a short read, never beyond the file.
    EXPECT_LT(t.ReadNextDataRecord(buf.data()), 158);
    EXPECT_EQ(t.Position(), static_cast<int64_t>(b.size()));
    t.Close();
}

// Tables a crash can leave: no 0x1A at the end, a count that lags its records, a torn last
// record. Appending loses no complete record and leaves a consistent table.
TEST_F(RecordTest, AppendAfterTheLastCompleteRecord) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5});
    const auto clean = ReadBytes(path);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::vector<std::string> expected;  // DATE_TIME of every record afterwards
    };
    const std::vector<std::string> three = {"45000.250000000", "45000.500000000",
                                            "45001.000000000"};
    const Case cases[] = {
        {"no end marker", [](auto& b) { b.pop_back(); }, three},
        {"count lags its records", [](auto& b) { SetLe32At(b, 4, 1); }, three},
        {"count lags, no marker",
         [](auto& b) {
             SetLe32At(b, 4, 0);
             b.pop_back();
         },
         three},
        {"torn last record",
         [](auto& b) {
             b.pop_back();
             b.insert(b.end(), 60, ' ');
         },
         three},
        {"count too high", [](auto& b) { SetLe32At(b, 4, 7); }, three},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = clean;
        c.damage(b);
        WriteBytes(path, b);
        ASSERT_EQ(AppendRecords(path, 1, [](TDBF& t, int) { t.SetFieldValue(fiDATE_TIME, 45001); }),
                  1);
        const auto after = ReadBytes(path);
        EXPECT_EQ(after.size(), 961u + 3 * 158 + 1);
        EXPECT_EQ(Le32At(after, 4), 3u);
        EXPECT_EQ(after.back(), 0x1A);
        EXPECT_EQ(GridTimes(path), c.expected);
    }
}

// Bytes behind the end marker are no record: the next records go on the grid over the marker
// and those bytes, and the file ends with the new marker.
TEST_F(RecordTest, StrayBytesBehindTheEndMarkerAreWrittenOver) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5});
    const auto clean = ReadBytes(path);
    struct Case {
        const char* what;
        std::vector<uint8_t> stray;
        int appended;
    };
    const Case cases[] = {
        {"a few bytes", {'x', 'y', 0x1A, ' ', '7'}, 1},
        {"more than a record", std::vector<uint8_t>(400, ' '), 1},
        {"more than the new records", std::vector<uint8_t>(700, '9'), 2},
        {"blanks and markers", std::vector<uint8_t>(158, 0x1A), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = clean;
        b.insert(b.end(), c.stray.begin(), c.stray.end());
        WriteBytes(path, b);
        ASSERT_EQ(AppendRecords(path, c.appended,
                                [](TDBF& t, int k) { t.SetFieldValue(fiDATE_TIME, 45001 + k); }),
                  c.appended);
        const auto after = ReadBytes(path);
        const size_t records = 2 + static_cast<size_t>(c.appended);
        ASSERT_EQ(after.size(), 961u + records * 158 + 1);
        EXPECT_EQ(Le32At(after, 4), records);
        EXPECT_EQ(after.back(), 0x1A);
        EXPECT_TRUE(std::equal(clean.begin() + 8, clean.end() - 1, after.begin() + 8))
            << "the stored records stay as they were";
        std::vector<std::string> expected = {"45000.250000000", "45000.500000000"};
        for (int k = 0; k < c.appended; ++k)
            expected.push_back(DbfFormatFloat("0.000000000", 45001 + k));
        EXPECT_EQ(GridTimes(path), expected);
    }
}

// Bytes pushed into the table shift the records behind them off the grid: neither on the grid
// (it would tear a record) nor at the end (off the grid) may a record go, so the table is
// refused untouched and says why.
TEST_F(RecordTest, ShiftedRecordsAreRefusedAndLeftUntouched) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5, 45000.75});
    const auto clean = ReadBytes(path);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"stray marker inside", [](auto& b) { b.insert(b.begin() + 961 + 158, 0x1A); }},
        {"stray marker inside, no final marker",
         [](auto& b) {
             b.insert(b.begin() + 961 + 158, 0x1A);
             b.pop_back();
         }},
        {"bytes pushed into a record",
         [](auto& b) {
             b.insert(b.begin() + 961 + 158 + 40, {'1', '2', '3'});
         }},
        {"one blank pushed in front of the records",
         [](auto& b) { b.insert(b.begin() + 961, ' '); }},
        {"last record's date garbled", [](auto& b) { b[961 + 2 * 158 + 10] = 'x'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = clean;
        c.damage(b);
        WriteBytes(path, b);
        TDBF t;
        t.ReadStructure(path);
        EXPECT_LT(t.OpenAppend(), 0);
        EXPECT_TRUE(t.RecordsShifted);
        EXPECT_FALSE(t.WriteRecord(std::string(158, ' ').data()));
        t.Close();
        EXPECT_EQ(ReadBytes(path), b);
    }
    // A sound table is not taken for a shifted one.
    WriteBytes(path, clean);
    TDBF t;
    t.ReadStructure(path);
    EXPECT_GE(t.OpenAppend(), 3);
    EXPECT_FALSE(t.RecordsShifted);
    EXPECT_EQ(t.RecordCount, 3u);
    EXPECT_DOUBLE_EQ(t.LastRecordTime, 45000.75);
    t.Close();
}

TEST_F(RecordTest, RunWithoutRecordsLeavesTheTableUntouched) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25});
    auto b = ReadBytes(path);
    SetLe32At(b, 4, 0);  // even a lagging count is only rewritten when a record was written
    WriteBytes(path, b);
    EXPECT_EQ(AppendRecords(path, 0, [](TDBF&, int) {}), 0);
    EXPECT_EQ(ReadBytes(path), b);
}

// A full disk in the middle of a record: the record is not counted, its bytes are taken
// back, and the table stays readable with the records before it.
TEST_F(RecordTest, ShortWriteIsNotCountedAndLeavesAConsistentTable) {
    const std::string path = Path("h.dbf");
    MakeTimeTable(path, {45000.25, 45000.5});
    const rlim_t limit = 961 + 3 * 158 + 50;  // the fourth record is cut after 50 bytes
    const int code = RunWithFileSizeLimit(limit, [&] {
        TDBF t;
        t.ReadStructure(path);
        if (t.OpenAppend() < 0) return 10;
        t.BlankRecordText();
        t.SetFieldValue(fiDATE_TIME, 45001);
        if (!t.AppendRecord(false)) return 11;
        t.BlankRecordText();
        t.SetFieldValue(fiDATE_TIME, 45002);
        if (t.AppendRecord(false)) return 12;  // must report the failure
        if (t.RecordCount != 3) return 13;
        t.WriteRecordCount();
        t.WriteEofMarker();
        t.Close();
        return 0;
    });
    ASSERT_EQ(code, 0);
    const auto b = ReadBytes(path);
    EXPECT_EQ(b.size(), 961u + 3 * 158 + 1);
    EXPECT_EQ(Le32At(b, 4), 3u);
    EXPECT_EQ(b.back(), 0x1A);
    TDBF t;
    t.Open(path);
    ASSERT_TRUE(t.ReadRecord(2));
    EXPECT_EQ(t.GetFieldValue(fiDATE_TIME), "45001.000000000");
    t.Close();
}

// The copy road holds records and writes them in blocks. A full disk in the middle of a block
// (or of the last records, written by the count) keeps only the whole records, counts only
// them, and reports the failure; the count and the end marker match the file.
TEST_F(RecordTest, HeldRecordsCutByAFullDiskLeaveAConsistentTable) {
    const std::string path = Path("h.dbf");
    struct Case {
        const char* what;
        int records;       // written by WriteRecord
        int fit;           // whole new records the limit lets through
        bool heldFails;    // the failure shows at the finishing call, not at a WriteRecord
        bool markerFirst;  // WriteEofMarker before WriteRecordCount
    };
    const Case cases[] = {{"cut inside the first block", 1000, 10, false, false},
                          {"cut inside the last records", 5, 3, true, false},
                          {"cut inside the last records, marker first", 5, 3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTimeTable(path, {45000.25, 45000.5});
        const rlim_t limit = 961 + (2 + c.fit) * 158 + 50;
        const int code = RunWithFileSizeLimit(limit, [&] {
            TDBF t;
            t.ReadStructure(path);
            if (t.OpenAppend() < 0) return 10;
            std::vector<char> record(158, ' ');
            bool failed = false;
            for (int k = 0; k < c.records && !failed; ++k) {
                const std::string time = DbfFormatFloat("0.000000000", 45001.0 + k);
                std::memcpy(record.data() + 1 + 18 - time.size(), time.data(), time.size());
                failed = !t.WriteRecord(record.data());
            }
            if (failed == c.heldFails) return 11;  // reported by the right call
            if (c.markerFirst) {
                if (t.WriteEofMarker() == c.heldFails) return 14;
                if (!t.WriteRecordCount()) return 12;
            } else {
                if (t.WriteRecordCount() == c.heldFails) return 12;
                if (!t.WriteEofMarker()) return 14;
            }
            if (t.RecordCount != static_cast<uint32_t>(2 + c.fit)) return 13;
            t.Close();
            return 0;
        });
        ASSERT_EQ(code, 0);
        const auto b = ReadBytes(path);
        EXPECT_EQ(b.size(), 961u + (2 + c.fit) * 158u + 1);
        EXPECT_EQ(Le32At(b, 4), static_cast<uint32_t>(2 + c.fit));
        EXPECT_EQ(b.back(), 0x1A);
        TDBF t;
        t.Open(path);
        ASSERT_TRUE(t.ReadRecord(2 + c.fit - 1));
        EXPECT_EQ(t.GetFieldValue(fiDATE_TIME), DbfFormatFloat("0.000000000", 45001.0 + c.fit - 1));
        t.Close();
    }
}

// Records of AppendRecord are held and written in blocks, yet a full disk still shows at the
// record that did not fit, wherever it falls in a block, and the table keeps exactly the
// records before it.
TEST_F(RecordTest, AppendRecordFailsAtTheRecordThatDoesNotFit) {
    const std::string path = Path("h.dbf");
    for (const int fit : {0, 9, 414, 415, 1000}) {  // 415 records fill the first 64 KB block
        SCOPED_TRACE(fit);
        MakeTimeTable(path, {45000.25, 45000.5});
        const rlim_t limit = 961 + (2 + static_cast<rlim_t>(fit)) * 158 + 50;
        const int code = RunWithFileSizeLimit(limit, [&] {
            TDBF t;
            t.ReadStructure(path);
            if (t.OpenAppend() < 0) return 10;
            for (int k = 0; k < fit + 5; ++k) {
                t.BlankRecordText();
                t.SetFieldValue(fiDATE_TIME, 45001.0 + k);
                const bool ok = t.AppendRecord(false);
                if (ok != (k < fit)) return 11;  // false exactly at the first that does not fit
                if (!ok) break;
            }
            if (t.RecordCount != static_cast<uint32_t>(2 + fit)) return 13;
            if (!t.WriteRecordCount() || !t.WriteEofMarker()) return 14;
            t.Close();
            return 0;
        });
        ASSERT_EQ(code, 0);
        const auto b = ReadBytes(path);
        EXPECT_EQ(b.size(), 961u + (2 + fit) * 158u + 1);
        EXPECT_EQ(Le32At(b, 4), static_cast<uint32_t>(2 + fit));
        EXPECT_EQ(b.back(), 0x1A);
        const auto times = GridTimes(path);
        ASSERT_EQ(times.size(), static_cast<size_t>(2 + fit));
        if (fit > 0) {
            EXPECT_EQ(times.back(), DbfFormatFloat("0.000000000", 45001.0 + fit - 1));
        }
    }
}

TEST_F(RecordTest, WritingThroughACopyPreservesRecordBytes) {
    // The check tool's copy road: Open, Close, OpenAppend, WriteRecord, count, marker.
    const std::string source = Path("s.dbf"), target = Path("t.dbf");
    MakeTimeTable(source, {45000.25, 45000.5});
    CreateHistoryTable(target);
    TDBF in, out;
    in.Open(source);
    in.Close();
    in.Reopen(0);
    out.Open(target);
    out.Close();
    ASSERT_GE(out.OpenAppend(), 3);
    std::vector<char> buf(159);
    for (uint32_t j = 0; j < in.RecordCount; ++j) {
        ASSERT_EQ(in.ReadNextDataRecord(buf.data()), 158);
        EXPECT_TRUE(out.WriteRecord(buf.data()));
    }
    EXPECT_TRUE(out.WriteRecordCount());
    EXPECT_TRUE(out.WriteEofMarker());
    out.Close();
    in.Close();
    auto s = ReadBytes(source), t = ReadBytes(target);
    ASSERT_EQ(s.size(), t.size());
    EXPECT_TRUE(std::equal(s.begin() + 4, s.end(), t.begin() + 4));
}
