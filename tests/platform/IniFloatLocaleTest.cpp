// Floating-point values in ini files: the separator asked for, never the C library's.
#include <gtest/gtest.h>

#include <memory>

#include "TempFolder.h"
#include "platform/IniFile.h"
#include "support/GermanCLocale.h"

namespace {

// Each value is written with one separator and read back with the same one, so the text in the
// file and the parsed number are both checked.
TEST(IniFloat, WrittenWithTheAskedSeparatorUnderEitherCLocale) {
    for (bool germanC : {false, true}) {
        TempFolder dir;
        // Held by pointer because only the second round may change the C library's locale; the
        // object ends with that round.
        std::unique_ptr<GermanCLocale> german;
        if (germanC) {
            german = std::make_unique<GermanCLocale>();
            ASSERT_TRUE(german->Active()) << "de_DE.UTF-8 is missing: run scripts/install-deps";
        }
        TIniFile ini(dir.File("f.ini"));
        ASSERT_TRUE(ini.WriteFloat("S", "Point", 1.5, '.'));
        ASSERT_TRUE(ini.WriteFloat("S", "Comma", -5.25, ','));
        ASSERT_TRUE(ini.WriteFloat("S", "Whole", 1013, '.'));
        // The whole file is compared, so 1013 must appear without a separator or trailing zeros.
        EXPECT_EQ(dir.Read("f.ini"), "[S]\r\nPoint=1.5\r\nComma=-5,25\r\nWhole=1013\r\n") << germanC;
        EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Point", 0, '.'), 1.5);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Comma", 0, ','), -5.25);
    }
}

}  // namespace
