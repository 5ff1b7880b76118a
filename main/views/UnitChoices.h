#pragma once
// The items of the program-settings dialog's six unit combo boxes: the item index is the unit
// code of the converter. Plain C++.
#include <string>
#include <vector>

enum class UnitKind { Altitude, Pressure, Temperature, Humidity, Rain, Wind };
constexpr int kUnitKinds = 6;

struct TUnitChoice {
    const char* German;      // the built-in item text
    const char* EnglishKey;  // its key in the English language file
};

// The items of one combo, in code order.
const std::vector<TUnitChoice>& UnitChoices(UnitKind kind);
// Every English key of the unit items, in the order the dialog loads them.
std::vector<std::string> UnitChoiceKeys();

// The code a combo stands for: its item index when that is an item, else previous (a combo
// whose text was typed over has no item and keeps the unit it had).
int UnitCodeOfItem(int itemIndex, int itemCount, int previous);
