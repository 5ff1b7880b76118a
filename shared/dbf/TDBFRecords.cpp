// TDBF: positioning, reading and writing records.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Unitdbf3.h"

namespace {
constexpr int64_t kReadAheadSize = 64 * 1024;
constexpr int64_t kWriteBlockSize = 64 * 1024;
}  // namespace

bool TDBF::CanReadRecords() const { return Handle >= 0 && HeaderValid && StructureValid; }

void TDBF::DropReadAhead() {
    ReadAheadStart = 0;
    ReadAheadLength = 0;
    ReadEnd = -1;
}

int64_t TDBF::ReadDirect(int64_t position, void* buffer, int64_t size) {
    if (Handle < 0 || position < 0 || size < 0) return -1;
    FlushWrites();
    char* out = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < size) {
        const ssize_t r =
            ::pread(Handle, out + done, static_cast<size_t>(size - done), position + done);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return done > 0 ? done : -1;
        if (r == 0) break;
        done += r;
    }
    return done;
}

// Reads up to size bytes at position. A read that continues the reading before it (or skips
// a little ahead) is served from one read-ahead block, so sequential and ascending reads cost
// no system call per record; any other read fetches exactly what was asked for, so reading
// at random positions never copies a whole block for one record.
int64_t TDBF::ReadAt(int64_t position, void* buffer, int64_t size) {
    if (Handle < 0 || position < 0 || size < 0) return -1;
    char* out = static_cast<char*>(buffer);
    if (position >= ReadAheadStart && position + size <= ReadAheadStart + ReadAheadLength) {
        std::memcpy(out, ReadAhead.data() + (position - ReadAheadStart), static_cast<size_t>(size));
        ReadEnd = position + size;
        return size;
    }
    const bool onward =
        ReadEnd >= 0 && position >= ReadEnd - size && position < ReadEnd + kReadAheadSize / 4;
    if (!onward || size >= kReadAheadSize) {
        const int64_t got = ReadDirect(position, out, size);
        if (got > 0) ReadEnd = position + got;
        return got;
    }
    if (ReadAhead.size() != static_cast<size_t>(kReadAheadSize))
        ReadAhead.resize(static_cast<size_t>(kReadAheadSize));
    DropReadAhead();
    const int64_t got = ReadDirect(position, ReadAhead.data(), kReadAheadSize);
    if (got < 0) return -1;
    ReadAheadStart = position;
    ReadAheadLength = got;
    const int64_t n = got < size ? got : size;
    std::memcpy(out, ReadAhead.data(), static_cast<size_t>(n));
    ReadEnd = position + n;
    return n;
}

int64_t TDBF::WriteAt(int64_t position, const void* buffer, int64_t size) {
    if (Handle < 0 || position < 0) return -1;
    if (!FlushWrites()) return -1;
    DropReadAhead();
    const char* in = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < size) {
        const ssize_t w =
            ::pwrite(Handle, in + done, static_cast<size_t>(size - done), position + done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += w;
    }
    if (KnownFileSize >= 0 && position + done > KnownFileSize) KnownFileSize = position + done;
    return done;
}

bool TDBF::SeekRecord(int32_t recordIndex) {
    // Record 0's place is where the records begin, also in a table whose count is 0: a crash
    // between a new table's first records and its count leaves them there, and a sequential
    // read from record 0 (Reopen(0)) must begin with them, never inside the header.
    if (recordIndex < 0 || (recordIndex > 0 && static_cast<uint32_t>(recordIndex) >= RecordCount))
        return false;
    if (Handle < 0) return false;
    FilePos = HeaderLength + static_cast<int64_t>(recordIndex) * RecordLength;
    return true;
}

bool TDBF::SeekRelative(int64_t offset) {
    if (Handle < 0 || FilePos + offset < 0) return false;
    FilePos += offset;
    return true;
}

bool TDBF::SeekFilePosition(int64_t position) {
    if (Handle < 0 || position < 0) return false;
    FilePos = position;
    return true;
}

bool TDBF::ReadRecord(int32_t recordIndex) {
    const size_t size = RecordLength > 0 ? static_cast<size_t>(RecordLength) + 1 : 1;
    ReadBuffer.assign(size, ' ');
    ReadBuffer[size - 1] = 0;
    if (!CanReadRecords() || RecordCount == 0) return false;
    const bool inRange = recordIndex >= 0 && static_cast<uint32_t>(recordIndex) < RecordCount;
    const int64_t at =
        HeaderLength + (inRange ? static_cast<int64_t>(recordIndex) * RecordLength : 0);
    // Ascending indexes come from the read-ahead, others with one read of the record. Records
    // below the count never change while the table is open (writers only append behind them,
    // and the repair replaces the file whole), and the read-ahead hands out only records it
    // holds completely; ReadRecordCount drops it, so records appended since are read afresh.
    const int64_t got = ReadAt(at, ReadBuffer.data(), RecordLength);
    if (got != RecordLength) {
        // Never hand out a torn record as if it were one.
        std::memset(ReadBuffer.data(), ' ', size - 1);
        return false;
    }
    FilePos = at + RecordLength;
    return inRange;
}

