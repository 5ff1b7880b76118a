#pragma once
// The ground truth: every record the ring holds, oldest first, read back from the station's
// memory into plain values in the station's own units (degC, %, hPa, mph, sector, raw gauge
// counter), an empty cell where the station holds no valid value. Each record is listed at the
// time it was recorded at; its last column `garbled` is 1 where its date bytes do not hold that
// time, else 0.
#include <string>
#include <vector>

#include "StationHeader.h"

namespace emu {

std::string TruthCsv(const uint8_t* mem, const std::vector<HeldRecord>& held);

}  // namespace emu
