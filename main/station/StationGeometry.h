#pragma once
// The two station models, told apart by the number of record slots of their ring.
#include <cstdint>
#include <string>

struct StationModel {
    int RingRecordCount;
    const char* AppName;
    const char* CaptionSuffix;  // after the caption base ("Wetterstation")
    const char* MirrorFile;     // relative to the program folder
    const char* DbfFile;
};

constexpr int kVeltoRingRecords = 3442;
constexpr int kKavraRingRecords = 208;

// The model of a ring size; null for any other count.
const StationModel* FindStationModel(int ringRecordCount);
// Minutes between two records for a record-interval code (1 = 5 min ... 11 = 1 day); 0 for
// code 0 (not set) and codes outside the list.
int RecordIntervalCodeMinutes(int code);
// Ring slots of an EEPROM of the given size: (size - 257) / 38; 0 for a size too small.
int RingRecordCountOf(int eepromSize);
// The slot of the newest record after the header's ring pointer (the slot written next, in
// 0xFD/0xFF of the buffer's image), or -1 when that pointer lies outside a ring of
// ringRecordCount slots: a pointer equal to the ring size or above it is a bad header and
// addresses no slot.
int NewestRecordOfHeader(const uint8_t* buffer, int recordIndexWidth, int ringRecordCount);
