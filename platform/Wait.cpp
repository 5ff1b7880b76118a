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

void ProcessMessages() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

void PlatformSleep(int milliseconds) {
    const double scaled = milliseconds > 0 ? milliseconds * TimeScale() : 0.0;
    const auto totalNs = static_cast<qint64>(scaled * 1e6 + 0.5);
    if (QCoreApplication::instance() == nullptr) {
        if (totalNs > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(totalNs));
        return;
    }
    // The protocol's pauses add up to seconds per read: the kernel's default timer slack
    // (50 us per nap) would lengthen every one of them, so this thread asks for exact wake-ups.
    static const bool exactNaps = [] {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        return true;
    }();
    (void)exactNaps;
    // The GUI thread keeps serving its events while the protocol waits; the wait is measured
    // in nanoseconds so that it ends on time, not up to a millisecond late.
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents();
    for (;;) {
        qint64 left = totalNs - clock.nsecsElapsed();
        if (left <= 0) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents,
                                        static_cast<int>(std::max<qint64>(1, left / 1000000)));
        left = totalNs - clock.nsecsElapsed();
        if (left <= 0) break;
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<qint64>(left, 5000000)));
    }
}

void MessageBeep(unsigned type) {
    (void)type;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}
