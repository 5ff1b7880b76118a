#pragma once
// Values as the history writer stores them in their fields.
#include <cstdint>

// The rain total in mm at the one decimal of RAIN_SUM, rounded by the exact binary value of
// count x 0.705375 mm: products such as 400 x 0.705375 = 282.15 lie a hair below their decimal
// half in binary, and every other reader of the table (spreadsheets, dBase readers) rounds them
// down, so the stored text agrees with what those readers make of the number.
double RainCountToFieldMm(uint32_t count);
