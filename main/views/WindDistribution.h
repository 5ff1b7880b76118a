#pragma once
// The wind distributions over the time slice: how many visited records fall into each Beaufort
// level, and the wind speed summed per compass sector. Both read the table with the slice walk.
#include <string>
#include <vector>

#include "HistoryLineBuilders.h"
#include "main/chart/ChartSeries.h"

class TConvertUnits;

// The sector 0..15 (0 north, clockwise in steps of 22.5 degrees) of a direction in degrees;
// from 348.75 degrees on the sector is 0 again. -1 for a direction outside 0 to 360, which has
// no sector.
int DirectionSector(double degrees);

// The pie of Beaufort levels: x = level, y = number of records, labels
// "3 bft: 13,0 ... 20,4 km/h". gust: W_GUST instead of W_SPEED. The pie is cleared first.
void BuildBeaufortPie(const TBuildInput& in, bool gust, const TConvertUnits& units,
                      TChartSeries& pie);
// The pie of directions: x = sector, y = the summed speed (whole mph, converted), labels
// "1: NNO".
void BuildWindDirectionPie(const TBuildInput& in, bool gust, const TConvertUnits& units,
                           TChartSeries& pie);
