#pragma once
// Station histories played through the emulator and the program's read road: the station
// records at its interval, its clock is stepped back or forward (minutes to a year), its
// interval is changed on the station, and the program reads now and then, incrementally or
// completely. Each new record is taken from the emulator's truth file as it is made, so the
// test knows every record the station made in recording order; the table must hold what the
// history writer's rule makes of them: at each read, of the records the ring holds then, every
// record newer than all stored before it, once, with its own values.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "road_clock_step_support.h"
#include "road_support.h"
#include "support/OutsideDbfReader.h"

namespace roadtest {

// Minutes since 30.12.1899 00:00 and the emulator's "yyyy-mm-dd hh:nn".
inline long long CivilMinutes(int y, int mo, int d, int h, int mi) {
    TDateTime day = 0;
    if (!TryEncodeDate(y, mo, d, day)) return 0;
    return std::llround(day) * 1440 + h * 60 + mi;
}
inline long long CivilMinutes(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d", &y, &mo, &d, &h, &mi) != 5) return 0;
    return CivilMinutes(y, mo, d, h, mi);
}
inline std::string CivilText(long long minutes) {
    int y = 0, mo = 0, d = 0;
    DecodeDate(static_cast<double>(minutes / 1440), y, mo, d);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", y, mo, d,
                  static_cast<int>(minutes % 1440 / 60), static_cast<int>(minutes % 60));
    return text;
}

inline int IntervalCodeMinutes(int code) {
    static const int minutes[] = {0, 5, 10, 20, 30, 60, 90, 120, 180, 240, 360, 1440};
    return code >= 1 && code <= 11 ? minutes[code] : 0;
}

// One start of the station between two moments: its clock runs `advance` minutes on, on the
// way it is stepped by stepMinutes at stepAfter minutes (when stepMinutes is not 0), and the
// program reads at the end (Read::Incremental: with the mirror of the last read, which the
// program finds matching or not; Read::Complete: the mirror is gone, the user answers the
// first-start question Yes). intervalCode (not 0) is set on the station before it runs on.
enum class Read { None, Incremental, Complete };
// Records whose date bytes the station garbles at one start (the emulator's fault keys): those
// it makes with the given stamps, those it writes into the given slots, and the one `age`
// records older than its newest; shifted by `shift` minutes (0: the emulator's 137 days) or,
// with `weekday`, on another weekday only.
struct GarbleFault {
    // Records of this start picked by their place, turned into stamps as the start is played:
    // the first it makes, the first after the clock's step, one at `where` (0..1) of the way,
    // its last; `count` of them in a row.
    enum class Pick { None, FirstNew, AfterStep, Somewhere, LastNew };
    Pick pick = Pick::None;
    double where = 0;
    int count = 1;
    std::vector<long long> at;
    std::vector<int> slots;
    int age = -1;
    long long shift = 0;
    bool weekday = false;
    bool Any() const { return !at.empty() || !slots.empty() || age >= 0 || pick != Pick::None; }
    std::string Describe() const {
        if (!Any()) return "";
        std::string s = " (garbled";
        for (long long a : at) s += " " + CivilText(a);
        for (int slot : slots) s += " slot " + std::to_string(slot);
        if (age >= 0) s += " age " + std::to_string(age);
        s += weekday ? " by weekday)" : " by " + std::to_string(shift ? shift : 197280) + "m)";
        return s;
    }
};
struct StationLoad {
    long long advance = 0;
    long long stepAfter = 0;
    long long stepMinutes = 0;
    Read read = Read::None;
    int intervalCode = 0;
    GarbleFault garble{};
    // Records (by the time they were made) whose date bytes go bad after this start: a day
    // byte that is no number, so that no date can be read from them.
    std::vector<long long> undecodable{};
};

struct StationHistory {
    std::string model = "Kavra";
    int intervalCode = 1;
    int stored = 0;     // records in the ring before the first start
    std::string start;  // the station's clock at the first start, where the program reads
    Read firstRead = Read::Complete;
    GarbleFault firstGarble;
    std::vector<StationLoad> loads;

