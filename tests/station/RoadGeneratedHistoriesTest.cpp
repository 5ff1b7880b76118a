// Station histories generated from seeds, each played through the emulator and the program's
// read road: the table must hold exactly what the history writer's rule makes of the records
// the station made, values included, and read whole in an outside dBase reader. A fixed list
// of seeds runs here; ZEV_HISTORY_SEEDS=first-last runs those instead (ZEV_HISTORY_JOBS at a
// time), for a long run by hand.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "StationHistoryGenerator.h"

using namespace roadtest;

namespace {

struct SeedResult {
    unsigned seed;
    bool exact;
    std::string report;
};

// Each history in a child process of its own: every start of the station loads a fresh copy of
// the emulator, which stays loaded until the process ends.
struct Child {
    unsigned seed;
    pid_t pid;
    int pipe;
};

enum class Kind { Plain, Garbled, ChangesNextToSteps };

Child StartHistory(unsigned seed, Kind kind) {
    int fds[2];
    if (::pipe(fds) != 0) return {seed, -1, -1};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const StationHistory h = kind == Kind::Garbled
                                     ? GenerateGarbledHistory(seed)
                                     : GenerateHistory(seed, kind == Kind::ChangesNextToSteps);
        HistoryOutcome out;
        try {
            // The program folder goes with the player, before the child ends without the
            // destructors of static objects.
            HistoryPlayer player(h);
            out = player.Play();
        } catch (const std::exception& e) {
            // Never back into the test runner: it would run the rest of the suite twice.
            out.faults = std::string("exception: ") + e.what() + "\n";
        }
        std::string text = h.Describe() + "\n" + out.faults;
        for (size_t done = 0; done < text.size();) {
            const ssize_t w = ::write(fds[1], text.data() + done, text.size() - done);
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
        ::_exit(out.faults.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    return {seed, pid, fds[0]};
}

SeedResult FinishHistory(const Child& c) {
    std::string text;
    char buf[4096];
    ssize_t r;
    while ((r = ::read(c.pipe, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(r));
    ::close(c.pipe);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    const bool exact = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!WIFEXITED(status)) text += "\nthe history's process ended abnormally";
    return {c.seed, exact, text};
}

std::vector<SeedResult> RunHistories(const std::vector<unsigned>& seeds, size_t jobs, Kind kind) {
    std::vector<SeedResult> results;
    std::vector<Child> running;
    size_t next = 0;
    while (next < seeds.size() || !running.empty()) {
        while (next < seeds.size() && running.size() < jobs)
            running.push_back(StartHistory(seeds[next++], kind));
        // The oldest child first: results come in seed order.
        results.push_back(FinishHistory(running.front()));
        running.erase(running.begin());
    }
    return results;
}

// Seeds once failed by hand, kept in the suite.
const std::vector<unsigned> kPlainSeeds = {12782, 12891, 22572};
const std::vector<unsigned> kChangesNextToStepsSeeds = {310,  335,  535,  542,  672,  790,  821,
                                                        1047, 1367, 1447, 1457, 3032, 3552, 4183};
const std::vector<unsigned> kGarbledSeeds = {1119,  12660, 12749, 12782, 12891, 13200, 13309,
                                             13800, 13849, 22049, 22572, 22988, 24390, 24759,
                                             26186, 27021, 27587, 30425, 32152, 38484, 39531};

std::vector<unsigned> SeedsToRun(const std::vector<unsigned>& kept) {
    std::vector<unsigned> seeds;
    unsigned first = 0, last = 0;
    if (const char* range = std::getenv("ZEV_HISTORY_SEEDS");
        range && std::sscanf(range, "%u-%u", &first, &last) == 2 && first <= last) {
        for (unsigned s = first; s <= last; ++s) seeds.push_back(s);
        return seeds;
    }
    for (unsigned s = 1; s <= 120; ++s) seeds.push_back(s);
    seeds.insert(seeds.end(), kept.begin(), kept.end());
    return seeds;
}

void RunSeeds(Kind kind, const char* what) {
    const std::vector<unsigned> seeds =
        SeedsToRun(kind == Kind::Garbled              ? kGarbledSeeds
                   : kind == Kind::ChangesNextToSteps ? kChangesNextToStepsSeeds
                                                      : kPlainSeeds);
    size_t jobs = 4;
    if (const char* j = std::getenv("ZEV_HISTORY_JOBS")) jobs = std::max(1, std::atoi(j));
    const std::vector<SeedResult> results = RunHistories(seeds, jobs, kind);
    size_t exact = 0;
    std::string failed;
    for (const SeedResult& r : results) {
        if (r.exact) {
            ++exact;
            continue;
        }
        failed += " " + std::to_string(r.seed);
        ADD_FAILURE() << "seed " << r.seed << ": " << r.report.substr(0, 3000);
    }
    std::printf("[figures] %s: %zu of %zu exact%s%s\n", what, exact, results.size(),
                failed.empty() ? "" : "; failed seeds:", failed.c_str());
}

}  // namespace

TEST(RoadGeneratedHistories, TableHoldsWhatTheWriterRuleMakesOfEveryHistory) {
    RunSeeds(Kind::Plain, "generated histories");
}

// The same histories with one or two garbled records each: those are left out (or, garbled by
// at most two intervals, taken as a clock adjustment), and nothing else is lost.
TEST(RoadGeneratedHistories, GarbledRecordsCostNoOtherRecord) {
    RunSeeds(Kind::Garbled, "generated histories with garbled records");
}

// Histories whose interval is changed at any moment, also a record or two before or after a
// step of the clock: every record is placed by the spacing it was recorded in.
TEST(RoadGeneratedHistories, IntervalChangedNextToAStepCostsNoRecord) {
    RunSeeds(Kind::ChangesNextToSteps, "generated histories with interval changes next to steps");
}
