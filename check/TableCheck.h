#pragma once
// The six checks of a history table and their summary, without any widget: every finding
// becomes a log line, a bit of `CheckFlags` and a result picture; the window shows them.
// The checks never change the table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "check/CheckEvents.h"
#include "check/CheckTexts.h"
#include "check/RecordPass.h"
#include "check/TableGrid.h"

// A `DATE_TIME` at or below this (01.01.2005 13:00:00 and a fraction of a second) is the
// station's initialisation value, never a real record time.
inline constexpr double InitDateTime = 38353.541667;

// A station clock a summer-time hour or some minutes ahead of the PC's makes records dated a
// little after the present: no finding. Beyond two hours a record lies in the future.
inline constexpr double kAfterPresentTolerance = 2.0 / 24;

// Pictures of a step: not run, OK, repairable finding, finding that cannot be repaired.
enum TCheckPicture { cpNotRun = 0, cpOk = 1, cpRepairable = 2, cpNotRepairable = 3 };

// Bit 7 of a step's flag byte: a finding that cannot be repaired.
inline constexpr uint8_t kNotRepairable = 0x80;

enum class TCheckResult { NotRun, Sound, Repairable, NotRepairable };

class TTableCheck {
  public:
    // grid is the table view's grid that step 5 fills; without one the check keeps its own.
    TTableCheck(const TCheckTexts& texts, TCheckEvents& events, TTableGrid* grid = nullptr);

    // The table to check.
    std::string DbfFileName;

    // State of the last run.
    bool ChecksContinue = false;
    bool FileFound = false;
    int64_t FileSize = 0;
    int32_t HeaderLength = 0;
    int32_t FieldCount = 0;
    int32_t RecordLength = 0;
    uint32_t RecordCount = 0;  // as the header holds it
    std::array<uint8_t, 6> CheckFlags{};
    std::vector<int32_t> DisorderedRecords;
    std::vector<int32_t> InitDateRecords;
    // Records dated more than kAfterPresentTolerance after Present, the PC's clock at the
    // start of the run (step 6, flag 0x02): the repair moves them into a file beside the
    // backup.
    std::vector<int32_t> AfterPresentRecords;
    double Present = 0;
    double AfterPresentLimit() const;

    // What the window shows per step (index 0 = step 1).
    std::array<int, 6> Pictures{};
    std::array<std::string, 6> Labels;
    bool ButtonShowTableEnabled = false;
    bool ButtonRepairEnabled = false;
    // What the field step found to differ from the history layout and the way forward (empty
    // when the layout is right); the summary box says it too.
    std::string LayoutAdvice;
    TCheckResult Result = TCheckResult::NotRun;

    // `ResetCheckDisplay`: flags cleared, pictures at "not run", labels the bare step texts.
    void ResetCheckDisplay();
    // The whole run of "1. Start": the six steps and the summary with its message box.
    void Run();

    void CheckFileExists();
    void CheckHeader();
    void CheckFieldDefs();
    void CheckDataBytes();
    void CheckFormats();
    void CheckDuplicates();
    void ShowSummary();

    // OR of the six flag bytes.
    uint8_t AllFlags() const;
    // The grid row as one line (the table view's row text).
    std::string GetTableRowText(int row) const { return grid_->RowText(row); }

    // The texts in use; the window changes them at each activation.
    void SetTexts(const TCheckTexts& texts) { texts_ = &texts; }
    const TCheckTexts& Texts() const { return *texts_; }
    TTableGrid& Grid() { return *grid_; }
    void SetGrid(TTableGrid* grid) { grid_ = grid != nullptr ? grid : &ownGrid_; }

  private:
    void Log(const std::string& line) { events_.Log(line); }
    // The table's field count and record length and its first field that differs from the
    // history layout, in the window's language.
    std::string LayoutDifference(const TDBF& table) const;
    std::string Advice() const { return LayoutAdvice.empty() ? "" : "\r\n\r\n" + LayoutAdvice; }
    void FinishStep(int step);
    // The one reading of the records of a run: made by the byte step, reported by the value
    // step, whose grid takes the records' places.
    void ReadRecords();
    TRecordPass pass_;
    bool passMade_ = false;

    const TCheckTexts* texts_;
    TCheckEvents& events_;
    TTableGrid ownGrid_;
    TTableGrid* grid_;
};

// The record's bytes up to its first NUL, as text.
std::string RecordText(const char* record, int32_t length);
// "NAME N 18 9": the description of a field that step 3 compares.
std::string FieldDescription(const std::string& name, char type, int length, int decimals);
