/*
 * Fills the chart series from the history table: each builder fixes the number of series, walks
 * the slice and adds points converted to the user's units. A missing value mostly becomes an
 * invisible point, whose y is chosen to lie among values already seen where there are some, so
 * that it does not stretch the value axis; rain uses zero instead, and pressure adds no point. The
 * channel builder empties its series before the walk, while the others leave that to the restart
 * callback in WalkInto and report whether the slice was walked.
 */
#include "HistoryLineBuilders.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "main/station/Unitconvertunits.h"
#include "shared/dbf/Unitdbf3.h"

namespace {

// Room for the points the walk will give, so a long slice is not copied while it grows.
void Reserve(std::vector<TChartSeries>& series, const TBuildInput& in) {
    // An estimate with two points to spare: 1000 records at step 4 reserve 252. A step below 1
    // counts as 1, which also keeps the division away from zero.
    const double visits = in.Range.RecordCount == 0 ? 0 : in.Range.RecordCount / std::max(in.Step, 1.0) + 2;
    for (TChartSeries& s : series) s.Points.reserve(static_cast<std::size_t>(visits));
}

void Clear(std::vector<TChartSeries>& series) {
    for (TChartSeries& s : series) s.Clear();
}

// A walk of the slice into series that start empty, with room for the walk's points, whenever
// the walk opens the table; true when the slice was walked.
bool WalkInto(std::initializer_list<std::vector<TChartSeries>*> outputs, const TBuildInput& in,
              const std::function<void(const THistoryRecord&, double x)>& visit) {
    // Clearing at each opening of the table keeps points of an earlier pass from standing in front
    // of the new ones.
    const auto restart = [&] {
        for (std::vector<TChartSeries>* series : outputs) {
            Clear(*series);
            Reserve(*series, in);
        }
    };
    return WalkSlice(in.DbfFile, in.Range, in.Step, restart, visit) == TWalkResult::Walked;
}

// Smallest and largest y of a series so far, for the invisible point of a missing value.
struct TRunningExtent {
    double Min = 0, Max = 0;
    bool Any = false;
    void Add(double y) {
        // The first value sets both ends; starting from the zeros would pull the extent down or up
        // to 0.
        if (!Any) {
            Min = Max = y;
            Any = true;
        } else {
            Min = std::min(Min, y);
            Max = std::max(Max, y);
        }
    }
    // Values 4 and 10 so far give 7; with no value yet the result is 0.
    double Middle() const { return Any ? (Min + Max) / 2 : 0.0; }
};

}  // namespace

// The result of the walk is not passed on: a slice that yields no records simply leaves six series
// without points.
void BuildChannelSeries(const TBuildInput& in, TChannelQuantity quantity,
                        const TConvertUnits& units, const TChannelInfo (&channels)[6],
                        std::vector<TChartSeries>& series) {
    series.resize(6);
    // The sentinel stands for "no value yet" in last, so it has to match the quantity's scale and
    // lie below its real values.
    const double sentinel =
        quantity == TChannelQuantity::Humidity ? kNoHumiditySentinel : kNoValueSentinel;
    double last[6];
    for (int c = 0; c < 6; ++c) {
        TChartSeries& s = series[c];
        s.Clear();
        last[c] = sentinel;
        s.ShowInLegend = channels[c].Exists;
        // Active is only ever switched off here, so a series of an existing channel that was
        // already off stays off.
        if (!channels[c].Exists) s.Active = false;
        s.Color = channels[c].Color;
    }
    Reserve(series, in);
    auto field = [quantity](int c) {
        return quantity == TChannelQuantity::Temperature ? HistoryChannelDeg(c)
               : quantity == TChannelQuantity::Humidity  ? HistoryChannelRf(c)
                                                         : HistoryChannelDew(c);
    };
    WalkSlice(in.DbfFile, in.Range, in.Step, nullptr, [&](const THistoryRecord& r, double x) {
        for (int c = 0; c < 6; ++c) {
            double v = 0;
            if (r.Field(field(c), v)) {
                // Humidity has no unit to convert; temperature and dew point share the temperature
                // unit.
                const double y = quantity == TChannelQuantity::Humidity ? v : units.ConvertTemp(v);
                series[c].Add(x, y);
                last[c] = y;
            } else if (last[c] > sentinel) {
                // A gap repeats the channel's last value invisibly: after 21.5 the point lies at
                // 21.5 again. Gaps before the first value add nothing.
                series[c].Add(x, last[c], false);
            }
        }
    });
}

