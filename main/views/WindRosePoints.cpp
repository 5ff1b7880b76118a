/*
 * Turns stored records, recent samples and the current reading into chart points for the wind
 * rose. Both builders clear the series they fill, mirror the angle as 360 minus the direction,
 * convert the speed, and finish with KeepNonEmpty. WindRoseInstant leaves rose.History alone;
 * WindRoseHistory fills whatever series it is given.
 */
#include "WindRosePoints.h"

#include <cmath>

#include "HistoryRecordReader.h"

namespace {
void KeepNonEmpty(TChartSeries& s) {
    if (s.Points.empty()) s.Add(0, 0, false);
}
}  // namespace

bool WindRoseHistory(const std::string& path, int first, int last, const TConvertUnits& units,
                     TChartSeries& history) {
    history.Clear();
    THistoryRecordReader table(path);
    bool ok = table.IsOpen();
    if (ok) {
        // Limits the range to the table; if first then lies at or past last, no record is read.
        if (first < 0) first = 0;
        if (last > table.RecordCount()) last = table.RecordCount();
        for (int i = first; i < last; ++i) {
            double speed = 0, direction = 0;
            if (!table.Read(i) || !table.Take(fiW_SPEED, speed) ||
                !table.Take(fiDIRECTION, direction))
                continue;
            history.Add(360 - direction, units.ConvertWind(speed));
        }
    }
    KeepNonEmpty(history);
    return ok;
}

void WindRoseInstant(const InstantWindSampleRing& samples, const DynamicDataSet& instant,
                     const TConvertUnits& units, TWindRoseSeries& rose) {
    rose.Instant.Clear();
    rose.Current.Clear();
    const int count = samples.Count < 6 ? samples.Count : 6;
    for (int k = 0; k < count; ++k) {
        const InstantWindSample& s = samples.Entries[k];
        // A negative direction counts as sector 0, since a negative double must not be cast to an
        // unsigned type.
        const double sector = s.Direction >= 0 ? std::trunc(s.Direction) : 0;
        rose.Instant.Add(360 - TConvertUnits::DirectionToDegrees(static_cast<uint32_t>(sector)),
                         units.ConvertWind(s.Speed));
    }
    if (instant.SpeedValid)
        rose.Current.Add(360 - TConvertUnits::DirectionToDegrees(instant.Direction),
                         units.ConvertWind(instant.Speed));
    KeepNonEmpty(rose.Instant);
    KeepNonEmpty(rose.Current);
}
