/*
 * Serves field values from a range of history records through two handles on the same table: dbf_
 * supplies the layout and single records, file_ the raw blocks. Record finds a record in the held
 * block or loads a new block starting at it, and the field readers build on the pointer it
 * returns. A failed open leaves the range at 0 to -1, so the range check turns every index away
 * before file_ is touched.
 */
#include "HistoryRecordRun.h"

#include <QFile>
#include <algorithm>
#include <filesystem>

namespace {
constexpr int64_t kBlockBytes = 256 * 1024;
}

THistoryRecordRun::THistoryRecordRun(const std::string& path, int32_t first, int32_t last) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    if (dbf_.Open(path) < 0 || !dbf_.StructureValid || dbf_.FieldCount < HistoryShortFieldCount ||
        dbf_.RecordLength < 1)
        return;
    file_ = std::make_unique<QFile>(QString::fromStdString(path));
    if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
    blankRecord_.assign(static_cast<std::size_t>(dbf_.RecordLength), ' ');
    // The table module counts only the whole records the file holds.
    first_ = std::max(first, 0);
    // An empty table gives last_ = -1, below first_, which IsOpen reports as false.
    last_ =
        static_cast<int32_t>(std::min<int64_t>(last, static_cast<int64_t>(dbf_.RecordCount) - 1));
}

THistoryRecordRun::~THistoryRecordRun() { dbf_.Close(); }

const char* THistoryRecordRun::Record(int32_t index) {
    if (index < first_ || index > last_) return nullptr;
    const int64_t length = dbf_.RecordLength;
    // With records of 200 bytes a block holds 262144 / 200 = 1310 of them; a record longer than a
    // block is read singly.
    if (index < blockFirst_ || index >= blockFirst_ + blockCount_) {
        // The block from index on: a pass in order reads each record once.
        const int64_t room = std::max<int64_t>(1, kBlockBytes / length);
        const int64_t count = std::min<int64_t>(room, static_cast<int64_t>(last_) - index + 1);
        block_.resize(static_cast<std::size_t>(count * length));
        // The buffer is about to be overwritten, so the old block must stop matching before a seek
        // or read can fail.
        blockCount_ = 0;
        if (!file_->seek(dbf_.HeaderLength + index * length)) return nullptr;
        const int64_t got = file_->read(block_.data(), count * length);
        // A short read still counts for the whole records it brought; a later index beyond them
        // starts a new block.
        if (got < length) return nullptr;
        blockFirst_ = index;
        blockCount_ = static_cast<int32_t>(got / length);
    }
    return block_.data() + static_cast<std::size_t>(index - blockFirst_) * length;
}

std::string_view THistoryRecordRun::FieldBytes(int32_t index, int field) {
    const char* record = Record(index);
    return record != nullptr ? dbf_.FieldBytes(field, record) : std::string_view();
}

bool THistoryRecordRun::Field(int32_t index, int field, double& value) {
    return Value(FieldBytes(index, field), value);
}

bool THistoryRecordRun::FieldAlone(int32_t index, int field, double& value) {
    if (index >= blockFirst_ && index < blockFirst_ + blockCount_)
        return Field(index, field, value);
    return index >= first_ && index <= last_ && dbf_.ReadRecord(index) &&
           dbf_.GetFieldNumber(field, value);
}
