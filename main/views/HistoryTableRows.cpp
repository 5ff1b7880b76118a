/*
 * Turns the record in the table's read buffer into the 29 texts of a grid row. The date-time field
 * fills the first two columns; each further column takes one field, and KindOf picks the
 * conversion by column number. A field without a number gets the no-value text before any
 * conversion, so a real 0 stays distinguishable from a gap.
 */
#include "HistoryTableRows.h"

#include "main/station/Unitconvertunits.h"
#include "platform/DateTime.h"
#include "shared/dbf/Unitdbf3.h"

namespace {

enum class CellKind { Temperature, AsStored, Pressure, Wind, Rain };

CellKind KindOf(int logical) {
    if (logical < 20) {
        // Columns 2 to 19 repeat temperature, humidity, dew point for six channels: column 6 gives
        // (6 - 2) % 3 = 1, a humidity.
        switch ((logical - 2) % 3) {
            case 1:
                return CellKind::AsStored;  // humidity
            default:
                return CellKind::Temperature;  // temperature and dew point
        }
    }
    switch (logical) {
        case 20:
        case 21:
            return CellKind::Pressure;
        case 23:
        case 24:
            return CellKind::Temperature;
        case 25:
        case 26:
            return CellKind::Wind;
        case 28:
            return CellKind::Rain;
        default:
            return CellKind::AsStored;  // forecast, direction
    }
}

}  // namespace

void FormatHistoryRow(const TDBF& dbf, const TConvertUnits& units, THistoryRow& row) {
    double dt = 0;
    // A record without a readable time is formatted as time 0 and does not get the no-value text.
    if (!dbf.GetFieldNumber(fiDATE_TIME, dt)) dt = 0;
    row[0] = FormatDateTime("dd'.'mm'.'yyyy", dt);
    row[1] = FormatDateTime("hh':'nn", dt);
    for (int k = 2; k < 29; ++k) {
        // Date and time share one field, so the columns run one ahead of the fields: column 20
        // reads field 19.
        const int field = k - 1;
        // The one rule of every view: a blank field or a text that is no number has no value.
        double v = 0;
        if (!dbf.GetFieldNumber(field, v)) {
            row[k] = kNoValueText;
            continue;
        }
        const CellKind kind = KindOf(k);
        // Taken after the number check, so even these columns show their stored text only when it
        // parses as a number.
        if (kind == CellKind::AsStored) {
            row[k] = dbf.GetFieldValue(field);
            continue;
        }
        switch (kind) {
            case CellKind::Temperature:
                row[k] = units.FormatTemp(v);
                break;
            case CellKind::Pressure:
                row[k] = units.FormatPressure(v);
                break;
            case CellKind::Wind:
                row[k] = units.FormatWind(v);
                break;
            case CellKind::Rain:
                row[k] = units.FormatRain(v);
                break;
            case CellKind::AsStored:
                break;
        }
    }
}
