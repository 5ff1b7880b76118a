#include "MirrorFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "VeltoCore.h"
#include "platform/FileReplacement.h"

size_t ReadFileBytes(const std::string& path, size_t offset, uint8_t* data, size_t n) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    size_t got = 0;
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) got = std::fread(data, 1, n, f);
    std::fclose(f);
    return got;
}

int PreviousRecordFromMirrorHeader(const uint8_t* b, int ringRecordCount) {
    // b[0] = 0xFB, b[1] = 0xFC (size code), b[2] = 0xFD (pointer high), b[4] = 0xFF (low)
    int pointer = b[1] != 0 ? b[2] * 256 + b[4] : b[4];
    // The pointer names the slot written next: the ring size itself is no slot.
    if (ringRecordCount <= 0 || pointer >= ringRecordCount) return -1;
    return pointer != 0 ? pointer - 1 : ringRecordCount - 1;
}

// ---- Members ----

bool TVeltoCore::WriteCompleteEEpromBufferToFile(const std::string& path) {
    LogMessage("WriteCompleteEEpromBufferToFile");
    int size = EEpromSize > 0 && EEpromSize <= kEEpromImageSize ? EEpromSize : kEEpromImageSize;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    bool ok = ReplaceFileContents(
        path, std::string_view(reinterpret_cast<const char*>(EEpromBuffer + kInstantBlockSize),
                               static_cast<size_t>(size)));
    if (!ok) LogMessage("Mirror file could not be written: " + path);
    // The mirror now is what was read from the station.
    if (ok) MirrorMatched = true;
    return ok;
}

bool TVeltoCore::WriteHeaderEEpromBufferToFile(const std::string& path) {
    LogMessage("WriteHeaderEEpromBufferToFile");
    // The station's header and the mirror's own records, as one new file: a crash or a full
    // disk leaves the old mirror, never one that is half the one and half the other.
    const int size = EEpromSize > 0 && EEpromSize <= kEEpromImageSize ? EEpromSize : 0;
    std::error_code ec;
    const auto onDisk = std::filesystem::file_size(path, ec);
    if (size < kHeaderSize || ec || onDisk != static_cast<uintmax_t>(size)) {
        LogMessage("Mirror file not rewritten (not a whole mirror): " + path);
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (ReadFileBytes(path, 0, bytes.data(), bytes.size()) != bytes.size()) return false;
    std::copy(EEpromBuffer + kInstantBlockSize, EEpromBuffer + kInstantBlockSize + kHeaderSize,
              bytes.begin());
    const bool ok = ReplaceFileContents(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!ok) LogMessage("Mirror file could not be written: " + path);
    return ok;
}

bool TVeltoCore::CopyCompleteMirrorToEEpromBuffer() {
    PreviousReadRecordPosition = GetPreviousReadRecordPosition(AppInfo.MirrorFile);
    LogMessage("CopyCompleteMirrorToEEpromBuffer");
    std::error_code ec;
    auto size = std::filesystem::file_size(AppInfo.MirrorFile, ec);
    // The mirror is the station's whole memory: one that ends early (cut off when it was
    // copied or written) would let the records it lacks be written back as empty slots, and
    // the mirror would never hold them again. It is read completely from the station instead.
    const int whole = EEpromSize > 0 && EEpromSize <= kEEpromImageSize ? EEpromSize : kHeaderSize;
    if (ec || size < static_cast<uintmax_t>(whole)) {
        // A mirror without a whole header tells nothing about the station: it is not used,
        // and the image keeps what it held.
        LogMessage("Mirror file too short: " + AppInfo.MirrorFile);
        return false;
    }
    std::vector<uint8_t> bytes(kEEpromImageSize);
    size_t got = ReadFileBytes(AppInfo.MirrorFile, 0, bytes.data(), bytes.size());
    if (got < static_cast<size_t>(kHeaderSize)) return false;
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(got),
              EEpromBuffer + kInstantBlockSize);
    ValidateVersionInfo();
    ValidateStaticValues();
    return true;
}

bool TVeltoCore::CopyMirrorDynamicAreaToBuffer(const std::string& path) {
    LogMessage("CopyMirrorDynamicAreaToBuffer");
    size_t room = static_cast<size_t>(kEEpromImageSize - kHeaderSize);
    size_t got =
        ReadFileBytes(path, kHeaderSize, EEpromBuffer + kInstantBlockSize + kHeaderSize, room);
    return got > 0;
}

int TVeltoCore::GetPreviousReadRecordPosition(const std::string& path) {
    LogMessage("GetPreviousReadRecordPosition");
    uint8_t b[5] = {};
    int result = -1;
    if (ReadFileBytes(path, 0xFB, b, 5) == 5)
        result = PreviousRecordFromMirrorHeader(b, RingRecordCount);
    SetText(StationText::PreviousPos, std::to_string(result));
    return result;
}