    bool Kavra() const { return model == "Kavra"; }
    int RingSize() const { return Kavra() ? 208 : 3442; }
    std::string Describe() const {
        std::string s = model + ", interval code " + std::to_string(intervalCode) + ", " +
                        std::to_string(stored) + " records, first read at " + start +
                        firstGarble.Describe() + ":";
        for (const auto& l : loads) {
            s += " +" + std::to_string(l.advance) + "m";
            if (l.intervalCode) s += " interval " + std::to_string(l.intervalCode);
            if (l.stepMinutes)
                s += " (step " + std::to_string(l.stepMinutes) + " after " +
                     std::to_string(l.stepAfter) + ")";
            s += l.garble.Describe();
            if (l.read == Read::Incremental) s += " read";
            if (l.read == Read::Complete) s += " complete-read";
        }
        return s;
    }
};

// What a history left: the rows the table must hold, and the faults found (empty: none).
struct HistoryOutcome {
    std::vector<std::string> expected;
    std::string faults;
    size_t reads = 0;
    std::vector<std::string> boxes;  // the texts of the message boxes the program showed
    std::string updateLog;           // Data/UpdtMsgs.log at the end
};

class HistoryPlayer {
  public:
    explicit HistoryPlayer(const StationHistory& h) : h_(h) {}

    HistoryOutcome Play() {
        BoxRecorder boxes;
        now_ = CivilMinutes(h_.start);
        interval_ = IntervalCodeMinutes(h_.intervalCode);
        Scenario(now_, 0, 0, h_.firstGarble);
        Load(h_.firstRead, h_.firstGarble);
        for (size_t k = 0; k < h_.loads.size(); ++k) {
            const StationLoad& l = h_.loads[k];
            if (!out_.faults.empty()) break;
            if (l.intervalCode) {
                SetInterval(l.intervalCode);
                interval_ = IntervalCodeMinutes(l.intervalCode);
            }
            const long long end = now_ + l.advance;
            // The emulator counts a record stamped at the step's moment or later as made after
            // the step: the step comes after the newest record.
            long long stepAt = now_ + l.stepAfter;
            if (!recorded_.empty())
                stepAt = std::max(stepAt, CivilMinutes(TimeOf(recorded_.back().row)) + 1);
            // The next start's step of a year, when it comes within its first few records.
            const StationLoad* next = k + 1 < h_.loads.size() ? &h_.loads[k + 1] : nullptr;
            const long long nextYearStep =
                next && std::llabs(next->stepMinutes) >= 360 * 1440 ? next->stepAfter : -1;
            const GarbleFault garble = Resolve(l.garble, end, stepAt, l.stepMinutes, nextYearStep);
            Scenario(end, l.stepMinutes ? stepAt : 0, l.stepMinutes, garble);
            now_ = end + l.stepMinutes;
            Load(l.read, garble);
            MakeUndecodable(l.undecodable);
        }
        if (out_.faults.empty()) Compare();
        for (const auto& b : boxes.Boxes) out_.boxes.push_back(b.text);
        out_.updateLog = ReadAll(dir_ / "Data/UpdtMsgs.log");
        return out_;
    }

    fs::path Table() const { return dir_ / TableOf({h_.model.c_str(), 0, 0, ""}); }
    ProgramDir& Dir() { return dir_; }

