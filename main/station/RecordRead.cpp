// Reading a range of ring records in chunks, and the instant block.
#include <algorithm>
#include <chrono>

#include "StationGeometry.h"
#include "VeltoCore.h"
#include "platform/Wait.h"

// Reads slots from..to inclusive and returns true only when each chunk arrived. A range that runs
// past the last slot back to slot 0 is refused, so it has to be asked for in two calls.
bool TVeltoCore::ReadRecordRange(int from, int to) {
    const int n = RingRecordCount;
    if (n <= 0 || from < 0 || to < from || to >= n) return false;
    // A range from slot 0 takes the gap byte 0x100 before it along, and one to the last slot
    // the few bytes after the ring, so that the mirror holds the station's memory byte for byte.
    const int start = from == 0 ? RecordAddress(0) - 1 : RecordAddress(from);
    // The end moves out to EEpromSize only when that lies beyond the last record and within the
    // image; otherwise reading stops right after record `to`.
    const int end = to == n - 1 && EEpromSize > RecordAddress(to) + kRecordSize &&
                            EEpromSize <= kEEpromImageSize
                        ? EEpromSize
                        : RecordAddress(to) + kRecordSize;
    if (!DeviceAttached()) {
        ShowDisconnected();
        return false;
    }
    // Slots 10 to 19 of a ring of 100 give (19 + 100 - 10) % 100 + 1 = 10 records.
    SetText(StationText::RecordsToRead, std::to_string((to + n - from) % n + 1));
    SetActionEnabled(StationAction::FileUsbReadCurrent, false);
    SetActionEnabled(StationAction::FileUsbReadAll, false);
    ShowBusyCursor(true);
    auto began = std::chrono::steady_clock::now();
    EmptyLibraryInput(34);
    AddBytesToRead(static_cast<unsigned>(end - start));

    constexpr int kChunk = 1024;
    int retries = 5;  // for the whole range, shared by all chunks
    int sinceLastPause = 0;
    bool failed = false;
    // The last chunk takes what is left: 2500 bytes are read as 1024, 1024 and 452.
    for (int pos = start; pos < end; pos += kChunk) {
        int len = std::min(kChunk, end - pos);
        int got = ReadEEpromDataToBuffer(0, static_cast<uint32_t>(pos), len);
        ProcessMessages();
        // A short reply is asked for again at the same address; a red LED ends the retries,
        // however many are left.
        while (got < kReplySize && retries > 0 && PanelLED != LedColor::Red) {
            --retries;
            got = ReadEEpromDataToBuffer(0, static_cast<uint32_t>(pos), len);
            ProcessMessages();
        }
        if (got < kReplySize) {
            failed = true;  // the chunks after it are not read
            break;
        }
        sinceLastPause += len;
        // Eight full chunks make 8192 bytes, the first sum above 8191, so the pause follows every
        // eighth one.
        if (sinceLastPause > 8191) {
            sinceLastPause = 0;
            Pause(1500);
        }
        AddBytesRead(static_cast<unsigned>(len));
    }
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began)
            .count();
    SetText(StationText::TimeForLastRead, std::to_string(seconds) + " sec");
    SetActionEnabled(StationAction::FileUsbReadCurrent, true);
    SetActionEnabled(StationAction::FileUsbReadAll, true);
    ShowBusyCursor(false);
    // Actions and cursor are restored by now for either outcome; only a complete range refreshes
    // the values shown.
    if (failed) return false;
    ShowCurrentValues();
    return true;
}

void TVeltoCore::ReadInstantToBuffer() {
    if (!DeviceAttached()) {
        ShowDisconnected();
        return;
    }
    SetActionEnabled(StationAction::FileUsbReadInstant, false);
    EmptyLibraryInput();
    LogMessage("Instant Read To Buffer");
    AddBytesToRead(36);
    if (ReadEEpromDataToBuffer(2, static_cast<uint32_t>(InstantAddress), 4) < 1) return;
    if (ReadEEpromDataToBuffer(2, static_cast<uint32_t>(InstantAddress) + 1, 32) < 1) return;
    AddBytesRead(36);
    SetActionEnabled(StationAction::FileUsbReadInstant, true);
    StoreInstantWindSample();
    ValidateInstant();
    WriteInstantToGrid();
}

// Keeps the last six wind samples, at most one for each minute; an invalid set or a minute outside
// 0..1439 is not stored.
void TVeltoCore::StoreInstantWindSample() {
    const DynamicDataSet& v = InstantDataSet;
    if (v.MinuteOfDay >= 1440 || !v.Valid) return;
    InstantWindSampleRing& ring = InstantWindSamples;
    if (ring.Count == 0) {
        // The first sample goes where Newest already points; the modulo keeps the index within the
        // six entries.
        ring.Entries[ring.Newest % 6] = {v.MinuteOfDay, static_cast<double>(v.Direction), v.Speed};
        ring.Newest %= 6;
        ring.Count = 1;
        return;
    }
    if (ring.Entries[ring.Newest % 6].MinuteOfDay == v.MinuteOfDay) return;
    // After entry 5 comes entry 0, so a seventh sample overwrites the oldest while Count stays at
    // 6.
    ring.Newest = static_cast<uint16_t>((ring.Newest + 1) % 6);
    ring.Entries[ring.Newest] = {v.MinuteOfDay, static_cast<double>(v.Direction), v.Speed};
    if (ring.Count < 6) ++ring.Count;
}

void TVeltoCore::FileUsbReadInstantExecute() {
    if (InstantAddress != 0) ReadInstantToBuffer();
}
