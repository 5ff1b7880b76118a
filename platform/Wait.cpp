#include "platform/Wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <sys/prctl.h>

#include "platform/NumberText.h"

double TimeScale() {
    const char* env = std::getenv("ZEV_TIME_SCALE");
    if (env == nullptr || *env == '\0') return 1.0;
    // Always with a point: the C library's locale (a decimal comma in German) must not turn
    // "0.05" into 0. A huge factor would turn a pause into an endless or undefined wait.
    double scale = 0;
    if (!TryTextToFloat(env, scale, '.') || !std::isfinite(scale) || scale < 0) return 1.0;
    return std::min(scale, 1000.0);
}

namespace {

// Processing pending events costs far more than a protocol step when a paint is due: the
// protocol asks for it at every step, but it is done only when 50 ms have passed since the
// last time (or while a pause really sleeps), which keeps the window as responsive as the eye
// can tell.
constexpr qint64 kEventIntervalNs = 50'000'000;

QElapsedTimer& LastEvents() {
    static QElapsedTimer last;
    return last;
}

void ProcessEventsNow() {
    QCoreApplication::processEvents();
    LastEvents().start();
}

}  // namespace

void ProcessMessages() {
    if (QCoreApplication::instance() == nullptr) return;
    if (!LastEvents().isValid() || LastEvents().nsecsElapsed() >= kEventIntervalNs)
        ProcessEventsNow();
}

void PlatformSleep(int milliseconds) {
    const double scaled = milliseconds > 0 ? milliseconds * TimeScale() : 0.0;
    const auto totalNs = static_cast<qint64>(scaled * 1e6 + 0.5);
    if (QCoreApplication::instance() == nullptr) {
        if (totalNs > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(totalNs));
        return;
    }
    if (totalNs <= 0) {
        ProcessMessages();
        return;
    }
    // The protocol's pauses add up to seconds per read: the kernel's default timer slack
    // (50 us per nap) would lengthen every one of them, so this thread asks for exact wake-ups.
    static const bool exactNaps = [] {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        return true;
    }();
    (void)exactNaps;
    // The GUI thread serves its events while the protocol really waits: at the start of the
    // pause and every 50 ms within a long one, but only while the pause has room for what
    // serving them cost lately (a paint of the whole window can take milliseconds), so that
    // serving never lengthens the pause. The wait is measured in nanoseconds and its last
    // stretch waited out awake, without giving the processor away: a wake-up from a nap comes
    // up to some hundred microseconds late on a busy machine, and a read makes hundreds of
    // pauses.
    constexpr qint64 kAwakeNs = 400'000;
    constexpr qint64 kRoomNs = 250'000;
    static qint64 recentCostNs = 0;
    QElapsedTimer clock;
    clock.start();
    bool servedHere = false;
    bool mayServe = true;
    for (;;) {
        const qint64 left = totalNs - clock.nsecsElapsed();
        if (left <= 0) break;
        const bool due = mayServe && (!servedHere || LastEvents().nsecsElapsed() >= kEventIntervalNs);
        if (due) {
            if (left > recentCostNs + kRoomNs) {
                QElapsedTimer cost;
                cost.start();
                ProcessEventsNow();
                servedHere = true;
                recentCostNs = std::max(cost.nsecsElapsed(), recentCostNs - recentCostNs / 8);
                continue;
            }
            // No room left in this pause; what is remembered of a slow round fades.
            recentCostNs -= recentCostNs / 8;
            mayServe = false;
        }
        qint64 nap = left - kAwakeNs;
        if (mayServe) nap = std::min(nap, kEventIntervalNs - LastEvents().nsecsElapsed());
        if (nap > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(nap));
    }
}

void MessageBeep(unsigned type) {
    (void)type;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}
