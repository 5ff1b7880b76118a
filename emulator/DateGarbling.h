#pragma once
// The station's memory fault of a record with garbled date bytes: which records the scenario
// has garbled, and what their date bytes then hold.
#include <array>
#include <cstdint>
#include <vector>

#include "EmulatorConfig.h"
#include "StationRecord.h"

namespace emu {

class DateGarbling {
  public:
    explicit DateGarbling(const EmulatorConfig& config);

    // Whether the record the station is writing now, stamped `stamp`, into `slot` comes out
    // garbled; a slot of GarbleSlots counts once.
    bool TakesRecord(int64_t stamp, int slot);
    // The date bytes of a garbled record stamped `stamp`: a valid date `shift` minutes away
    // with its own weekday, or the right date with the next weekday.
    std::array<uint8_t, kSlotDateSize> Bytes(int64_t stamp) const;
    int Age() const { return age_; }

  private:
    std::vector<int64_t> stamps_;
    std::vector<int> slots_;  // those not yet written at this load
    int age_;
    int shiftMinutes_;
    bool weekday_;
};

// Whether a slot's date bytes hold another time than the one it was recorded at.
bool DateBytesDiffer(const uint8_t* slot, int64_t recorded);

}  // namespace emu
