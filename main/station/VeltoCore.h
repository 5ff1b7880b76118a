#pragma once
// The station-side state of the main program, shared by the station road and the main window.
// TFormVeltoMain derives from TVeltoCore, so every member here is a member of the main window,
// while the station road itself needs no widget and is tested without one. What the road needs
// from the window (log line, status texts, refreshes) it asks through the virtual hooks, which
// the main window overrides. The road keeps the state of what it shows (status panels, test-page
// texts, link colour) here as well, so a headless run can be inspected.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DeviceWriters.h"
#include "DynamicDataSet.h"
#include "StaticEEpromRange.h"
#include "UnitLocation.h"
#include "platform/DateTime.h"
#include "platform/UsbLibrary.h"

// Program name and paths. AppPath has a trailing '/'; the other full paths start with it.
struct AppStructure {
    std::string AppName;
    std::string AppPath;
    std::string IniFile;
    std::string GeoDataFile;
    std::string MirrorFile;
    std::string DbfFile;
    std::string CityCodeFile;     // relative to AppPath
    std::string UpdateLogFile;    // relative to AppPath
    std::string LanguageLogFile;  // relative to AppPath
    std::string SunriseFile;
    std::string SunsetFile;
};

// 36 bytes of instant block, then the station EEPROM image (address a at byte 36 + a).
constexpr int kInstantBlockSize = 36;
constexpr int kEEpromImageSize = 0x20000;
constexpr int kEEpromBufferSize = kInstantBlockSize + kEEpromImageSize;  // 131,108
extern uint8_t* EEpromBuffer;
// Allocates the process-wide buffer when it does not exist yet (EEPROM part 0xFF = no data)
// and returns it; FreeEEpromBuffer releases it.
uint8_t* CreateEEpromBuffer();
void FreeEEpromBuffer();

// Ring geometry shared by the road.
constexpr int kRecordSize = 38;
constexpr int kRingStart = 257;  // slot i at 257 + 38 i; byte 0x100 belongs to no record
constexpr int kHeaderSize = 256;

// Link indicator colours (Windows colour values).
enum class LedColor : uint32_t {
    Red = 0x0000FF,
    Green = 0x008000,
    Lime = 0x00FF00,
    Gray = 0x808080,
};

// Texts of the window that the road writes (mostly on the test pages).
enum class StationText {
    UsbDLL,
    UsbDriver,
    UsbCable,
    UsbDevice,
    Readcycles,
    WriteTrials,
    ReadTrials,
    WrongCheckSum,
    BytesCounter,
    ReadedRecords,
    RecordsToRead,
    TimeForLastRead,
    AddressMode,
    EEpromSizeText,
    InstantAddressText,
    PreviousPos,
    NewPos,
    LabelMaximum,
    ArchivRecorded,
    WindInstant,
    PcTime,
    PcTimeSec,
    PcDate,
    WeekDayName,
    Count
};

// Actions the road enables and disables while it reads.
enum class StationAction { FileUsbReadAll, FileUsbReadCurrent, FileUsbReadInstant, Count };

// Recent instant wind readings for the wind rose.
struct InstantWindSample {
    uint16_t MinuteOfDay = 0;
    double Direction = 0;
    double Speed = 0;
};
struct InstantWindSampleRing {
    InstantWindSample Entries[6];
    uint16_t Count = 0;
    uint16_t Newest = 0;
};

// Reply of a block read.
constexpr int kReplySize = 34;
constexpr int kBlockSize = 32;
// How often one block is asked again after bad checksums before the link counts as lost.
constexpr int kMaxChecksumRepeats = 10;

class TVeltoCore : public StationDecodeSink {
  public:
    TVeltoCore();
    virtual ~TVeltoCore() = default;
    TVeltoCore(const TVeltoCore&) = delete;
    TVeltoCore& operator=(const TVeltoCore&) = delete;

    AppStructure AppInfo;

    // The USB library and the link.
    UsbLibrary Usb;  // module and the seven entry points
    void* UsbDeviceHandle = nullptr;
    int CommandLength = 5;
    unsigned BytesToRead = 0;
    unsigned BytesRead = 0;

    // Station memory geometry.
    int RecordIndexWidth = 0;
    int RingRecordCount = 0x20000;  // placeholder until a connection start sets the real count
    int EEpromSize = 0;
    int InstantAddress = 0;
    int CurrentRecordIndex = 0;
    uint8_t EEpromMatchBuffer[38] = {};
    // The ring pointer as the image held it before a complete read's header read: read before
    // that header, so a station that stores during the header read is seen to have moved it.
    uint8_t RingPointerBeforeRead[3] = {};
    uint8_t PreviousHeader[256] = {};
    InstantWindSampleRing InstantWindSamples;

