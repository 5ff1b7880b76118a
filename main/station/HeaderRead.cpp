// The header read with its change log, and the newest-record read.
#include <cstring>
#include <filesystem>

#include "HeaderAreas.h"
#include "MirrorFile.h"
#include "StationCompatibility.h"
#include "StationGeometry.h"
#include "Unitdecode.h"
#include "VeltoCore.h"
#include "platform/LanguageSelect.h"

void TVeltoCore::ReadHeaderToBuffer() {
    HeaderReadOk = false;
    if (!DeviceAttached()) {
        ShowDisconnected();
        return;
    }
    OnlineLayoutActive = true;
    if (OfflineGroupsShown) {
        ShowOnlineLayout(true);
        OfflineGroupsShown = false;
    }
    LogMessage("Header Read To Buffer");
    SetActionEnabled(StationAction::FileUsbReadAll, false);
    SetActionEnabled(StationAction::FileUsbReadCurrent, false);
    ShowBusyCursor(true);
    SetStatus(3, SelectLanguageText("EEprom: Read Header ...", "EEprom: Header lesen ..."));
    EmptyLibraryInput();
    AddBytesToRead(kHeaderSize);
    if (ReadEEpromDataToBuffer(0, 0, kHeaderSize) > 0) {
        AddBytesRead(kHeaderSize);
        HeaderReadOk = true;
        HeaderReadThisRun = true;
        CheckForHeaderChanges();
    }
    SetActionEnabled(StationAction::FileUsbReadAll, true);
    SetActionEnabled(StationAction::FileUsbReadCurrent, true);
    ShowBusyCursor(false);
    SetStatus(3, " ");
}

void TVeltoCore::CheckForHeaderChanges() {
    LogMessage("CheckForHeaderChanges");
    const uint8_t* header = EEpromBuffer + kInstantBlockSize;
    std::string line = HeaderChangesLine(header, PreviousHeader);
    if (line.empty()) {
        LogMessage("No HeaderChanges");
        return;
    }
    LogMessage(line);
    for (const std::string& name : ChangedHeaderAreas(header, PreviousHeader)) LogMessage(name);
    if (RingPointerChanged(header, PreviousHeader)) LogMessage("Header changed");
    FollowStationHeaderInMirror();
    std::memcpy(PreviousHeader, header, kHeaderSize);
    ValidateStaticValues();
    FillStationMinMaxForm();
}

void TVeltoCore::FollowStationHeaderInMirror() {
    // Equal pointer bytes alone prove nothing (an empty mirror and a new station both hold
    // 0): the mirror must have been shown to be this station's memory in this run.
    // The header of a device that the identity test refuses never reaches the mirror.
    if (!MirrorValid || !MirrorMatched || !HeaderReadOk || !CheckStationIdentity(EEpromBuffer))
        return;
    // The mirror's header may only follow the station while its ring pointer is the one the
    // mirror already has: a new pointer is written together with the records up to it.
    // The mirror decides, not the previous header: the first read of a run compares with an
    // empty previous header, and a station without new records would otherwise keep an old
    // clock and old extremes in the mirror until its next record.
    const uint8_t* header = EEpromBuffer + kInstantBlockSize;
    uint8_t mirrorPointer[5] = {};
    if (ReadFileBytes(AppInfo.MirrorFile, 0xFB, mirrorPointer, 5) == 5 &&
        mirrorPointer[2] == header[0xFD] && mirrorPointer[4] == header[0xFF])
        WriteHeaderEEpromBufferToFile(AppInfo.MirrorFile);
}

void TVeltoCore::ReadCurrentRecordToBuffer() {
    if (!DeviceAttached()) {
        ShowDisconnected();
        return;
    }
    SetActionEnabled(StationAction::FileUsbReadAll, false);
    SetActionEnabled(StationAction::FileUsbReadCurrent, false);
    ShowBusyCursor(true);
    SetStatus(3, SelectLanguageText("EEprom: Read current record ...",
                                    "EEprom: Aktuellen Datensatz lesen ..."));
    EmptyLibraryInput();
    LogMessage("Current Read To Buffer");
    SetRecordUpDownMaximum(RingRecordCount > 0 ? RingRecordCount - 1 : 0);
    const int current = NewestRecordOfHeader(EEpromBuffer, RecordIndexWidth, RingRecordCount);
    RingPointerOk = current >= 0;
    if (RingPointerOk) {
        CurrentRecordIndex = current;
        AddBytesToRead(kRecordSize);
        ReadEEpromDataToBuffer(0, static_cast<uint32_t>(RecordAddress(current)), kRecordSize);
        AddBytesRead(kRecordSize);
    } else {
        LogMessage(
            "Bad header: ring pointer " +
            std::to_string(DecodeNextRecordIndex(EEpromBuffer, RecordIndexWidth, 0xFD, 0xFF)) +
            " outside the ring of " + std::to_string(RingRecordCount) + " records");
    }
    SetActionEnabled(StationAction::FileUsbReadAll, true);
    SetActionEnabled(StationAction::FileUsbReadCurrent, true);
    ShowBusyCursor(false);
    SetStatus(3, " ");
}
