// Station memory geometry: the probe of the memory layout and the model that follows from it.
#include "StationGeometry.h"

#include <filesystem>

#include "Unitdecode.h"
#include "VeltoCore.h"
#include "platform/ProgramFolder.h"
#include "platform/Wait.h"

namespace {
// Paths are kept with backslashes and relative, so they need NativePath and the program folder
// before use. FindStationModel hands out pointers into this static table, so callers do not own
// them.
const StationModel kModels[] = {
    {kVeltoRingRecords, "ZEV_Velto", " ZEV Velto", "Mirror\\Mirror.mem", "Data\\VeltoOrg.dbf"},
    {kKavraRingRecords, "ZEV_Kavra", " ZEV Kavra", "Mirror\\KavraOrg.mem", "Data\\KavraOrg.dbf"},
};
}  // namespace

const StationModel* FindStationModel(int ringRecordCount) {
    for (const StationModel& m : kModels)
        if (m.RingRecordCount == ringRecordCount) return &m;
    return nullptr;
}

// The division drops a partial slot: 0x20000 bytes give (131072 - 257) / 38 = 3442 and 0x2000
// bytes give 208, the two known ring sizes.
int RingRecordCountOf(int eepromSize) { return eepromSize > 257 ? (eepromSize - 257) / 38 : 0; }

int NewestRecordOfHeader(const uint8_t* buffer, int recordIndexWidth, int ringRecordCount) {
    if (ringRecordCount <= 0) return -1;
    const int32_t next = DecodeNextRecordIndex(buffer, recordIndexWidth, 0xFD, 0xFF);
    if (next < 0 || next >= ringRecordCount) return -1;
    return DecodeCurrentRecordIndex(buffer, recordIndexWidth, ringRecordCount, 0xFF, 0xFD);
}

int TVeltoCore::GetRecordCountFromMirrorFiles() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The order decides when both mirror files exist: the Kavra file wins.
    if (fs::exists(AppInfo.AppPath + NativePath("Mirror\\KavraOrg.mem"), ec))
        return kKavraRingRecords;
    if (fs::exists(AppInfo.AppPath + NativePath("Mirror\\Mirror.mem"), ec))
        return kVeltoRingRecords;
    return 0;
}

void TVeltoCore::ApplyStationModel(int ringRecordCount) {
    const StationModel* model = FindStationModel(ringRecordCount);
    // An unknown ring size leaves the name, paths and caption as they were.
    if (!model) return;
    AppInfo.AppName = model->AppName;
    AppInfo.MirrorFile = AppInfo.AppPath + NativePath(model->MirrorFile);
    AppInfo.DbfFile = AppInfo.AppPath + NativePath(model->DbfFile);
    ShowModel(ringRecordCount, model->CaptionSuffix);
}

bool TVeltoCore::DetermineStationMemory() {
    EmptyLibraryInput();
    ProcessMessages();
    Pause(250);
    int got = ReadEEpromDataToBuffer(0, 0xE0, 32);
    // A block that did not come leaves an old byte 0xE2 in the image: only a station that
    // answered can be said to be initialising.
    if (got < 1) return false;
    // The EEPROM image follows the instant block in the same buffer, so EEPROM addresses count
    // from here.
    const uint8_t* image = EEpromBuffer + kInstantBlockSize;
    if (image[0xE2] == 0xFF) {
        SetStatus(3, Lang("msgStillInitializing", "Device is still initialising ...",
                          "Gerät ist noch bei der Initialisierung ..."));
        return false;
    }
    // Address 0x20000 needs three address bytes, and a command of length 5 carries exactly that
    // many (length minus 2).
    if (CommandLength == 5) {
        RecordIndexWidth = 2;
        EEpromSize = DecodeMemorySize(EEpromBuffer, 0xFC);
        InstantAddress = 0x20000;
    } else {
        RecordIndexWidth = 1;
        InstantAddress = 0x2000;
        ReadInstantToBuffer();
        // Address 0 is kept only if bytes 1 to 3 of the block just read equal bytes 4 to 6; the
        // first difference puts 0x2000 back. The read must come before this assignment because it
        // needs the address 0x2000.
        InstantAddress = 0;
        for (int i = 1; i <= 3; ++i) {
            if (EEpromBuffer[i] != EEpromBuffer[i + 3]) {
                InstantAddress = 0x2000;
                break;
            }
        }
        EEpromSize = 0x2000;
    }
    // The cap must come before the slot count is computed; otherwise the count could include slots
    // beyond the image held in the buffer.
    if (EEpromSize > kEEpromImageSize) EEpromSize = kEEpromImageSize;
    RingRecordCount = RingRecordCountOf(EEpromSize);
    StaticEEpromRange.LastRecordYear = DecodeLastRecordYear(EEpromBuffer, 0xFB);
    StaticEEpromRange.MemorySize = EEpromSize;
    EmptyLibraryInput();
    return RingRecordCount > 0;
}

int RecordIntervalCodeMinutes(int code) {
    // Entry 0 is a filler so that the code indexes the table directly: code 3 gives 20 minutes,
    // code 11 gives 1440.
    static const int minutes[12] = {0, 5, 10, 20, 30, 60, 90, 120, 180, 240, 360, 1440};
    return code >= 1 && code < 12 ? minutes[code] : 0;
}