  private:
    // The stamps of the records a start picks: the station records one interval after its
    // last record, up to the start's end on the clock as it runs on, and stamps by the step.
    GarbleFault Resolve(GarbleFault g, long long end, long long stepAt, long long step,
                        long long nextYearStep) const {
        if (g.pick == GarbleFault::Pick::None || recorded_.empty() || interval_ <= 0) return g;
        std::vector<long long> stamps;
        size_t afterStep = 0;
        const long long last = CivilMinutes(TimeOf(recorded_.back().row));
        for (long long t = last + interval_; t <= end; t += interval_) {
            const bool stepped = step != 0 && t >= stepAt;
            if (stepped && afterStep == 0) afterStep = stamps.size() + 1;
            stamps.push_back(stepped ? t + step : t);
        }
        if (stamps.empty()) return g;
        size_t first = 0;
        switch (g.pick) {
            case GarbleFault::Pick::FirstNew:
            case GarbleFault::Pick::None:
                break;
            case GarbleFault::Pick::AfterStep:
                first = afterStep ? afterStep - 1 : 0;
                break;
            case GarbleFault::Pick::Somewhere:
                first = static_cast<size_t>(g.where * static_cast<double>(stamps.size() - 1));
                break;
            case GarbleFault::Pick::LastNew:
                first = stamps.size() - std::min<size_t>(stamps.size(), g.count);
                break;
        }
        // A weekday garbled next to a step of the clock by a year can put the record exactly
        // where the run on the other side of the step goes on: no ring tells that apart from a
        // step a record or two later or earlier. Such a record is garbled further from it.
        if (g.weekday && afterStep != 0 && std::llabs(step) >= 360 * 1440) {
            const size_t s = afterStep - 1, c = static_cast<size_t>(g.count);
            if (first + c + 4 > s && first < s + 4) first = s + 4;
        }
        // The same with the step of a year the next start makes within its first records: the
        // garbled records are the last of this start, and lie where the run after that step
        // would begin had it come a record or two earlier.
        // A start too short for a place four records from both steps garbles none.
        if (g.weekday && nextYearStep >= 0) {
            const size_t c = static_cast<size_t>(g.count);
            const size_t room = stamps.size() + static_cast<size_t>(nextYearStep / interval_);
            if (first + c + 4 > room) first = room >= c + 4 ? room - c - 4 : 0;
            const size_t s = afterStep - 1;
            if (afterStep != 0 && std::llabs(step) >= 360 * 1440 && first + c + 4 > s &&
                first < s + 4)
                first = stamps.size();
        }
        // The emulator garbles every record made at a picked stamp: after a step back a stamp
        // may come twice (or again among the ring's records), and two records garbled alike
        // would vouch for each other, which no station's bit errors do. Such a pick moves on.
        const auto repeated = [&](long long stamp) {
            if (std::count(stamps.begin(), stamps.end(), stamp) > 1) return true;
            const std::string text = CivilText(stamp);
            const size_t held = std::min(recorded_.size(), static_cast<size_t>(h_.RingSize()));
            for (size_t k = recorded_.size() - held; k < recorded_.size(); ++k)
                if (TimeOf(recorded_[k].row) == text) return true;
            return false;
        };
        const auto anyRepeated = [&](size_t from) {
            for (size_t k = from; k < stamps.size() && k < from + static_cast<size_t>(g.count); ++k)
                if (repeated(stamps[k])) return true;
            return false;
        };
        while (first < stamps.size() && anyRepeated(first)) ++first;
        // Nor within four records of a record garbled at an earlier start: a history holds one
        // or two garbled records, now and then two in a row, not a cluster of them garbled
        // alike, which would vouch for each other.
        for (size_t j = recorded_.size(); j-- > 0 && recorded_.size() - j < 5;)
            if (recorded_[j].garbled) first = std::max(first, 5 - (recorded_.size() - j));
        for (size_t k = first; k < stamps.size() && k < first + static_cast<size_t>(g.count); ++k)
            g.at.push_back(stamps[k]);
        g.pick = GarbleFault::Pick::None;
        return g;
    }

    // One record the station made: its truth row (at the time it was recorded), and whether
    // its date bytes are garbled, and by how many minutes.
    struct Made {
        std::string row;
        bool garbled = false;
        long long shift = 0;
        bool adjustment = false;  // garbled by at most two of the intervals it was made at
    };
    Made Garbled(const std::string& row, const GarbleFault& g) const {
        const bool near = !g.weekday && g.shift != 0 && std::llabs(g.shift) <= 2 * interval_;
        return {row, true, g.shift, near};
    }
    void NoteAdjustment(size_t k) {
        if (recorded_[k].adjustment &&
            std::find(adjustments_.begin(), adjustments_.end(), k) == adjustments_.end())
            adjustments_.push_back(k);
    }

