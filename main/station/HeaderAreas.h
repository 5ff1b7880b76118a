#pragma once
// The named areas of the 256-byte station header, for the log of what changed between two
// header reads.
#include <cstdint>
#include <string>
#include <vector>

// "D_HeaderChanges :" and " XX" for each differing byte, in address order; empty when equal.
std::string HeaderChangesLine(const uint8_t* now, const uint8_t* before);
// Names of the areas holding at least one differing byte, in area order.
std::vector<std::string> ChangedHeaderAreas(const uint8_t* now, const uint8_t* before);
// The ring write pointer (0xFD and 0xFF) of the two headers differs.
bool RingPointerChanged(const uint8_t* now, const uint8_t* before);
