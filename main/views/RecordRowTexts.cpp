/*
 * Fills a row cell by cell, each group of values behind its own validity test, so one failed
 * sensor blanks only its own cells. The ring function separately maps grid rows to record slots.
 */
#include "RecordRowTexts.h"

#include "main/station/GeneralNumberText.h"
#include "platform/NumberText.h"

std::vector<std::string> RecordRowTexts(const DynamicDataSet& r, const TConvertUnits& units) {
    const std::string none = kNoValueText;
    std::vector<std::string> cells(kRecordRowColumns);
    // Without a valid time both cells stay empty rather than showing the no-value text, and the
    // remaining cells are still filled.
    if (r.Valid) {
        cells[0] = std::to_string(r.Day) + "." + std::to_string(r.Month) + "." +
                   std::to_string(r.Year);
        cells[1] = std::to_string(r.Hour) + ":" + FormatFloat("00", r.Minute);
    }
    for (int c = 0; c < 6; ++c) {
        const int col = 2 + 3 * c;
        // A bad temperature status blanks humidity and dew point too, whatever HumValid says.
        if (r.TempStatus[c] != 0) {
            cells[col] = cells[col + 1] = cells[col + 2] = none;
            continue;
        }
        cells[col] = FloatToStrGeneral(r.Temp[c]);
        if (r.HumValid[c]) {
            cells[col + 1] = FloatToStrGeneral(r.Hum[c]);
            cells[col + 2] = FormatFloat("#0.0", r.Dew[c]);
        } else {
            cells[col + 1] = cells[col + 2] = none;
        }
    }
    if (r.Pressure > 0) {
        cells[20] = units.FormatPressure(r.LocalPressure);
        cells[21] = units.FormatPressure(r.Pressure);
    } else {
        cells[20] = cells[21] = none;
    }
    cells[22] = std::to_string(r.Forecast);
    if (r.WindChillStatus == 0) {
        cells[23] = FormatFloat("#0.0", r.WindChill);
        cells[24] = FormatFloat("#0.0", r.WindChillTemp);
        cells[25] = FloatToStrGeneral(r.Gust);
        cells[26] = FloatToStrGeneral(r.Speed);
        cells[27] = FloatToStrGeneral(TConvertUnits::DirectionToDegrees(r.Direction));
    } else {
        for (int k = 23; k <= 27; ++k) cells[k] = none;
    }
    // The sign is tested before the cast, because a negative count would wrap to a huge unsigned
    // one.
    cells[28] = r.Rain < 0 ? none
                           : FormatFloat("#0.0", TConvertUnits::RainCountToMm(
                                                     static_cast<uint32_t>(r.Rain)));
    return cells;
}

int StationMemoryRingIndex(int next, int count, int k) {
    if (count <= 0 || k < 0 || k >= count) return -1;
    // With 5 records and next = 3 the rows show slots 3, 4, 0, 1, 2. A next outside the ring
    // starts at slot 0.
    const int start = next >= 0 && next < count ? next : 0;
    return (start + k) % count;
}