    // Decoded station data and the locations.
    ::StaticEEpromRange StaticEEpromRange;
    DynamicDataSet RecordDataSet;   // the ring record decoded last
    DynamicDataSet InstantDataSet;  // the instant block
    CityStructure HomeLocation;
    CityStructure SecondLocation;
    CityStructure PendingLocation;
    int HomeSummerTimeState = 0;

    int PreviousReadRecordPosition = -1;
    bool MirrorValid = false;
    // This run has shown that the mirror is this station's memory: its copy of the newest
    // record taken over matched the station's, or the mirror was written from what was read.
    // Only then may the mirror's header follow the station.
    bool MirrorMatched = false;
    bool LinkIdle = true;
    bool ReadBusy = false;
    TDateTime LastReadTime = 0;
    bool DevconPresent = false;
    bool FirstPaintDone = false;
    bool OnlineLayoutActive = true;
    bool DeviceIdentityOk = true;
    bool HeaderReadThisRun = false;  // a station header reached the image in this run

    // What the road shows, kept here so a headless run can be looked at.
    std::string StatusPanels[4];
    std::string Texts[static_cast<int>(StationText::Count)];
    bool ActionEnabled[static_cast<int>(StationAction::Count)] = {true, true, true};
    LedColor PanelLED = LedColor::Gray;  // not red before the first connection start
    bool OfflineGroupsShown = false;     // the offline groups lie on the display page
    bool StartTimerArmed = false;
    int StartTimerInterval = 1000;
    bool ReadTimerEnabled = false;
    int ProgressPosition = 0;
    bool ProgressVisible = false;
    double ProtocolPauseMs = 0;  // sum of the protocol's pauses since the last reset

    // ---- Hooks the main window fills in; the defaults do nothing, so the road runs headless.
    void LogMessage(const std::string& text) override { (void)text; }
    // The loaded (English) text of a language key; empty = not loaded.
    virtual std::string LoadedText(const std::string& key) {
        (void)key;
        return {};
    }
    virtual void ShowStatusPanel(int panel, const std::string& text) {
        (void)panel;
        (void)text;
    }
    virtual void ShowStationText(StationText which, const std::string& text) {
        (void)which;
        (void)text;
    }
    virtual void ShowLed(LedColor color) { (void)color; }
    virtual void ShowProgress(int position, bool visible) {
        (void)position;
        (void)visible;
    }
    virtual void ShowActionEnabled(StationAction action, bool enabled) {
        (void)action;
        (void)enabled;
    }
    virtual void ShowBusyCursor(bool busy) { (void)busy; }
    virtual void ShowApplicationTitle(const std::string& title) { (void)title; }
    virtual void ShowModel(int ringRecordCount, const std::string& captionSuffix) {
        (void)ringRecordCount;
        (void)captionSuffix;
    }
    // Online layout back (true) or the offline groups onto the display page (false).
    virtual void ShowOnlineLayout(bool online) { (void)online; }
    virtual void ArmStartTimer(int ms) { (void)ms; }
    virtual void StopStartTimer() {}
    virtual void EnableReadTimer(bool enabled) { (void)enabled; }
    // A refused station: the main window closes when control returns to the message loop.
    virtual void RequestClose() {}
    // Queue a connection start to run once the current paint has returned.
    virtual void QueueConnectionStart() { TimerStartProgramTimer(); }
    // Starts the device console; tests record it instead.
    virtual void RunDevcon(const std::string& argument);

