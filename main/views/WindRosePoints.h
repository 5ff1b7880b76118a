#pragma once
// The three series of the wind rose: the history records of the last day, the recent instant
// samples and the current wind. A point's X is the angle (360 - direction, so the rose turns
// the way a compass does), its Y the radius in the user's wind unit. A series with nothing to
// show holds one invisible point, so it is never empty.
#include <string>

#include "main/chart/ChartSeries.h"
#include "main/station/DynamicDataSet.h"
#include "main/station/Unitconvertunits.h"
#include "main/station/VeltoCore.h"

struct TWindRoseSeries {
    TChartSeries History;
    TChartSeries Instant;
    TChartSeries Current;
};

// Records first .. last - 1 of the table at path (the newest record is not drawn); points only
// where speed and direction are both set. False when the table could not be read; the history
// series then holds the one invisible point.
bool WindRoseHistory(const std::string& path, int first, int last, const TConvertUnits& units,
                     TChartSeries& history);
void WindRoseInstant(const InstantWindSampleRing& samples, const DynamicDataSet& instant,
                     const TConvertUnits& units, TWindRoseSeries& rose);
