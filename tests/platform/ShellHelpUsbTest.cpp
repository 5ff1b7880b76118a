#include <gtest/gtest.h>

#include <vector>

#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/UsbLibrary.h"

namespace {

TEST(Shell, StartsAProgramWithAnArgumentListOnly) {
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
    SetMessageBoxAnswerer({});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("/nonexistent/HELP/ZEV_VELTO_D.HLP"), std::string::npos);
}

TEST(UsbLibrary, EntryPointsAreBoundByNameAndMissingOnesStayNull) {
    UsbLibrary lib;
    // A library that loads but exports none of the seven names.
    ASSERT_TRUE(LoadUsbLibrary("libm.so.6", lib));
    EXPECT_NE(lib.module, nullptr);
    EXPECT_EQ(lib.USBOpen, nullptr);
    EXPECT_EQ(lib.USBRead, nullptr);
    EXPECT_EQ(lib.USBClose, nullptr);
}

}  // namespace
