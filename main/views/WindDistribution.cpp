/*
 * Condenses a slice of the wind history into pie series, one by Beaufort level and one by compass
 * sector. Both builders clear the pie, gather totals in a local array during WalkSlice and add the
 * filled slices afterwards, so a missing table leaves an empty pie.
 */
#include "WindDistribution.h"

#include <cmath>

#include "HistoryLineBuilders.h"
#include "main/station/Unitconvertunits.h"
#include "shared/dbf/Unitdbf3.h"

int DirectionSector(double degrees) {
    // Written as a negated range test so that NaN is rejected too.
    if (!(degrees >= 0.0 && degrees <= 360.0)) return -1;
    // Sectors are centred on their direction: 350 degrees gives 16 after rounding, which the
    // modulo folds onto sector 0.
    const int sector = static_cast<int>(std::floor(degrees / 22.5 + 0.5));
    return sector % 16;
}

void BuildBeaufortPie(const TBuildInput& in, bool gust, const TConvertUnits& units,
                      TChartSeries& pie) {
    unsigned counts[13] = {};
    pie.Clear();
    const int field = gust ? fiW_GUST : fiW_SPEED;
    WalkSlice(in.DbfFile, in.Range, in.Step, nullptr, [&](const THistoryRecord& r, double) {
        double v = 0;
        if (!r.Field(field, v)) return;
        const uint16_t level = TConvertUnits::MphToBeaufort(v);
        if (level <= 12) ++counts[level];  // a negative speed has no level
    });
    for (uint16_t level = 0; level <= 12; ++level) {
        // Levels without records get no slice, but the others keep their level number.
        if (counts[level] == 0) continue;
        double lower = 0, upper = 0;
        units.BeaufortRange(level, lower, upper);
        pie.AddLabelled(level, counts[level],
                        std::to_string(level) + " bft: " + FormatMaskedValue("#0.0", lower) +
                            " ... " + FormatMaskedValue("#0.0", upper) + " " + units.WindUnitText());
    }
}

void BuildWindDirectionPie(const TBuildInput& in, bool gust, const TConvertUnits& units,
                           TChartSeries& pie) {
    double sums[16] = {};
    pie.Clear();
    const int field = gust ? fiW_GUST : fiW_SPEED;
    WalkSlice(in.DbfFile, in.Range, in.Step, nullptr, [&](const THistoryRecord& r, double) {
        double speed = 0, direction = 0;
        if (!r.Field(field, speed) || !r.Field(fiDIRECTION, direction)) return;
        const int sector = DirectionSector(direction);
        if (sector < 0) return;
        // The slice size is the summed speed, not the number of records, so strong wind weighs
        // more. The fraction is cut before conversion: 7.8 counts as 7.
        sums[sector] += units.ConvertWind(std::trunc(speed));
    });
    for (int sector = 0; sector < 16; ++sector)
        if (sums[sector] > 0.0)
            pie.AddLabelled(sector, sums[sector],
                            std::to_string(sector) + ": " + units.DirectionText(sector));
}
