#pragma once
// The one application the chart tests draw with, made by the first test that needs it.
#include <QApplication>

inline void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_chart";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the test program ends
}
