#pragma once
// Serves the application's events until what a test waits for has happened: a state of the
// window, a file, a record. The deadline only ends a hang; it is far above what the slowest run
// needs (a sanitizer build on a busy machine is ten times slower than a plain one), so that no
// test depends on how fast the machine is.
#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <functional>
#include <thread>

inline constexpr double kHangSeconds = 300;

inline bool RunEventsUntil(const std::function<bool()>& done, double seconds = kHangSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}
