#pragma once
// Opening the history table for appending: a missing or empty table is created, and a table
// that cannot take records safely (a damaged header, another field layout, records shifted off
// their grid) is left as it is, with one message per run that names the table and the check
// tool. The records then wait in the station until the table is repaired.
#include <string>

class TDBF;
class TVeltoCore;

// True with dbf open for appending on the record grid; false after the failure was reported
// (log line and status panel each time, a message box once per run and kind of failure).
bool OpenHistoryTableForAppend(TVeltoCore& core, TDBF& dbf);

// Whether the table at path exists and takes records as it is (OpenHistoryTableForAppend would
// open it without a refusal). Nothing is written and nothing is reported.
bool HistoryTableTakesRecords(const std::string& path);

// Logs a table that could not be created or written and shows it in the status panel.
void ReportHistoryTableFailure(TVeltoCore& core, const std::string& path);
