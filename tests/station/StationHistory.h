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
struct StationLoad {
    long long advance = 0;
    long long stepAfter = 0;
    long long stepMinutes = 0;
    Read read = Read::None;
    int intervalCode = 0;
};

struct StationHistory {
    std::string model = "Kavra";
    int intervalCode = 1;
    int stored = 0;     // records in the ring before the first start
    std::string start;  // the station's clock at the first start, where the program reads
    Read firstRead = Read::Complete;
    std::vector<StationLoad> loads;

    bool Kavra() const { return model == "Kavra"; }
    int RingSize() const { return Kavra() ? 208 : 3442; }
    std::string Describe() const {
        std::string s = model + ", interval code " + std::to_string(intervalCode) + ", " +
                        std::to_string(stored) + " records, first read at " + start + ":";
        for (const auto& l : loads) {
            s += " +" + std::to_string(l.advance) + "m";
            if (l.intervalCode) s += " interval " + std::to_string(l.intervalCode);
            if (l.stepMinutes)
                s += " (step " + std::to_string(l.stepMinutes) + " after " +
                     std::to_string(l.stepAfter) + ")";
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
        Scenario(now_, 0, 0);
        Load(h_.firstRead);
        for (const StationLoad& l : h_.loads) {
            if (!out_.faults.empty()) break;
            if (l.intervalCode) SetInterval(l.intervalCode);
            const long long end = now_ + l.advance;
            // The emulator counts a record stamped at the step's moment or later as made after
            // the step: the step comes after the newest record.
            long long stepAt = now_ + l.stepAfter;
            if (!recorded_.empty())
                stepAt = std::max(stepAt, CivilMinutes(TimeOf(recorded_.back())) + 1);
            Scenario(end, l.stepMinutes ? stepAt : 0, l.stepMinutes);
            now_ = end + l.stepMinutes;
            Load(l.read);
        }
        if (out_.faults.empty()) Compare();
        for (const auto& b : boxes.Boxes) out_.boxes.push_back(b.text);
        out_.updateLog = ReadAll(dir_ / "Data/UpdtMsgs.log");
        return out_;
    }

    fs::path Table() const { return dir_ / TableOf({h_.model.c_str(), 0, 0, ""}); }
    ProgramDir& Dir() { return dir_; }
    const std::vector<std::string>& Recorded() const { return recorded_; }

  private:
    void Scenario(long long clock, long long stepAt, long long stepMinutes) {
        std::string ini = "[Station]\nModel=" + h_.model +
                          "\nSeed=7\nStoredRecords=" + std::to_string(h_.stored) +
                          "\nIntervalCode=" + std::to_string(h_.intervalCode) +
                          "\nStartTime=" + CivilText(clock) + "\nClock=fixed\nSpeed=0\n[Faults]\n";
        if (stepMinutes != 0)
            ini += "ClockStepAt=" + CivilText(stepAt) +
                   "\nClockStepMinutes=" + std::to_string(stepMinutes) + "\n";
        ini += "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
        WriteAll(dir_ / "StationEmulator.ini", ini);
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
    void Load(Read read) {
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
        TakeNewRecords();
        if (read != Read::None) ApplyRule();
    }

    std::string MirrorName() const {
        return h_.Kavra() ? "Mirror/KavraOrg.mem" : "Mirror/Mirror.mem";
    }

    // The rows of the slots whose bytes the station wrote since the last start; a start that
    // made a ring's worth or more rewrote every slot.
    void TakeNewRecords() {
        const std::string memory = ReadAll(dir_ / "StationEmulator.mem");
        for (const auto& row : TruthRows(dir_ / "StationEmulator.csv")) {
            const size_t at = 257 + 38 * std::stoul(row.substr(0, row.find(',')));
            if (at + 38 > memory.size()) {
                out_.faults += "the truth file names a slot outside the memory\n";
                return;
            }
            if (memory_.size() < at + 38 || memory_.compare(at, 38, memory, at, 38) != 0)
                recorded_.push_back(row);
        }
        memory_ = memory;
    }

    // The ring at this read, oldest first, through the writer's rule.
    void ApplyRule() {
        ++out_.reads;
        const size_t held = std::min(recorded_.size(), static_cast<size_t>(h_.RingSize()));
        const std::vector<std::string> ring(recorded_.end() - static_cast<long>(held),
                                            recorded_.end());
        const auto taken = NewerThanAllBefore(ring, newest_);
        out_.expected.insert(out_.expected.end(), taken.begin(), taken.end());
        if (!taken.empty()) newest_ = TimeOf(taken.back());
    }

    void Compare() {
        std::string report;
        if (CheckHistory(Table(), ExpectedRows(dir_, out_.expected), 0, &report) != 0)
            out_.faults += report;
        size_t outside = 0;
        bool ascending = false;
        if (OutsideReader(Table(), outside, ascending) &&
            (outside != out_.expected.size() || !ascending))
            out_.faults += "an outside dBase reader reads " + std::to_string(outside) + " records" +
                           (ascending ? "" : ", not ascending") + "\n";
    }

    const StationHistory& h_;
    ProgramDir dir_;
    long long now_ = 0;
    std::string memory_;  // the station's memory after the last start
    std::vector<std::string> recorded_;
    std::string newest_;
    HistoryOutcome out_;
};

}  // namespace roadtest
