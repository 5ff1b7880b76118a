#pragma once
// One decoded station record as the 29 texts of a station-memory grid row (logical columns of
// the history table: date, time, the channels, pressures, forecast, wind group, rain), and the
// order in which the ring's records fill the grid.
#include <string>
#include <vector>

#include "main/station/DynamicDataSet.h"
#include "main/station/Unitconvertunits.h"

constexpr int kRecordRowColumns = 29;

std::vector<std::string> RecordRowTexts(const DynamicDataSet& record, const TConvertUnits& units);

// Ring index shown in grid row k + 1: the slot the station writes next holds the oldest record,
// so the rows run from it round to the newest. -1 for a row outside the ring.
int StationMemoryRingIndex(int nextRecordIndex, int ringRecordCount, int k);