    void Scenario(long long clock, long long stepAt, long long stepMinutes, const GarbleFault& g) {
        std::string ini = "[Station]\nModel=" + h_.model +
                          "\nSeed=7\nStoredRecords=" + std::to_string(h_.stored) +
                          "\nIntervalCode=" + std::to_string(h_.intervalCode) +
                          "\nStartTime=" + CivilText(clock) + "\nClock=fixed\nSpeed=0\n[Faults]\n";
        if (stepMinutes != 0)
            ini += "ClockStepAt=" + CivilText(stepAt) +
                   "\nClockStepMinutes=" + std::to_string(stepMinutes) + "\n";
        if (g.Any()) {
            std::string at, slots;
            for (long long a : g.at) at += (at.empty() ? "" : ",") + CivilText(a);
            for (int slot : g.slots) slots += (slots.empty() ? "" : ",") + std::to_string(slot);
            if (!at.empty()) ini += "GarbleAt=" + at + "\n";
            if (!slots.empty()) ini += "GarbleSlots=" + slots + "\n";
            if (g.age >= 0) ini += "GarbleAge=" + std::to_string(g.age) + "\n";
            if (g.weekday)
                ini += "GarbleShift=weekday\n";
            else if (g.shift != 0)
                ini += "GarbleShift=" + std::to_string(g.shift) + "\n";
        }
        ini += "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
        WriteAll(dir_ / "StationEmulator.ini", ini);
    }

    // Spoils the date of records the ring holds, as a memory fault would: the station keeps
    // them, and a reader must leave them out.
    void MakeUndecodable(const std::vector<long long>& stamps) {
        if (stamps.empty()) return;
        std::string memory = ReadAll(dir_ / "StationEmulator.mem");
        for (const long long stamp : stamps)
            for (const auto& [slot, k] : slotMade_) {
                const size_t at = 257 + 38 * static_cast<size_t>(slot);
                if (TimeOf(recorded_[k].row) != CivilText(stamp) || at + 38 > memory.size())
                    continue;
                memory[at + 1] = static_cast<char>(0xFF);
                recorded_[k].garbled = true;
                recorded_[k].shift = 0;
                recorded_[k].adjustment = false;
            }
        WriteAll(dir_ / "StationEmulator.mem", memory);
        memory_ = memory;
    }

    // The station's own interval setting, as its buttons change it.
    void SetInterval(int code) {
        std::string memory = ReadAll(dir_ / "StationEmulator.mem");
        if (memory.size() < 0x100) return;
        memory[0xFE] = static_cast<char>((memory[0xFE] & 0xF0) | code);
        WriteAll(dir_ / "StationEmulator.mem", memory);
    }

    // One start of the emulator (with the program's read, or only opened), then the records it
    // made on the way: the truth file's newest rows since the last start.
    void Load(Read read, const GarbleFault& garble) {
        const std::string library = dir_.NewLibraryCopy();
        if (read == Read::None) {
            UsbLibrary usb;
            if (!LoadUsbLibrary(library, usb) || !usb.USBOpen) {
                out_.faults += "the emulator does not load\n";
                return;
            }
            if (void* handle = usb.USBOpen(0, 0x1130, 0x6801, 0x800, 0x800, 0))
                usb.USBClose(handle, 0);
        } else {
            if (read == Read::Complete) fs::remove(dir_ / MirrorName());
            ProgramRun run(dir_, library, h_.Kavra());
            if (!run.ok) out_.faults += "the program does not load the emulator\n";
        }
        TakeNewRecords(garble);
        if (read != Read::None) ApplyRule();
    }

    std::string MirrorName() const {
        return h_.Kavra() ? "Mirror/KavraOrg.mem" : "Mirror/Mirror.mem";
    }

    // The rows of the slots whose bytes the station wrote since the last start; a start that
    // made a ring's worth or more rewrote every slot. A slot whose record keeps its time but
    // whose date bytes went bad holds no new record: the record it held is garbled now.
    void TakeNewRecords(const GarbleFault& garble) {
        const std::string memory = ReadAll(dir_ / "StationEmulator.mem");
        for (const auto& row : TruthRows(dir_ / "StationEmulator.csv")) {
            const int slot = std::stoi(row.substr(0, row.find(',')));
            const size_t at = 257 + 38 * static_cast<size_t>(slot);
            if (at + 38 > memory.size()) {
                out_.faults += "the truth file names a slot outside the memory\n";
                return;
            }
            if (memory_.size() >= at + 38 && memory_.compare(at, 38, memory, at, 38) == 0) continue;
            const bool garbled = row.size() > 2 && row.compare(row.size() - 2, 2, ",1") == 0;
            const auto held = slotMade_.find(slot);
            if (held != slotMade_.end() && TimeOf(recorded_[held->second].row) == TimeOf(row) &&
                memory_.compare(at + 4, 34, memory, at + 4, 34) == 0) {
                Made& m = recorded_[held->second];
                if (garbled && !m.garbled) m = Garbled(m.row, garble);
                NoteAdjustment(held->second);
                continue;
            }
            slotMade_[slot] = recorded_.size();
            recorded_.push_back(garbled ? Garbled(row, garble) : Made{row});
            NoteAdjustment(recorded_.size() - 1);
        }
        memory_ = memory;
    }

