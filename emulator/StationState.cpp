/*
 * Saves a StationState as lines of text and reads it back. StateText writes the header values
 * first and then one line per slot that has a record. ParseState accepts the lines in whatever
 * order they come, but a line it can't fully read or a value out of range makes it refuse the
 * whole text, so a caller gets a complete state or nothing.
 */
#include "StationState.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "StationRecord.h"

namespace emu {

// The hash starts after the date bytes, so a slot whose date alone was altered still has the same
// hash. The multiplication wraps modulo 2^64, as unsigned arithmetic does.
uint64_t ValuesHash(const uint8_t* slot) {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (int i = kSlotDateSize; i < kRecordSize; ++i) {
        h ^= slot[i];
        h *= 1099511628211ULL;
    }
    return h;
}

std::string StateText(const StationState& s) {
    std::string out = "; what the station emulator recorded; times in station seconds\n";
    char line[160];
    std::snprintf(line, sizeof line,
                  "ring=%zu\npointer=%d\nrecording=%" PRId64 "\nrain=%d %" PRId64 "\nstep=%" PRId64
                  " %d %" PRId64 "\n",
                  s.slots.size(), s.pointer, s.recording, s.rainCounter, s.rainTime, s.stepAt,
                  s.stepMinutes, s.shownOffset);
    out += line;
    out.reserve(out.size() + s.slots.size() * 40);
    for (size_t k = 0; k < s.slots.size(); ++k) {
        // Slots without a record are left out; ParseState fills the ring with zero entries first,
        // so they come back as 0.
        if (s.slots[k].recorded == 0) continue;
        std::snprintf(line, sizeof line, "%zu %" PRId64 " %016" PRIx64 "\n", k, s.slots[k].recorded,
                      s.slots[k].values);
        out += line;
    }
    return out;
}

std::optional<StationState> ParseState(const std::string& text, int ringRecords) {
    StationState s;
    std::istringstream in(text);
    std::string line;
    int found = 0;  // the five header lines, each once
    s.slots.assign(static_cast<size_t>(ringRecords), {});
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';') continue;
        long long a = 0, b = 0, c = 0;
        int d = 0, used = 0;
        unsigned long long h = 0;
        // %n stores how many characters were read and is not counted in sscanf's result, hence the
        // comparison with 1 here.
        if (std::sscanf(line.c_str(), "ring=%lld%n", &a, &used) == 1) {
            if (a != ringRecords) return std::nullopt;
            found |= 1;
        } else if (std::sscanf(line.c_str(), "pointer=%d%n", &d, &used) == 1) {
            if (d < 0 || d >= ringRecords) return std::nullopt;
            s.pointer = d;
            found |= 2;
        } else if (std::sscanf(line.c_str(), "recording=%lld%n", &a, &used) == 1) {
            s.recording = a;
            found |= 4;
        } else if (std::sscanf(line.c_str(), "rain=%d %lld%n", &d, &a, &used) == 2) {
            s.rainCounter = d;
            s.rainTime = a;
            found |= 8;
        } else if (std::sscanf(line.c_str(), "step=%lld %d %lld%n", &a, &d, &b, &used) == 3) {
            s.stepAt = a;
            s.stepMinutes = d;
            s.shownOffset = b;
            found |= 16;
        } else if (std::sscanf(line.c_str(), "%lld %lld %llx%n", &a, &c, &h, &used) == 3) {
            if (a < 0 || a >= ringRecords || c == 0) return std::nullopt;
            s.slots[static_cast<size_t>(a)] = {c, h};
        } else {
            return std::nullopt;
        }
        // Trailing characters are refused: "pointer=5x" reads 9 characters of 10.
        if (static_cast<size_t>(used) != line.size()) return std::nullopt;
    }
    // 31 is 1 + 2 + 4 + 8 + 16, so a text lacking one of the header lines is refused.
    if (found != 31) return std::nullopt;
    return s;
}

}  // namespace emu
