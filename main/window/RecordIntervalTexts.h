#pragma once
// The twelve record-interval texts by station code 0 to 11 ("0: unbestimmt" ... "11: 1 Tag").
// The list starts with the German texts; the device-settings dialog replaces them with the
// English ones when English is active. Plain C++.
#include <string>
#include <vector>

constexpr int kRecordIntervalCodes = 12;

extern std::vector<std::string> RecordIntervalTexts;

const std::vector<std::string>& GermanRecordIntervalTexts();
// The language keys msgInterval0 ... msgInterval9, msgIntervalA, msgIntervalB.
std::string RecordIntervalKey(int code);
// The text of a code; empty for a code the list does not hold.
std::string RecordIntervalText(int code);
// The minutes of a code: RecordIntervalCodeMinutes (main/station/StationGeometry.h).
