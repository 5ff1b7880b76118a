#pragma once
// Colours are kept as Windows colour values (0x00BBGGRR) in the tables and the ini file.
#include <QColor>
#include <cstdint>

// A Windows colour value as a QColor; 0x1FFFFFFF (no colour) is transparent.
QColor WindowsColor(uint32_t value);
