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
    const auto total = static_cast<qint64>(scaled + 0.5);
    if (QCoreApplication::instance() == nullptr) {
        if (total > 0) std::this_thread::sleep_for(std::chrono::milliseconds(total));
        return;
    }
    // The GUI thread keeps serving its events while the protocol waits.
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents();
    while (clock.elapsed() < total) {
        const qint64 left = total - clock.elapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(left));
        const qint64 nap = std::min<qint64>(5, total - clock.elapsed());
        if (nap > 0) std::this_thread::sleep_for(std::chrono::milliseconds(nap));
    }
}

void MessageBeep(unsigned type) {
    (void)type;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}