    struct Snapshot {
        std::vector<size_t> made;  // the records the ring held, in recorded_
        long long clock = 0;       // the station's clock at the read
        int interval = 0;
    };

    // The ring at this read, oldest first, kept for the writer's rule (Compare).
    void ApplyRule() {
        ++out_.reads;
        const size_t held = std::min(recorded_.size(), static_cast<size_t>(h_.RingSize()));
        Snapshot snap;
        for (size_t k = recorded_.size() - held; k < recorded_.size(); ++k) snap.made.push_back(k);
        snap.clock = now_;
        snap.interval = interval_;
        snapshots_.push_back(snap);
        out_.expected = Expected(0);
    }

    // What the writer's rule makes of the reads. A garbled record is left out; one garbled by
    // at most two intervals looks like a clock adjustment and may instead count at the time its
    // bytes say (bit k of `taken` picks that reading for the k-th of them); as the newest
    // record, though, it is held against the station's clock.
    // With `edge`, a read leaves out the one or two oldest records of the ring where they lie
    // after the record after them: nothing older in the ring places them, and a garbled pair
    // there looks the same (taken, it would cost every record after it).
    std::vector<std::string> Expected(unsigned taken, bool edge = false) const {
        std::vector<std::string> expected;
        std::string newest;
        for (const Snapshot& snap : snapshots_) {
            std::vector<std::string> ring;
            std::vector<bool> ahead = AheadOfTheClock(snap);
            if (edge) LeaveOutTheOldestEdge(snap, ahead);
            for (size_t pos = 0; pos < snap.made.size(); ++pos) {
                if (ahead[pos]) continue;
                const size_t k = snap.made[pos];
                const Made& m = recorded_[k];
                if (!m.garbled) {
                    ring.push_back(m.row);
                    continue;
                }
                const auto pick = std::find(adjustments_.begin(), adjustments_.end(), k);
                if (pick == adjustments_.end() || !(taken >> (pick - adjustments_.begin()) & 1u))
                    continue;
                const long long at = CivilMinutes(TimeOf(m.row)) + m.shift;
                if (k == snap.made.back() && at > snap.clock + std::max(snap.interval, 60))
                    continue;
                const size_t a = m.row.find(',') + 1, e = m.row.find(',', a);
                ring.push_back(m.row.substr(0, a) + CivilText(at) + m.row.substr(e));
            }
            const auto rows = NewerThanAllBefore(ring, newest);
            expected.insert(expected.end(), rows.begin(), rows.end());
            if (!rows.empty()) newest = TimeOf(rows.back());
        }
        return expected;
    }

    void LeaveOutTheOldestEdge(const Snapshot& snap, std::vector<bool>& out) const {
        const size_t m = snap.made.size();
        const long long tol = std::max(snap.interval, 60);
        for (size_t k = std::min<size_t>(2, m > 0 ? m - 1 : 0); k >= 1; --k) {
            const long long next = CivilMinutes(TimeOf(recorded_[snap.made[k]].row));
            bool after = true;
            for (size_t j = 0; j < k; ++j)
                after = after && CivilMinutes(TimeOf(recorded_[snap.made[j]].row)) > next + tol;
            if (!after) continue;
            for (size_t j = 0; j < k; ++j) out[j] = true;
            return;
        }
    }

