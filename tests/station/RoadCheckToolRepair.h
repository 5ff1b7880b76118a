#pragma once
// The check tool's check and repair of a history table the main program refused, as a user runs
// them: "1. Start", then "2. Reparieren", answering Yes to every question.
#include <gtest/gtest.h>

#include <filesystem>

#include "check/CheckEvents.h"
#include "check/CheckTexts.h"
#include "check/TableCheck.h"
#include "check/TableRepair.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"

namespace roadtest {

// The check finds something, offers the repair, and the repaired table replaces the table with
// no finding left.
// present: the PC's clock while the check tool runs (01.01.2100 unless given: no record of a
// road run is dated after it).
inline void RepairWithCheckTool(const std::filesystem::path& table, double present = 73051.0) {
    const MessageBoxAnswerer before =
        SetMessageBoxAnswerer([](const MessageBoxRequest&) { return MsgResult::Yes; });
    TCheckTexts texts;
    SetGermanCheckTexts(texts);
    TCheckEvents events;
    TTableCheck check(texts, events);
    TTableRepair repair(check, events);
    check.DbfFileName = table.string();
    SetNowForTests(present);
    check.Run();
    EXPECT_NE(check.AllFlags(), 0) << "the check finds nothing in a table the program refuses";
    EXPECT_TRUE(check.ButtonRepairEnabled) << "no repair offered";
    repair.ButtonRepairClick();
    EXPECT_TRUE(repair.Replaced);
    EXPECT_EQ(check.AllFlags(), 0) << "the repaired table still has findings";
    SetNowForTests(0);
    SetMessageBoxAnswerer(before);
}

}  // namespace roadtest