int32_t TDBF::ReadNextRecord(void* buffer) {
    if (!CanReadRecords()) return 0;
    const int64_t got = ReadAt(FilePos, buffer, RecordLength);
    if (got <= 0) return 0;
    FilePos += got;
    return static_cast<int32_t>(got);
}

int32_t TDBF::ReadNextDataRecord(void* buffer) {
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
    for (;;) {
        const int32_t got = ReadNextRecord(buffer);
        if (got < RecordLength || bytes[0] != 0x1A) return got;
        // A stray end marker: read again from the byte after it.
        SeekRelative(1 - static_cast<int64_t>(RecordLength));
    }
}

bool TDBF::WriteRecord(const void* buffer) {
    if (Handle < 0 || RecordLength < 1) return false;
    if (!HeldRecords.empty() && FilePos != HeldStart + static_cast<int64_t>(HeldRecords.size()) &&
        !FlushWrites())
        return false;
    if (HeldRecords.empty()) {
        HeldRecords.reserve(static_cast<size_t>(kWriteBlockSize + RecordLength));
        HeldStart = FilePos;
    }
    const char* bytes = static_cast<const char*>(buffer);
    HeldRecords.insert(HeldRecords.end(), bytes, bytes + RecordLength);
    FilePos += RecordLength;
    ++RecordCount;
    return static_cast<int64_t>(HeldRecords.size()) < kWriteBlockSize || FlushWrites();
}

bool TDBF::FlushWrites() {
    if (HeldRecords.empty()) return true;
    std::vector<char> held;
    held.swap(HeldRecords);
    const int64_t start = HeldStart;
    const int64_t size = static_cast<int64_t>(held.size());
    // The size is learnt once per open and then follows this handle's own writes.
    if (KnownFileSize < 0) KnownFileSize = FileSize();
    const int64_t sizeBefore = KnownFileSize;
    const int64_t written = WriteAt(start, held.data(), size);
    held.clear();
    HeldRecords.swap(held);  // keeps the block for the next records
    if (written == size) return true;
    // Only whole records stay, and only they are counted: a torn one would shift every later
    // record.
    const int64_t whole = written > 0 ? written / RecordLength : 0;
    RecordCount -= static_cast<uint32_t>(size / RecordLength - whole);
    FilePos = start + whole * RecordLength;
    if (written > 0 && sizeBefore >= 0 && start + size > sizeBefore) {
        const int64_t cut = whole > 0 ? FilePos : std::min(FilePos, sizeBefore);
        KnownFileSize = ::ftruncate(Handle, cut) == 0 ? cut : -1;
    }
    return false;
}

bool TDBF::PutRecord(const void* buffer) {
    // Held alone and written at once, so a short write is taken back as for held records.
    return FlushWrites() && WriteRecord(buffer) && FlushWrites();
}

void TDBF::BlankRecordText() {
    RecordText.assign(RecordLength > 0 ? static_cast<size_t>(RecordLength) : 0, ' ');
}

bool TDBF::SecureSpace(int64_t end) {
    if (end <= SpaceEnd) return true;
    if (Handle < 0 || end < 0) return false;
    // One block ahead, within the file size limit of this process.
    int64_t target = end + kWriteBlockSize;
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const int64_t most = static_cast<int64_t>(limit.rlim_cur);
        if (end > most) return false;
        target = std::min(target, most);
    }
    // The disk space itself, without changing the file's size: a write into it cannot run
    // short for want of space. A file system that cannot do this gets every record at once.
    const int64_t from = std::max<int64_t>(FilePos, 0);
    int r;
    do {
        r = ::fallocate(Handle, FALLOC_FL_KEEP_SIZE, from, target - from);
    } while (r != 0 && errno == EINTR);
    if (r != 0) return false;
    SpaceEnd = target;
    return true;
}

bool TDBF::AppendRecord(bool last) {
    if (RecordLength < 1) return false;
    if (RecordText.size() != static_cast<size_t>(RecordLength))
        RecordText.resize(static_cast<size_t>(RecordLength), ' ');
    // Held and written in blocks as WriteRecord does, but only while the space for the record
    // is secured: then the block's write cannot fail at it, and a record that would not fit
    // (a full disk, the file size limit) is written at once, so the failure shows at this call
    // and the table keeps exactly the records before it.
    bool ok = SecureSpace(FilePos + RecordLength) ? WriteRecord(RecordText.data())
                                                  : PutRecord(RecordText.data());
    if (last) {
        const uint8_t marker = 0x1A;
        if (WriteAt(FilePos, &marker, 1) == 1)
            ++FilePos;
        else
            ok = false;
        ok = WriteRecordCount() && ok;
        Close();
    }
    return ok;
}
