#pragma once
// The two station models, told apart by the number of record slots of their ring.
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
// Ring slots of an EEPROM of the given size: (size - 257) / 38; 0 for a size too small.
int RingRecordCountOf(int eepromSize);
