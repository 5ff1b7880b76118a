#include "MirrorFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "VeltoCore.h"

bool WriteWholeFile(const std::string& path, const uint8_t* data, size_t n) {
    std::string temp = path + ".new";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, n, f) == n;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool OverwriteFileStart(const std::string& path, const uint8_t* data, size_t n) {
    FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, n, f) == n;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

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
    bool ok = WriteWholeFile(path, EEpromBuffer + kInstantBlockSize, static_cast<size_t>(size));
    if (!ok) LogMessage("Mirror file could not be written: " + path);
    return ok;
}

bool TVeltoCore::WriteHeaderEEpromBufferToFile(const std::string& path) {
    LogMessage("WriteHeaderEEpromBufferToFile");
    return OverwriteFileStart(path, EEpromBuffer + kInstantBlockSize, kHeaderSize);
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
