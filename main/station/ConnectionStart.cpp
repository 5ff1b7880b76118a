// One connection start: link check, geometry, model, mirror, header and newest record, the
// compatibility test, then the read strategy that brings the history table up to date.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "StationCompatibility.h"
#include "StationGeometry.h"
#include "VeltoCore.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"

namespace {
std::string Hex5(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%05X", static_cast<unsigned>(value));
    return text;
}

const char* kFirstStartGerman =
    "Das Programm muss Verzeichnisse und Dateien für die spätere\r\nVerwendung erzeugen. Hierzu "
    "können die kompletten Daten aus der\r\nWetterstation ausgelesen werden. Dies benötigt max. "
    "ca. "
    "acht Minuten.\r\n\r\nFalls sie Ja wählen ... Bitte haben Sie ein wenig Geduld "
    "...!\r\n\r\nAlle "
    "früher gespeicherten Daten lesen (Ja) oder mit dem aktuellen Datensatz beginnen (Nein)?";
const char* kFirstStartEnglish =
    "The program must create the directories and files,\r\nfor the future operation. It is "
    "possible, to read out all available\r\ndata from the weather station. This takes about up to "
    "eight minutes.\r\n\r\nIf you select Yes ... Please have a little patience ...!\r\n\r\nRead "
    "all "
    "previously saved data (Yes) or start directly with the current dataset (No)?";
}  // namespace

void TVeltoCore::GoOffline() {
    EnterOfflineMode();
    SetTimeSliceSpan(1.0);
    RefreshAllViews();
}

void TVeltoCore::StartStationConnection() {
    TableAheadReported = false;  // its message is said once per connection start
    HistoryTableReport.clear();
    // The link.
    if (!CheckUSBOperation()) {
        RingRecordCount = GetRecordCountFromMirrorFiles();
        ApplyStationModel(RingRecordCount);
        GoOffline();
        return;
    }
    // Geometry; an initialising or silent station is tried again in 10 s.
    if (!DetermineStationMemory()) {
        StartTimerInterval = 10000;
        StartTimerArmed = true;
        ArmStartTimer(10000);
        return;
    }
    // Model.
    SetText(StationText::AddressMode, std::to_string(CommandLength * 8 - 16) + " Bit");
    SetText(StationText::EEpromSizeText, Hex5(EEpromSize));
    SetText(StationText::InstantAddressText, Hex5(InstantAddress));
    ApplyStationModel(RingRecordCount);

    // Mirror, or the first-start question. Whether the mirror is this station's memory is
    // shown anew by every connection start.
    MirrorMatched = false;
    enum class Strategy { Mirror, DamagedMirror, AskedYes, AskedNo } strategy;
    std::error_code ec;
    if (std::filesystem::exists(AppInfo.MirrorFile, ec)) {
        MirrorValid = CopyCompleteMirrorToEEpromBuffer();
        strategy = MirrorValid ? Strategy::Mirror : Strategy::DamagedMirror;
        if (MirrorValid) {
            ShowCurrentValues();
            PreviousReadRecordPosition = GetPreviousReadRecordPosition(AppInfo.MirrorFile);
            LogMessage("PreviousReadRecordPosition = " +
                       std::to_string(PreviousReadRecordPosition));
        }
    } else {
        MirrorValid = false;
        MsgResult answer = ShowMessageBox(SelectLanguageText(kFirstStartEnglish, kFirstStartGerman),
                                          SelectLanguageText("Creation of the database files ...",
                                                             "Erzeugen der Datenbank-Dateien ..."),
                                          MsgIcon::Warning, MsgButtons::YesNo);
        strategy = answer == MsgResult::Yes ? Strategy::AskedYes : Strategy::AskedNo;
    }

    bool result = true;
    if (!DeviceAttached()) {
        GoOffline();
        result = false;
    } else {
        // Header and newest record.
        ShowBusyCursor(true);
        ReadBusy = true;
        ConnectionClearBuffer();
        SetDynamicGridRowCount(2);
        FileUsbReadCurrentExecute();
        std::memcpy(PreviousHeader, EEpromBuffer + kInstantBlockSize, kHeaderSize);
        if (!HeaderReadOk || PanelLED == LedColor::Red) {
            // No header: nothing is decided on an old image; the program stays, offline.
            ReadBusy = false;
            if (PanelLED != LedColor::Red) ShowDisconnected();
            SetTimeSliceSpan(1.0);
            RefreshAllViews();
            result = false;
        } else if (!DeviceIdentityOk) {
            // Refused: the window is closing; nothing is read or written.
            ReadBusy = false;
            ShowBusyCursor(false);
            return;
        } else {
            ShowBusyCursor(true);
            SetStatus(2, "");
            SetProgress(0, true);
            SetStatus(0, Lang("msgReadData", "reading ...", "lesen ..."));
            // Read strategy.
            switch (strategy) {
                case Strategy::Mirror: {
                    CopyMirrorDynamicAreaToBuffer(AppInfo.MirrorFile);
                    int got = 0;
                    if (CheckMirrorEEpromPreviousMatched(got)) {
                        FollowStationHeaderInMirror();
                        result = TryToReadIncremental();
                    } else if (got == kRecordSize) {
                        // The mirror is not this station's memory: none of its records is kept.
                        MirrorValid = false;
                        std::memset(EEpromBuffer + kInstantBlockSize + kHeaderSize, 0xFF,
                                    kEEpromImageSize - kHeaderSize);
                        result = ReadCompleteToBuffer();
                    } else {
                        ReadBusy = false;
                        GoOffline();
                        result = false;
                    }
                    break;
                }
                case Strategy::DamagedMirror:
                case Strategy::AskedYes:
                    result = ReadCompleteToBuffer();
                    break;
                case Strategy::AskedNo:
                    result = StartAtCurrentRecord();
                    break;
            }
            ApplyTimeSlice(TimeSliceSpanDays());
            ShowStartResult();
            if (PanelLED == LedColor::Red)
                SetStatus(0, "N.C.");
            else
                SetStatus(0, Lang("msgWaitForData", "waiting ...", "warten ..."));
            SetText(StationText::NewPos, std::to_string(CurrentRecordIndex));
            ReadBusy = false;
            if (PanelLED != LedColor::Red) SetLed(LedColor::Green);
            SetProgress(0, false);
            SetStatus(2, Text(StationText::LabelMaximum));
            SetText(StationText::WindInstant, Text(StationText::ArchivRecorded));
        }
    }
    ShowBusyCursor(false);
    // A start at the newest record (the first-start question answered No) read that record
    // alone; the line, which the status bar shows too, says so.
    if (strategy == Strategy::AskedNo)
        LogMessage(result ? "Newest record successfully read ..."
                          : "Reading of the newest record was not successful!");
    else
        LogMessage(result ? "All data successfully read ..."
                          : "Reading of complete data was not successful!");
    // The read was fine; the history table did not take its records. The status panel keeps
    // saying why, not that the read failed.
    if (!HistoryTableReport.empty()) SetStatus(3, HistoryTableReport);
    ReadTimerEnabled = true;
    EnableReadTimer(true);
}