bool BuildPressureSeries(const TBuildInput& in, const TConvertUnits& units,
                         std::vector<TChartSeries>& series) {
    series.resize(3);
    // The normal value is the same for each record, so it is converted once before the walk.
    const double normal = units.ConvertPressure(kNormalPressure);
    return WalkInto(
               {&series}, in,
               [&](const THistoryRecord& r, double x) {
                   double v = 0;
                   if (r.Field(fiPRES_ABS, v)) series[0].Add(x, units.ConvertPressure(v));
                   if (r.Field(fiPRES_LOC, v)) series[1].Add(x, units.ConvertPressure(v));
                   // This series gets a point at each visited record, while the two above skip
                   // missing values. The same point index can therefore mean different records in
                   // the three series.
                   series[2].Add(x, normal);
               });
}

bool BuildRainSeries(const TBuildInput& in, const TConvertUnits& units,
                     std::vector<TChartSeries>& series) {
    series.resize(1);
    return WalkInto(
               {&series}, in,
               [&](const THistoryRecord& r, double x) {
                   // A missing or negative counter becomes an invisible point at zero rain, so the
                   // series still has one point for each visited record.
                   double v = 0;
                   // The -0.1 of the station's invalid counter is no counter either.
                   if (r.Field(fiRAIN_SUM, v) && v >= 0)
                       series[0].Add(x, units.ConvertRain(v));
                   else
                       series[0].Add(x, units.ConvertRain(0.0), false);
               });
}

bool BuildWindChillSeries(const TBuildInput& in, const TConvertUnits& units,
                          std::vector<TChartSeries>& series) {
    series.resize(2);
    TRunningExtent extent[2];
    // The order matches the layout's series: chill first, then the sensor temperature.
    static const int fields[2] = {fiW_CHILL, fiW_TEMP};
    return WalkInto(
               {&series}, in,
               [&](const THistoryRecord& r, double x) {
                   for (int k = 0; k < 2; ++k) {
                       double v = 0;
                       if (r.Field(fields[k], v)) {
                           const double y = units.ConvertTemp(v);
                           series[k].Add(x, y);
                           extent[k].Add(y);
                       } else if (!series[k].Points.empty()) {
                           // With 2 and 6 seen so far the gap point lies at 4, inside the visible
                           // extent. Gaps before the series' first point are left out.
                           series[k].Add(x, extent[k].Middle(), false);
                       }
                   }
               });
}

bool BuildWindSeries(const TBuildInput& in, const TConvertUnits& units,
                     std::vector<TChartSeries>& speeds, std::vector<TChartSeries>& direction) {
    speeds.resize(2);
    direction.resize(1);
    TRunningExtent extent[3];
    // Unlike the wind chill, gaps get a point from the first record on, at 0 while nothing has
    // been seen, so all three series keep one point per visited record.
    auto add = [&](TChartSeries& s, TRunningExtent& e, bool present, double x, double y) {
        if (present) {
            s.Add(x, y);
            e.Add(y);
        } else {
            s.Add(x, e.Middle(), false);
        }
    };
    return WalkInto(
               {&speeds, &direction}, in,
               [&](const THistoryRecord& r, double x) {
                   double v = 0;
                   // v is shared by the three fields, so present decides whether it may be used;
                   // otherwise a gust could be carried over as a speed.
                   bool present = r.Field(fiW_GUST, v);
                   add(speeds[1], extent[1], present, x, present ? units.ConvertWind(v) : 0);
                   present = r.Field(fiW_SPEED, v);
                   add(speeds[0], extent[0], present, x, present ? units.ConvertWind(v) : 0);
                   present = r.Field(fiDIRECTION, v);
                   // The direction goes in unconverted. When it is missing, v can still hold the
                   // speed, but add does not use y in that case.
                   add(direction[0], extent[2], present, x, v);
               });
}
