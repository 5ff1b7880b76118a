// The one-second read cycle, the start timer, the first paint, the device console and the
// exclusive use of the USB link.
#include <algorithm>

#include "VeltoCore.h"
#include "platform/LanguageSelect.h"

void TVeltoCore::RunWithLink(std::function<void()> transaction) {
    if (!LinkIdle) {
        // The holder is suspended further out on the call stack; this one runs after it has
        // given the link back, never in between its transfers.
        deferred_.push_back(std::move(transaction));
        return;
    }
    TakeLink();
    transaction();
    GiveLinkBack();
}

void TVeltoCore::GiveLinkBack() {
    LinkIdle = true;
    if (draining_) return;
    draining_ = true;
    while (LinkIdle && !deferred_.empty()) {
        std::function<void()> next = std::move(deferred_.front());
        deferred_.pop_front();
        TakeLink();
        next();
        LinkIdle = true;
    }
    draining_ = false;
}

void TVeltoCore::DevconCommand(const std::string& argument) {
    if (DevconPresent) RunDevcon(argument);
}

void TVeltoCore::ResetUsbDevice() {
    DevconCommand("disable");
    Pause(1500);
    DevconCommand("enable");
    Pause(2500);
}

void TVeltoCore::StartConnectionWithinHold() {
    if (PanelLED == LedColor::Red) ResetUsbDevice();
    StartStationConnection();
}

void TVeltoCore::TimerStartProgramTimer() {
    LogMessage("TimerStartProgramTimer");
    StartTimerArmed = false;
    StopStartTimer();
    RunWithLink([this] { StartConnectionWithinHold(); });
}

void TVeltoCore::OnFirstPaint() {
    if (FirstPaintDone) return;
    ComputeHomeSummerTime();
    UpdateSunMoonPanel();
    FirstPaintDone = true;  // before the start, so the paints during it do nothing
    QueueConnectionStart();
}

void TVeltoCore::TimerCheckReadTimer() {
    const TDateTime now = Now();
    SetText(StationText::PcTime, FormatDateTime("hh:nn", now));
    SetText(StationText::PcTimeSec, FormatDateTime("ss", now));
    SetText(StationText::PcDate, FormatDateTime("dd/mm/yyyy", now));
    SetText(StationText::WeekDayName, GetWeekdayName((DayOfWeek(now) + 5) % 7 + 1));
    const TDateTime left = std::max(0.0, (LastReadTime + 1.0 / 1440.0) - Now());
    const std::string countdown = FormatDateTime("n:ss", left);
    if (PanelLED != LedColor::Red) SetStatus(1, countdown);
    ShowApplicationTitle(AppInfo.AppName + " " + countdown);

    const uint8_t* image = EEpromBuffer + kInstantBlockSize;
    if (image[0xE2] == 0xFF || !HeaderReadThisRun) return;
    if (now - LastReadTime <= 1.0 / 1440.0) return;

    SetStatus(3, SelectLanguageText("New data available ... ?", "Neue Daten vorhanden ... ?"));
    // Marked before the pause, so a tick inside the pause does not start a second read.
    LastReadTime = now;
    Pause(500);
    LastReadTime = Now();
    if (!LinkIdle || ReadBusy) {
        SetStatus(3, " ");
        return;  // skipped; the next one is due a minute later
    }
    TakeLink();
    ShowBusyCursor(true);
    SetStatus(0, Lang("msgReadData", "reading ...", "lesen ..."));
    ReadBusy = true;
    bool linkReady = true;
    if (PanelLED == LedColor::Red) {
        LogMessage("TimerStartProgramTimer");
        StartTimerArmed = false;
        StopStartTimer();
        ResetUsbDevice();
        StartStationConnection();
        ReadBusy = true;
        // Only a reconnect that reached the station is followed by a read.
        linkReady =
            PanelLED != LedColor::Red && HeaderReadOk && DeviceIdentityOk && RingRecordCount > 0;
    }
    if (linkReady) {
        SetStatus(2, "");
        SetProgress(0, true);
        if (MirrorValid)
            TryToReadIncremental();
        else
            ReadCompleteToBuffer();
        SetProgress(0, false);
        SetStatus(2, Text(StationText::LabelMaximum));
        SetText(StationText::WindInstant, Text(StationText::ArchivRecorded));
    }
    ShowBusyCursor(false);
    ReadBusy = false;
    if (PanelLED == LedColor::Red) {
        SetStatus(0, "N.C.");
    } else {
        ApplyTimeSlice(TimeSliceSpanDays());
        SetLed(LedColor::Green);
        SetStatus(0, Lang("msgWaitForData", "waiting ...", "warten ..."));
    }
    SetStatus(3, " ");
    GiveLinkBack();
}