    // Window operations that the road calls after reads (their windows fill them in). A window
    // that implements one of them overrides it with exactly this signature; a declaration
    // with other parameters would hide it from the road.
    virtual void ShowCurrentValues() {}
    virtual void ShowCurrentRecord() {}
    virtual void ShowDynamicRecords() {}
    virtual void UpdatePressure24hChart() {}
    virtual void UpdateUV7DayChart() {}
    virtual void UpdateRainHistoryBars() {}
    virtual void UpdateWindRose() {}
    virtual void Update24hMinMax() {}
    virtual void UpdateOutdoorSensorChart() {}
    virtual void UpdateIndoorSensorChart() {}
    virtual void UpdateSunMoonPanel() {}
    virtual void RefreshAllViews() {}
    // The time slice: the span the road sets offline, and its application after each read with
    // the current span (TimeSliceSpanDays).
    virtual void ApplyTimeSlice(double spanDays) { (void)spanDays; }
    virtual void SetTimeSliceSpan(double days) { (void)days; }
    virtual double TimeSliceSpanDays() { return 1.0; }
    virtual void LoadTableColumnOrder(int columns) { (void)columns; }
    virtual void DefineStringGrids() {}
    virtual void FillStationMinMaxForm() {}
    virtual void ClearUVList() {}
    virtual void SetDynamicGridRowCount(int rows) { (void)rows; }
    virtual void WriteInstantToGrid() {}
    // The decoders and locations (StationDecoding.cpp); the window may add to them.
    virtual void ValidateStaticValues();
    virtual void ValidateVersionInfo();
    virtual void ValidateInstant();
    virtual void DecodeRecord(int index);  // ring slot into RecordDataSet
    void DecodeHomeLocation() override;
    void DecodeSecondLocation() override;
    virtual void OfflineHomeLocation();
    virtual void ComputeHomeSummerTime();
    // The loaded texts and files the decoders and the location code take.
    HeaderDecodeTexts HeaderTexts();
    LocationTexts LocationTextSet();
    LocationFiles LocationFileSet();

    // ---- Shown state (the road writes through these, so state and window agree).
    void SetStatus(int panel, const std::string& text);
    void SetText(StationText which, const std::string& text);
    const std::string& Text(StationText which) const { return Texts[static_cast<int>(which)]; }
    void SetLed(LedColor color);
    void SetProgress(int position, bool visible);
    void SetActionEnabled(StationAction action, bool enabled);
    void ResetProtocolPauses() { ProtocolPauseMs = 0; }
    // A pause the protocol prescribes: counted, then slept (scaled by ZEV_TIME_SCALE).
    void Pause(int ms);
    // The loaded text of key, or the English fallback when none is loaded.
    std::string English(const std::string& key, const std::string& fallback);
    std::string Lang(const std::string& key, const std::string& englishFallback,
                     const std::string& german);

    // ---- The link (UsbLink.cpp, BlockRead.cpp).
    bool DeviceAttached();  // USBCheck of an open handle; false without library or handle
    void EmptyLibraryInput(int maxLength = 0x400);
    int SendReadRequest(uint32_t address, int count);
    bool CheckDeviceConnection();
    bool CheckUSBOperation();
    int ReadEEpromDataToBuffer(int mode, uint32_t address, int count);
    int WriteDataToEEprom(uint32_t address, const uint8_t* data, int n);
    void EnterOfflineMode();
    void ConnectionClearBuffer();
    void ConnectionClose();
    void ToggleUsbLed();
    void ShowDisconnected();
    void ResetReadProgress();
    void AddBytesToRead(unsigned n);
    void AddBytesRead(unsigned n);

    // ---- Connection start and geometry (ConnectionStart.cpp, StationGeometry.cpp, ...).
    void StartStationConnection();
    bool DetermineStationMemory();
    int GetRecordCountFromMirrorFiles();
    void ApplyStationModel(int ringRecordCount);
    void FileUsbReadCurrentExecute();
    void ReadHeaderToBuffer();
    void CheckForHeaderChanges();
    // A mirror shown to be this station's, whose ring pointer is the station's, takes over the
    // station's header (the whole file is replaced).
    void FollowStationHeaderInMirror();
    void ReadCurrentRecordToBuffer();
    bool ReadRecordRange(int from, int to);
    void ReadInstantToBuffer();
    void StoreInstantWindSample();
    void FileUsbReadInstantExecute();
    bool HeaderReadOk = false;   // the last header read returned the whole header
    bool HeaderDecoded = false;  // StaticEEpromRange holds a decoded header (station or mirror)
    bool RingPointerOk = false;  // the header's ring pointer lies inside the ring

