#pragma once
// Names of the 16 wind-direction sectors, 0 = north, clockwise in steps of 22.5°.
#include <string>
#include <vector>

#include "LanguageTexts.h"

const std::string& GermanCompassName(int sector);  // "Nord", "NNO", ... ; empty outside 0..15
// The 16 names in the active language: the German ones, or the loaded texts in English.
std::vector<std::string> CompassPointNames(const TLanguageTexts& texts);
