/*
 * Tests starting programs, opening help and loading the USB library, mostly along the paths where
 * a file is missing or unusable. Failures come back as false, with a message box for help and a
 * reason text for the library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/UsbLibrary.h"
#include "platform/TempFolder.h"

namespace {

TEST(Shell, StartsAProgramWithAnArgumentListOnly) {
    // The program ignores its arguments, so the result tells only that it was started.
    EXPECT_TRUE(ShellStart("/bin/true", {"a b; rm -rf /", "$(x)"}));
    EXPECT_FALSE(ShellStart("/nonexistent/Devcon.exe", {"disable"}));
    EXPECT_FALSE(ShellStart("", {}));
}

TEST(Help, MissingHelpFileIsReported) {
    std::vector<std::string> texts;
    SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
        texts.push_back(r.text);
        return MsgResult::Ok;
    });
    EXPECT_FALSE(OpenHelp("/nonexistent/HELP/ZEV_VELTO_D.HLP", HelpCommand::Index));
    // Removed before the ASSERT, which may leave the test early: the answerer refers to the local
    // texts.
    SetMessageBoxAnswerer({});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("/nonexistent/HELP/ZEV_VELTO_D.HLP"), std::string::npos);
}

TEST(UsbLibrary, EntryPointsAreBoundByNameAndMissingOnesStayNull) {
    UsbLibrary lib;
    // A library that loads but exports none of the seven names.
    ASSERT_TRUE(LoadUsbLibrary("libm.so.6", lib));
    // A successful load says nothing about the entry points, so each pointer needs its own check
    // before a call.
    EXPECT_NE(lib.module, nullptr);
    EXPECT_EQ(lib.USBOpen, nullptr);
    EXPECT_EQ(lib.USBRead, nullptr);
    EXPECT_EQ(lib.USBClose, nullptr);
}

// A file of that name that is no library is told from a missing one, with the loader's reason.
TEST(UsbLibrary, PresentButUnloadableFileGivesTheLoadersReason) {
    TempFolder dir;
    UsbLibrary lib;
    EXPECT_FALSE(LoadUsbLibrary(dir.Path() + "USB.DLL", lib));
    EXPECT_FALSE(lib.present);
    EXPECT_EQ(lib.loadError, "");
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before the load.
    std::ofstream(dir.Path() + "USB.DLL") << "MZ not an ELF object";
    EXPECT_FALSE(LoadUsbLibrary(dir.Path() + "USB.DLL", lib));
    EXPECT_EQ(lib.module, nullptr);
    EXPECT_TRUE(lib.present);
    EXPECT_NE(lib.loadError.find("USB.DLL"), std::string::npos) << lib.loadError;
}

}  // namespace
