// The unit items of the program-settings dialog.
#include <gtest/gtest.h>

#include "main/views/UnitChoices.h"

// The tests pin the unit items of each kind, their keys, and the code that results from a combo
// box selection.
TEST(UnitChoices, ItemsAreTheConverterCodesInOrder) {
    EXPECT_EQ(UnitChoices(UnitKind::Altitude).size(), 2u);
    EXPECT_STREQ(UnitChoices(UnitKind::Altitude)[0].German, "m (Meter");
    EXPECT_EQ(UnitChoices(UnitKind::Pressure).size(), 3u);
    EXPECT_EQ(UnitChoices(UnitKind::Temperature).size(), 2u);
    EXPECT_EQ(UnitChoices(UnitKind::Humidity).size(), 1u);
    EXPECT_EQ(UnitChoices(UnitKind::Rain).size(), 3u);
    ASSERT_EQ(UnitChoices(UnitKind::Wind).size(), 6u);
    EXPECT_STREQ(UnitChoices(UnitKind::Wind)[2].German, "kn (Knoten)");
    const auto keys = UnitChoiceKeys();
    ASSERT_EQ(keys.size(), 17u);
    EXPECT_EQ(keys.front(), "msgComboMeter");
    // The keys run kind after kind: 2 altitude, 3 pressure and 2 temperature items come first, so
    // index 7 is the single humidity item.
    EXPECT_EQ(keys[7], "msgComborH");
    EXPECT_EQ(keys.back(), "msgComboBft");
}

TEST(UnitChoices, ATypedOverComboKeepsTheCodeItHad) {
    struct Case {
        int item, count, previous, code;
    } cases[] = {{2, 6, 1, 2}, {-1, 6, 1, 1}, {6, 6, 3, 3}, {0, 1, 0, 0}, {-1, 3, 2, 2}};
    // Item -1 (nothing selected) and item 6 of 6 (past the end) give the previous code.
    for (const Case& c : cases) EXPECT_EQ(UnitCodeOfItem(c.item, c.count, c.previous), c.code);
}
