/*
 * Supplies the fixed unit lists for the settings combos and translates a combo's selection back
 * into a unit code. Because the code is simply the position in the list, the order of the entries
 * is part of the meaning of a code.
 */
#include "UnitChoices.h"

// The lists are built once on first use and live until the program ends, so the returned reference
// stays valid. Inserting an entry anywhere but at the end shifts the codes of those behind it.
const std::vector<TUnitChoice>& UnitChoices(UnitKind kind) {
    static const std::vector<TUnitChoice> altitude = {{"m (Meter", "msgComboMeter"},
                                                      {"ft (Fuß)", "msgComboFeet"}};
    static const std::vector<TUnitChoice> pressure = {
        {"mBar/hPA (milliBar/HektoPascal)", "msgCombomBarhPa"},
        {"mmHg (mm Quecksilbersäule)", "msgCombommHg"},
        {"inHg (inch Quecksilbersäule)", "msgComboInchHg"}};
    static const std::vector<TUnitChoice> temperature = {{"°C (Grad Celsius)", "msgComboDegC"},
                                                         {"°F (Grad Fahrenheit)", "msgComboDegF"}};
    static const std::vector<TUnitChoice> humidity = {{"% r.F. (%rel. Feuchte)", "msgComborH"}};
    static const std::vector<TUnitChoice> rain = {{"mm (Millimeter)", "msgCombomm"},
                                                  {"inch (Inches)", "msgComboInch"},
                                                  {"l/m² (Liter/qm)", "msgCombolpqm"}};
    static const std::vector<TUnitChoice> wind = {{"mph (Meilen/Stunde)", "msgCombomph"},
                                                  {"km/h (Kilometer/Stunde)", "msgCombokmph"},
                                                  {"kn (Knoten)", "msgComboknots"},
                                                  {"m/s (Meter/sec)", "msgCombomps"},
                                                  {"ft/s (Fuss/sec)", "msgComboftps"},
                                                  {"Bft (Beaufort)", "msgComboBft"}};
    switch (kind) {
        case UnitKind::Altitude:
            return altitude;
        case UnitKind::Pressure:
            return pressure;
        case UnitKind::Temperature:
            return temperature;
        case UnitKind::Humidity:
            return humidity;
        case UnitKind::Rain:
            return rain;
        case UnitKind::Wind:
            // Wind leaves the switch to reach the final return, which also gives a value outside
            // the enumeration a list.
            break;
    }
    return wind;
}

// Walks the kinds by number, so kUnitKinds must match the enumerators and these must stay
// consecutive from 0. The keys come out grouped by kind: two for altitude, then three for
// pressure, and so on.
std::vector<std::string> UnitChoiceKeys() {
    std::vector<std::string> keys;
    for (int k = 0; k < kUnitKinds; ++k)
        for (const TUnitChoice& c : UnitChoices(static_cast<UnitKind>(k))) keys.push_back(c.EnglishKey);
    return keys;
}

int UnitCodeOfItem(int itemIndex, int itemCount, int previous) {
    // A selection of -1, or one past the last item, keeps the previous code.
    return itemIndex >= 0 && itemIndex < itemCount ? itemIndex : previous;
}