    // ---- Mirror and memory synchronisation (MirrorFile.cpp, MemorySync.cpp, UpdateLog.cpp).
    bool WriteCompleteEEpromBufferToFile(const std::string& path);
    bool WriteHeaderEEpromBufferToFile(const std::string& path);
    bool CopyCompleteMirrorToEEpromBuffer();
    bool CopyMirrorDynamicAreaToBuffer(const std::string& path);
    int GetPreviousReadRecordPosition(const std::string& path);
    bool CheckMirrorEEpromPreviousMatched(int& bytesRead);
    bool TryToReadIncremental();
    bool ReadCompleteToBuffer();
    // followStored: read the header again afterwards and the records the station stored
    // meanwhile (a complete read); b and CurrentRecordIndex then move with the station's
    // newest record, and the append goes up to it.
    bool UpdateRecords(int a, int b, bool followStored = false);
    bool ReadRecordsStoredMeanwhile(int& b);
    // Reads the header's last block and compares its ring pointer with RingPointerBeforeRead.
    bool RingPointerMoved();
    bool FindContinueRecord(int& c, int b);
    // The same, handing out the times of the ring it dated, slot b + 1 round to slot b, for the
    // append that follows.
    bool FindContinueRecord(int& c, int b, std::vector<TDateTime>& ringTimes);
    // The time of the newest record at or before slot b that decodes and fits the station's
    // clock and the records before it (0 when none), and its slot.
    TDateTime NewestFittingRecordTime(int b, int* slot);
    // The update log's line after an update that appended `appended` records up to slot b.
    std::string UpdatedRecordsLine(int b, int appended);
    void FindRecordBounds(int& first, int& last);
    bool MatchRecordWritten();
    TDateTime GetRecordTimeFromBuffer(int index);
    void AppendUpdateMessage(const std::string& text);
    bool RecordWritten(int index);  // reads slot index into EEpromMatchBuffer and tests it

    // ---- History table (HistoryWriter.cpp, RingRecordDating.cpp, HistoryQueries.cpp).
    bool CreateArchiveFile(const std::string& path);
    // Appends the valid records of slots from..to (wrapping); returns false when the table
    // could not be created, opened or written. appended receives the number of rows written.
    // times: the slots' dating when the caller has it (from..to in order), else it is done here.
    bool AppendRecordsToDbf(unsigned from, unsigned to, int* appended = nullptr,
                            const std::vector<TDateTime>* times = nullptr);
    // History table problems already shown in a message box in this run: each is shown once,
    // not at every read.
    std::set<std::string> TableMessagesShown;
    // The times of slots from..to (to may exceed the ring size: indexes wrap), with the years
    // resolved from the newest record back; 0 where a slot holds no valid record.
    std::vector<TDateTime> RangeRecordTimes(unsigned from, unsigned to);
    // The time of the record in slot, its year the latest that puts it no later than newer
    // (when newer > 0); 0 when it does not decode.
    TDateTime RecordTimeBefore(int slot, TDateTime newer);
    // Whether time t of the record in slot, the newest one left of a run (behind = records
    // after it in the run that were left out), fits the station's clock or the records before
    // it; one that fits neither is a garbled date and not decodable.
    bool NewestRecordFits(int slot, TDateTime t, unsigned behind);
    // Whether the records recorded before slot (at most `older` of them belong to the ring's
    // history) place time t in their run (in the cadence behind it, or spaced as they are): t
    // is then no garbled date, whatever lies after it.
    // The `skip` records next to it do not count: the rest of a run too short to vouch for
    // itself.
    // The cadence is that of the records before it; the record may lie up to `reach` minutes
    // a record after them (the first record after an interval change).
    bool OlderRecordsPlace(int slot, TDateTime t, unsigned older, unsigned skip = 0, int reach = 0);
    // Whether the date of slot, in the year of the newer record or the one before, lies in the
    // cadence `distance` records before newer, or in that of one of the (at most `older`)
    // records before it, while its weekday does not fall on it there: a weekday alone would
    // move it into another year.
    bool DateFitsWithoutWeekday(int slot, TDateTime newer, unsigned distance, unsigned older,
                                int cadence);
    // Whether t lies more than the tolerance after the station's clock (the instant block),
    // its year the one nearest reference (the ring's newest record); the tolerance counts in
    // spacing, the minutes between the records around t.
    bool AfterStationClock(TDateTime t, TDateTime reference, int spacing);
    // The station's clock (the instant block) in minutes, in the year that puts it nearest
    // reference; -1 when not known.
    long long StationClockNear(TDateTime reference);
    // Whether the record t of slot and the two before it are spaced alike (a run of three at
    // an interval the header may no longer hold), give or take a clock adjustment.
    bool SpacedAsTheTwoBefore(int slot, TDateTime t);
    // Whether the record t of slot lies as far after the record before it as before newer,
    // the record after it.
    bool SpacedBetween(int slot, TDateTime t, TDateTime newer);
    // Whether time t lies after the table's last record and before newer.
    bool TableVouchesFor(TDateTime t, TDateTime newer);
    // Whether the record t of slot lies one interval after the table's last record, which the
    // ring holds right before it.
    bool TableGoesOnWith(int slot, TDateTime t);
    // How many of the `older` slots before ring index i hold a record, counted up to `most`.
    unsigned DatedRecordsBefore(unsigned i, unsigned older, unsigned most);
    int RecordCadenceMinutes() const;  // the record interval in minutes, 0 when unknown
    // The run of records after the station's clock that ring index i begins (walking back from
    // newer, recorded at newerAt), judged once for all of its records: whether the record
    // before it fits newer across it, in the spacing of the records on both sides
    // (GarbledRunAfterClock.cpp).
    struct TRunAfterClock {
        bool known = false, bridged = false;
        unsigned newerAt = 0;
        unsigned end = 0;  // ring index + ring size of the record that ended the run
    };
    bool GarbledRunAfterClock(unsigned i, unsigned older, TDateTime newer, unsigned newerAt,
                              TDateTime anchor, int cadence, TRunAfterClock& run);
    // Minutes between the two records before slot (dated back from t), 0 when not known.
    long long SpacingBefore(int slot, TDateTime t);
    // The interval a record is judged in: the spacing of the records after it, no wider than
    // the header's interval or the spacing of the records before it; without the former the
    // latter, without both the header's.
    int LocalCadence(long long newerSpacing, long long olderSpacing) const;
    // Says once per connection start that the table's last record lies more than one record
    // interval after the station's newest (HistoryAheadMessage.cpp).
    void ReportTableAheadOfStation(TDateTime tableLast, TDateTime stationNewest);
    // The sentence of every box that leaves records in the station: until when the station
    // keeps them at its current record interval (its oldest and its newest record), from the
    // ring size, the interval and the records in the buffer (RecordsKeptInStation.cpp).
    std::string RecordsKeptInStation();
    bool TableAheadReported = false;
    // What the history table's refusal or write failure said in this connection start (empty
    // when none): the start's closing line must not take its place in the status panel.
    std::string HistoryTableReport;
    TDateTime GetLastArchiveRecordTime();
    // "Letzte Aufzeichnung: dd.mm. hh:nn" into LabelMaximum and status panel 2.
    void ShowLatestRecordTime(TDateTime t);
    int FindArchiveRangeByTime(int& first, int& last, TDateTime start, TDateTime end);
    int FindArchiveRangeLastDays(int& first, int& last, double days);
    void ButtonChange_dBaseClick();