bool TVeltoCore::StartAtCurrentRecord() {
    // Only the newest record is taken over: it is read alone, appended when the table does not
    // hold it yet, and the mirror is written with it.
    if (!RingPointerOk) return false;
    const int index = CurrentRecordIndex;
    PreviousReadRecordPosition = index;
    SetText(StationText::PreviousPos, std::to_string(index));
    if (!ReadRecordRange(index, index)) return false;
    if (InstantAddress != 0)
        ReadInstantToBuffer();
    else
        SetActionEnabled(StationAction::FileUsbReadInstant, false);
    ShowCurrentValues();
    std::error_code ec;
    int appended = 0;
    bool ok = true;
    int continueAt = index;
    if (!std::filesystem::exists(AppInfo.DbfFile, ec))
        ok = AppendRecordsToDbf(static_cast<unsigned>(index), static_cast<unsigned>(index),
                                &appended);
    else if (FindContinueRecord(continueAt, index))
        ok = AppendRecordsToDbf(static_cast<unsigned>(index), static_cast<unsigned>(index),
                                &appended);
    if (!ok) return false;
    if (!WriteCompleteEEpromBufferToFile(AppInfo.MirrorFile)) return false;
    MirrorValid = true;
    AppendUpdateMessage(UpdatedRecordsLine(index, appended));
    RefreshAfterRecordUpdate();
    return true;
}

void TVeltoCore::FileUsbReadCurrentExecute() {
    ResetReadProgress();
    if (InstantAddress == 0) SetActionEnabled(StationAction::FileUsbReadInstant, false);
    LogMessage("FileUsbReadCurrentExecute");
    ReadHeaderToBuffer();
    if (!HeaderReadOk) {
        if (PanelLED != LedColor::Red) ShowDisconnected();
        return;
    }
    DeviceIdentityOk = ::CheckStationIdentity(EEpromBuffer) != 0;
    if (!DeviceIdentityOk) {
        ShowMessageBox(
            SelectLanguageText("Device is NOT a ZEV station!\r\nThe program will be aborted!",
                               "Gerät ist keine ZEV Station!\r\nDas Programm wird beendet!"));
        RequestClose();
        return;
    }
    ValidateVersionInfo();
    ValidateStaticValues();
    ShowCurrentValues();
    ReadCurrentRecordToBuffer();
    ShowCurrentRecord();
    ShowDynamicRecords();
    UpdatePressure24hChart();
    UpdateUV7DayChart();
    UpdateRainHistoryBars();
    UpdateWindRose();
    Update24hMinMax();
    UpdateOutdoorSensorChart();
    UpdateIndoorSensorChart();
    UpdateSunMoonPanel();
}
