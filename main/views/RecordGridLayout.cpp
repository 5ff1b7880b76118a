/*
 * Builds the grid's columns in two stages: first a table by logical column with header and width,
 * then a copy of it in grid order. The order comes from the caller's position array when that
 * passes every check, otherwise from ResetColumnOrder. Visibility is expressed through the width
 * alone, so hidden columns keep their place and header.
 */
#include "RecordGridLayout.h"

#include <algorithm>

#include "TableColumnOrder.h"
#include "main/station/Unitconvertunits.h"

std::vector<TRecordGridColumn> DefineRecordGridColumns(const TRecordGridTexts& texts,
                                                       const TConvertUnits& units,
                                                       const bool channelShown[6],
                                                       const int* position,
                                                       const TTextWidth& textWidth) {
    int order[kRecordGridColumns];
    int identity[kRecordGridColumns];
    ResetColumnOrder(order, identity, kRecordGridColumns);
    if (position != nullptr) {
        // The inverse of a usable position array is a usable order, and only then.
        int candidate[kRecordGridColumns];
        // The -1 marks a grid column not yet taken, which lets the loop below catch duplicates as
        // well as values out of range. For example, position[0] = 2 sets candidate[2] = 0; a
        // second logical column asking for 2 ends the loop as invalid.
        for (int g = 0; g < kRecordGridColumns; ++g) candidate[g] = -1;
        bool valid = true;
        for (int k = 0; k < kRecordGridColumns && valid; ++k) {
            const int g = position[k];
            valid = g >= 0 && g < kRecordGridColumns && candidate[g] < 0;
            if (valid) candidate[g] = k;
        }
        // The default order is overwritten only after the whole array has passed, so a half-filled
        // candidate with -1 entries never becomes an index into byLogical.
        if (valid && IsUsableColumnOrder(candidate))
            for (int g = 0; g < kRecordGridColumns; ++g) order[g] = candidate[g];
    }

    // Unit texts once per call; the pressure text for each of its columns.
    const std::string temp = units.TempUnitText();
    const std::string humidity = units.HumidityUnitText();
    const std::string dew = units.DewPointUnitText();
    const std::string wind = units.WindUnitText();
    const std::string rain = units.RainUnitText();

    std::vector<TRecordGridColumn> byLogical(kRecordGridColumns);
    // Fills one logical slot. Every slot from 2 to 28 needs its call, as a missed one would keep
    // logical number 0 and width 0 and look like a second date column. Without a textWidth
    // function a shown column is just 4 wide.
    auto set = [&](int logical, const std::string& name, const std::string& unit, bool hidden) {
        TRecordGridColumn& c = byLogical[logical];
        c.Logical = logical;
        c.Header = unit.empty() ? name : name + "/" + unit;
        c.Width = hidden ? -1 : (textWidth ? textWidth(c.Header) : 0) + 4;
    };
    auto atLeast = [&](int width, const char* sample) {
        return textWidth ? std::max(width, textWidth(sample) + 4) : width;
    };
    byLogical[0] = {0, texts.Date, atLeast(kDateColumnWidth, "88.88.8888")};
    byLogical[1] = {1, texts.Time, atLeast(kTimeColumnWidth, "88:88")};
    for (int c = 0; c < 6; ++c) {
        // The flag of channel 0 is not looked at. Each channel takes three neighbouring slots, so
        // channel 5 fills 17 to 19 and the pressures follow at 20.
        const bool hidden = c > 0 && !channelShown[c];
        set(2 + 3 * c, texts.Channel[c], temp, hidden);
        set(3 + 3 * c, texts.Channel[c], humidity, hidden);
        set(4 + 3 * c, texts.Channel[c], dew, hidden);
    }
    set(20, texts.PressureLocal, units.PressureUnitText(), false);
    set(21, texts.PressureSea, units.PressureUnitText(), false);
    set(22, texts.Forecast, "", true);
    set(23, texts.Chill, temp, false);
    set(24, texts.SensorTemp, temp, false);
    set(25, texts.Gust, wind, false);
    set(26, texts.WindSpeed, wind, false);
    set(27, texts.WindDir, "°", false);
    set(28, texts.Rain, rain, false);

    std::vector<TRecordGridColumn> columns(kRecordGridColumns);
    for (int g = 0; g < kRecordGridColumns; ++g) columns[g] = byLogical[order[g]];
    return columns;
}
