#pragma once
// The one application a test program draws with, made by the first test that needs it; it lives
// until the test program ends, as a program's own application does.
#include <QApplication>

inline void EnsureTestApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "zev_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