    // ---- Read cycle and link exclusion (ReadCycle.cpp).
    // Runs the transaction now when the link is free, else after the holder has given it back.
    void RunWithLink(std::function<void()> transaction);
    void TakeLink() { LinkIdle = false; }
    void GiveLinkBack();
    void TimerStartProgramTimer();
    void TimerCheckReadTimer();
    void OnFirstPaint();
    void NeueDatenLesenClick() { TimerStartProgramTimer(); }
    void ButtonReConnectClick() { TimerStartProgramTimer(); }
    void ResetUsbDevice();  // device console disable / enable with its pauses
    void DevconCommand(const std::string& argument);

    // ---- Settings writers (DeviceWriters.cpp). Each takes the link for its whole transaction
    // (later, when it is taken), sends one 32-byte block, reads header and newest record back
    // and calls done exactly once with the outcome, on every way out. The location writers
    // send PendingLocation. The others encode the fields in `edited` and send every other bit
    // of their block back as read.
    void WriteRecordInterval(int code, TWriteDone done,
                             const TEditedFields& edited = AllSettingFields());
    void WriteStationAltitude(int32_t altitude, TWriteDone done,
                              const TEditedFields& edited = AllSettingFields());
    void WriteRainWindAlarms(const TRainWindAlarmSetting& setting, TWriteDone done,
                             const TEditedFields& edited = AllSettingFields());
    void WriteAlarmTimes(const TAlarmTimesSetting& setting, TWriteDone done,
                         const TEditedFields& edited = AllSettingFields());
    void WriteHomeLocation(TWriteDone done);
    void WriteSecondLocation(TWriteDone done);

  private:
    // `ready` (may be empty) decides after the block read whether anything may be sent;
    // `encode` changes the setting's bytes in the image; with `edited`, only the bits of the
    // edited fields keep what it wrote.
    void RunSettingsWrite(uint32_t blockStart, bool pauseBeforeReRead,
                          const TAddressSpans& settingSpans,
                          std::function<bool(TWriteOutcome&)> ready, std::function<void()> encode,
                          std::optional<TEditedFields> edited, TWriteDone done);
    void WriteLocationBlock(bool home, TWriteDone done);
    void StartConnectionWithinHold();
    // The display page after a read that stored records: every view of the records, the wind
    // rose among them.
    void RefreshAfterRecordUpdate();
    void ShowStartResult();
    void GoOffline();
    bool StartAtCurrentRecord();
    std::deque<std::function<void()>> deferred_;
    bool draining_ = false;
};
