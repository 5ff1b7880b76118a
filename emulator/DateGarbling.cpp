/*
 * Picks the records whose date bytes come out garbled and builds those bytes. TakesRecord changes
 * state, so it must be asked once per written record, while Bytes can be repeated freely.
 */
#include "DateGarbling.h"

#include <algorithm>
#include <cstring>

#include "CivilTime.h"

namespace emu {

DateGarbling::DateGarbling(const EmulatorConfig& config)
    : stamps_(config.garbleAt),
      slots_(config.garbleSlots),
      age_(config.garbleAge),
      shiftMinutes_(config.garbleShift),
      weekday_(config.garbleWeekday) {}

bool DateGarbling::TakesRecord(int64_t stamp, int slot) {
    const auto s = std::find(slots_.begin(), slots_.end(), slot);
    const bool bySlot = s != slots_.end();
    // Removes one entry only, so a slot listed twice garbles two writes.
    if (bySlot) slots_.erase(s);
    return bySlot || std::find(stamps_.begin(), stamps_.end(), stamp) != stamps_.end();
}

std::array<uint8_t, kSlotDateSize> DateGarbling::Bytes(int64_t stamp) const {
    if (!weekday_) return EncodeSlotDate(stamp + int64_t{shiftMinutes_} * 60);
    std::array<uint8_t, kSlotDateSize> date = EncodeSlotDate(stamp);
    // Sunday wraps round: 7 % 7 + 1 is 1, while 3 becomes 4. Only the high nibble changes.
    const int next = IsoWeekday(stamp) % 7 + 1;
    date[0] = static_cast<uint8_t>((date[0] & 0x0F) | next << 4);
    return date;
}

bool DateBytesDiffer(const uint8_t* slot, int64_t recorded) {
    const auto date = EncodeSlotDate(recorded);
    return std::memcmp(slot, date.data(), date.size()) != 0;
}

}  // namespace emu
