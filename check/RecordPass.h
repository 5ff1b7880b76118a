#pragma once
// One reading of every whole record of a table for the byte step and the value step of the
// check, and for the table view's grid: what each step finds is kept as short entries (record
// number and place, never the log lines), so the steps report it in their turn and the file is
// read once. The lines a step logs are made from the records as they lie, read again by place.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/dbf/Unitdbf3.h"

class TCheckEvents;

// Bytes a record may hold in its fields: blank, '-', '.' and digits.
bool AllowedRecordByte(unsigned char c);
// Whether byte k (1 = right after the flag) of a record lies in a field that holds the
// asterisks of a number that was not written (DbfUnwrittenNumber): those bytes are the
// format's own blank, not disallowed ones. mark[k] is set for each of them; mark has room for
// length bytes. False when no field holds the mark.
bool MarkUnwrittenNumbers(const char* record, int32_t length,
                          const std::vector<dbfIIIFieldDefs>& fields, std::vector<bool>& mark);

class TRecordPass {
  public:
    // A record with bytes the format does not allow (a blank flag byte; blanks, '-', '.' and
    // digits in the fields); Markers: stray end markers stepped over right before it.
    struct ByteFinding {
        int64_t Record = 0;
        int64_t Position = 0;
        int32_t Markers = 0;
        int32_t Bytes = 0;  // disallowed bytes in the record
        int32_t Stray = 0;  // another stray byte stepped over right before it
        unsigned char StrayByte = 0;
    };
    enum ValueKind : uint8_t { EmptyTime, NotANumber, InitTime };
    struct ValueFinding {
        int64_t Record = 0;
        int64_t Position = 0;
        int32_t Field = 0;
        ValueKind Kind = EmptyTime;
        double Time = 0;  // InitTime: the time
    };

    // Reads the table at path record after record from the first (stray end markers stepped
    // over as the record scanner does), a '.' or separator being a number's decimal point.
    // fileSize gives the progress range; events (may be null) get the progress.
    // present (> 0): records dated after it are listed in AfterPresent, not as disordered,
    // and they do not make the records behind them disordered.
    void Run(const std::string& path, int64_t fileSize, char separator, TCheckEvents* events,
             double present = 0);

    bool Open = false;
    int64_t Holds = 0;  // whole records the file size gives room for behind the header
    int32_t RecordLength = 0;
    std::vector<dbfIIIFieldDefs> Fields;

    // The byte step.
    std::vector<ByteFinding> Bytes;
    uint8_t ByteFlags = 0;
    int64_t ByteInvalid = 0;  // records with a finding

    // The value step: findings in the counted records, records of the count with a finding,
    // and records behind the count that would have one.
    std::vector<ValueFinding> Values;
    uint8_t ValueFlags = 0;
    int64_t ValueInvalid = 0;
    int64_t Unreadable = 0;
    std::vector<int32_t> Disordered;
    std::vector<int32_t> InitDates;
    std::vector<int32_t> AfterPresent;

    // Where each record lies, in reading order.
    std::vector<int64_t> Positions;

  private:
    void TestBytes(const char* record, int64_t j, int64_t position, int64_t markers, int64_t stray,
                   unsigned char strayByte);
    void TestValues(const char* record, int64_t j, int64_t position, int64_t counted,
                    char separator, double present, double& latest);
};
