/*
 * Unpacks red from the lowest byte, so 0x000000FF becomes red.
 */
#include "WindowsColor.h"

QColor WindowsColor(uint32_t value) {
    if (value == 0x1FFFFFFF) return QColor(Qt::transparent);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
