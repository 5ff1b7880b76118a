#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/UsbLibrary.h"
#include "platform/Wait.h"
#include "support/GermanCLocale.h"

namespace {

TEST(MessageBox, AnswererSeesEveryBoxAndChoosesTheButton) {
    std::vector<MessageBoxRequest> seen;
    SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        seen.push_back(r);
        return MsgResult::No;
    });
    EXPECT_EQ(ShowMessageBox("Text", "Titel", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
    ShowMessageBox("Ersetzen?", "", MsgIcon::Warning, MsgButtons::YesNoCancel, MsgResult::No);
    SetMessageBoxAnswerer({});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].defaultButton, MsgResult::No);
    EXPECT_EQ(seen[0].text, "Text");
    EXPECT_EQ(seen[0].caption, "Titel");
    EXPECT_EQ(seen[0].icon, MsgIcon::Question);
    EXPECT_EQ(seen[0].buttons, MsgButtons::YesNo);
    // Without a display and an answerer the default button answers at once, and says so.
    std::ostringstream printed;
    std::streambuf* const before = std::cerr.rdbuf(printed.rdbuf());
    EXPECT_EQ(ShowMessageBox("x", "", MsgIcon::None, MsgButtons::YesNoCancel), MsgResult::Yes);
    EXPECT_EQ(ShowMessageBox("y", "", MsgIcon::None, MsgButtons::OkCancel), MsgResult::Ok);
    std::cerr.rdbuf(before);
    EXPECT_EQ(printed.str(),
              "[message] x\n  -> answered \"Yes\" (no display)\n"
              "[message] y\n  -> answered \"OK\" (no display)\n");
}

// A fixture that installs its answerer gets the one before it back, and so can put it back:
// a recorder inside another one does not leave the boxes unanswered when it ends.
TEST(MessageBox, InstallingAnAnswererHandsBackTheOneBefore) {
    std::vector<std::string> outer, inner;
    SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        outer.push_back(r.text);
        return MsgResult::Ok;
    });
    MessageBoxAnswerer before = SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        inner.push_back(r.text);
        return MsgResult::Cancel;
    });
    EXPECT_EQ(ShowMessageBox("inner", "", MsgIcon::None, MsgButtons::OkCancel), MsgResult::Cancel);
    ASSERT_TRUE(before);
    SetMessageBoxAnswerer(std::move(before));
    EXPECT_EQ(ShowMessageBox("outer", "", MsgIcon::None, MsgButtons::OkCancel), MsgResult::Ok);
    EXPECT_FALSE(SetMessageBoxAnswerer({}) == nullptr);
    EXPECT_EQ(inner, std::vector<std::string>{"inner"});
    EXPECT_EQ(outer, std::vector<std::string>{"outer"});
    EXPECT_TRUE(SetMessageBoxAnswerer({}) == nullptr);
}

TEST(Wait, SleepIsScaledByTheEnvironment) {
    setenv("ZEV_TIME_SCALE", "0", 1);
    EXPECT_DOUBLE_EQ(TimeScale(), 0.0);
    // A pause that was not scaled cannot end before its full time, however busy the machine,
    // and a pause cannot end before its scaled time: both bounds hold on any machine.
    auto start = std::chrono::steady_clock::now();
    PlatformSleep(2000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    setenv("ZEV_TIME_SCALE", "0.01", 1);
    start = std::chrono::steady_clock::now();
    PlatformSleep(3000);
    const auto slept = std::chrono::steady_clock::now() - start;
    EXPECT_GE(slept, std::chrono::milliseconds(30));
    EXPECT_LT(slept, std::chrono::milliseconds(3000));  // 30 ms, not the full 3 s
    // Values that are no usable factor fall back to real time.
    for (const char* bad : {"junk", "", "-2", "nan", "inf"}) {
        setenv("ZEV_TIME_SCALE", bad, 1);
        EXPECT_DOUBLE_EQ(TimeScale(), 1.0) << bad;
    }
    // A point whatever the C library's locale says (German reads "0.05" as 0 otherwise).
    {
        GermanCLocale german;
        ASSERT_TRUE(german.Active()) << "de_DE.UTF-8 is missing: run scripts/install-deps";
        setenv("ZEV_TIME_SCALE", "0.05", 1);
        EXPECT_DOUBLE_EQ(TimeScale(), 0.05);
    }
    setenv("ZEV_TIME_SCALE", "0", 1);
}

// The protocol asks for events at every step; they are served when a pause really sleeps or
// when 50 ms have passed since the last time, not at every step of a read at pause 0.
TEST(Wait, EventsAreServedWhenDueOrWhileAPauseSleeps) {
    int argc = 1;
    char name[] = "test_platform";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    setenv("ZEV_TIME_SCALE", "0", 1);
    int served = 0;
    const auto post = [&] { QTimer::singleShot(0, &app, [&] { ++served; }); };
    // The sleeps let more than the 50 ms pass: that much has passed at least, on any machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    post();
    const auto servedAt = std::chrono::steady_clock::now();
    ProcessMessages();
    EXPECT_EQ(served, 1);  // due: nothing was served for 60 ms
    post();
    ProcessMessages();
    PlatformSleep(25);
    // Just served, and a pause of 0 does not sleep. Whether the 50 ms have passed since is up
    // to the machine: only a run that was quicker than that can say the events waited.
    if (std::chrono::steady_clock::now() - servedAt < std::chrono::milliseconds(50)) {
        EXPECT_EQ(served, 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    PlatformSleep(25);
    EXPECT_EQ(served, 2);  // due again
    post();
    setenv("ZEV_TIME_SCALE", "0.01", 1);
    // A pause of 500 ms that really sleeps serves the events at its start: however long the
    // machine keeps this thread waiting, it has the room to.
    PlatformSleep(50000);
    EXPECT_EQ(served, 3);
    setenv("ZEV_TIME_SCALE", "0", 1);
}

TEST(UsbLibrary, MissingFileGivesAnEmptyRecord) {
    UsbLibrary lib;
    lib.USBOpen = reinterpret_cast<USBOpenFn>(1);
    EXPECT_FALSE(LoadUsbLibrary("/nonexistent/USB.DLL", lib));
    EXPECT_EQ(lib.module, nullptr);
    EXPECT_EQ(lib.USBOpen, nullptr);
}

TEST(LanguageSelect, FlagChoosesTheText) {
    const std::string english = "Error";
    const std::string notLoaded;
    GermanTexts = true;
    EXPECT_EQ(SelectLanguageText(english, "Fehler"), "Fehler");
    EXPECT_EQ(SelectLanguageText(notLoaded, "Fehler"), "Fehler");  // even when nothing loaded
    GermanTexts = false;
    EXPECT_EQ(SelectLanguageText(english, "Fehler"), "Error");
    EXPECT_EQ(SelectLanguageText(notLoaded, "Fehler"), "");  // English shows what was loaded
    GermanTexts = true;
}

}  // namespace
