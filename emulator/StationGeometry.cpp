/*
 * Gives the fixed memory layout of a model and the minutes of an interval code.
 */
#include "StationGeometry.h"

namespace emu {

StationGeometry GeometryOf(Model model) {
    if (model == Model::Kavra) {
        const int size = 0x2000;
        // The division drops a partial last slot: 7935 / 38 gives 208 records.
        return {2, size, (size - kRingStart) / 38, 0x2000, false, 0};
    }
    const int size = 0x20000;
    return {3, size, (size - kRingStart) / 38, 0x20000, true, 2};
}

int IntervalMinutes(int code) {
    static const int kMinutes[12] = {0, 5, 10, 20, 30, 60, 90, 120, 180, 240, 360, 1440};
    // On 0 the station falls back to the configured interval.
    return code >= 1 && code <= 11 ? kMinutes[code] : 0;
}

}  // namespace emu
