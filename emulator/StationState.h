#pragma once
// The station's own account of what it recorded, kept beside its memory (the memory file's name
// with ".state"): for each slot the time its record was recorded at (its stamp as the clock
// showed it) and a hash of the values it wrote, and the recording clock on which the next record
// is due. With it a later load neither re-dates nor rewrites a record, whatever the clock did.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emu {

struct SlotAccount {
    int64_t recorded = 0;  // station seconds; 0 = the station wrote no record there
    uint64_t values = 0;   // hash of the record's bytes after its date bytes, as written
};

// Hash of a record slot's bytes after its four date bytes.
uint64_t ValuesHash(const uint8_t* slot);

struct StationState {
    int pointer = 0;        // the ring pointer when written
    int64_t recording = 0;  // when the newest record was made, on the load's unstepped clock
    int64_t rainTime = 0;   // same clock: the rain counter counts from here
    int rainCounter = 0;
    int64_t stepAt = 0;  // the step of the load that wrote it (0 minutes = none)
    int stepMinutes = 0;
    int64_t shownOffset = 0;  // seconds the shown clock ran ahead of that clock when written
    std::vector<SlotAccount> slots;
};

std::string StateText(const StationState& state);
// Nothing when the text is no state of a ring of `ringRecords` slots.
std::optional<StationState> ParseState(const std::string& text, int ringRecords);

}  // namespace emu