    // The table must hold one of the readings.
    void Compare() {
        std::string first;
        for (unsigned reading = 0; reading < (2u << adjustments_.size()); ++reading) {
            const unsigned taken = reading >> 1;
            const std::vector<std::string> expected = Expected(taken, reading & 1u);
            std::string report, faults;
            if (CheckHistory(Table(), ExpectedRows(dir_, expected), 0, &report) != 0)
                faults += report;
            size_t outside = 0;
            bool ascending = false;
            if (OutsideReader(Table(), outside, ascending) &&
                (outside != expected.size() || !ascending))
                faults += "an outside dBase reader reads " + std::to_string(outside) + " records" +
                          (ascending ? "" : ", not ascending") + "\n";
            if (faults.empty()) {
                out_.expected = expected;
                return;
            }
            if (reading == 0) first = faults;
        }
        out_.faults += first;
        if (std::getenv("ZEV_KEEP_TEST_FOLDERS")) KeepForLooking();
    }

    // For a look by hand at a failed history: each read's ring as the station recorded it
    // (garbled records marked with their shift), and the rows the rule expects.
    void KeepForLooking() {
        std::string text;
        for (const Snapshot& snap : snapshots_) {
            text += "read at " + CivilText(snap.clock) + ", interval " +
                    std::to_string(snap.interval) + "\n";
            for (const size_t k : snap.made) {
                const Made& m = recorded_[k];
                text += "  " + TimeOf(m.row);
                if (m.garbled)
                    text += m.shift ? " garbled by " + std::to_string(m.shift) : " garbled weekday";
                text += "\n";
            }
        }
        text += "expected\n";
        for (const auto& row : Expected(0)) text += "  " + TimeOf(row) + "\n";
        WriteAll(dir_ / "history.txt", text);
        out_.faults = "kept in " + dir_.Path() + "\n" + out_.faults;
    }

    // The records a read finds ahead of the station's clock that the records on both sides fit
    // across: made while the clock stood ahead, and set back since (a year ahead, the records
    // are those of a run of garbled weekdays byte for byte). Stored, they would stand ahead of
    // every record the station makes until its clock reaches them; they are left out. Such a
    // run ends where the clock was set back (the record after it lies earlier than it by more
    // than the tolerance) and reaches back over the records after the clock that lie later
    // than the record after it; a run that the record after it fits is a clock set back a
    // little, and kept.
    std::vector<bool> AheadOfTheClock(const Snapshot& snap) const {
        const size_t m = snap.made.size();
        std::vector<bool> ahead(m, false);
        std::vector<long long> at(m);
        for (size_t j = 0; j < m; ++j) at[j] = CivilMinutes(TimeOf(recorded_[snap.made[j]].row));
        for (size_t q = 1; q < m; ++q) {
            const long long after = q + 1 < m && at[q + 1] > at[q]
                                        ? std::min(at[q + 1] - at[q], 1440LL)
                                        : snap.interval;
            const long long tol = std::max(after, 60LL);
            const size_t b = q - 1;
            if (at[b] - at[q] <= tol || at[b] <= snap.clock + tol) continue;
            size_t a = b;
            while (a >= 1 && at[a - 1] > at[q] + tol && at[a - 1] > snap.clock + tol) --a;
            if (a == 0 || at[a - 1] > at[q] + tol) continue;
            const size_t p = a - 1;
            const long long before =
                p >= 1 && at[p] > at[p - 1] ? std::min(at[p] - at[p - 1], 1440LL) : after;
            const long long distance = static_cast<long long>(q - p), gap = at[q] - at[p];
            if (gap < distance * std::min(after, before) - tol ||
                gap > distance * std::max(after, before) + tol)
                continue;
            for (size_t j = a; j <= b; ++j) ahead[j] = true;
        }
        return ahead;
    }

    const StationHistory& h_;
    ProgramDir dir_;
    long long now_ = 0;
    std::string memory_;  // the station's memory after the last start
    std::vector<Made> recorded_;
    std::map<int, size_t> slotMade_;   // the record each slot holds, in recorded_
    std::vector<Snapshot> snapshots_;  // the ring at each read
    std::vector<size_t> adjustments_;  // records garbled by at most two intervals
    int interval_ = 0;                 // the station's record interval now, in minutes
    std::string newest_;
    HistoryOutcome out_;
};

}  // namespace roadtest
