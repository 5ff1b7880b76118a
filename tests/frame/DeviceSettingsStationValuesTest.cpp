// Whatever the station holds in a setting, the device-settings dialog shows it as it is or as
// "--", marked, and a transfer the user did not touch leaves the station's memory and the mirror
// byte for byte as they were; a single change touches only the bytes of its own field. Values
// are put into the emulator's memory through the station's write request, then the page is
// opened and transmitted through the real program, in every unit set.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>
#include <set>
#include <sstream>

#include "DeviceSettingsFixture.h"
#include "main/station/Unitconvertunits.h"
#include "main/window/DialogControls.h"
#include "support/ScreenPath.h"

namespace {

using TBytes = std::vector<std::pair<uint32_t, uint8_t>>;

// The order of the numbers matters, since the sets below are filled by position: altitude, rain,
// wind, temperature, pressure. The name serves the failure trace.
struct TUnitSet {
    const char* name;
    int16_t altitude, rain, wind, temp, pressure;
};
// The tests pick sets by index: 0 is the one TearDown goes back to, and 0, 1 and 5 are the ones
// the single-change test runs. A new set belongs at the end, or those indices must follow.
const TUnitSet kUnitSets[] = {
    {"metric, km/h", 0, 0, 1, 0, 0}, {"imperial, mph", 1, 1, 0, 1, 2},
    {"knots, mmHg", 0, 2, 2, 0, 1},  {"m/s", 0, 0, 3, 0, 0},
    {"ft/s, inHg", 1, 1, 4, 1, 2},   {"Beaufort", 0, 0, 5, 0, 0},
};

// Changes the global converter at once, without a null check, so a test calls it only after Open.
// It must run before a page is opened, because the page is filled in the units in force at that
// moment.
void UseUnits(const TUnitSet& u) {
    ConvertUnits->UnitAltitude = u.altitude;
    ConvertUnits->UnitRain = u.rain;
    ConvertUnits->UnitWind = u.wind;
    ConvertUnits->UnitTemp = u.temp;
    ConvertUnits->UnitPressure = u.pressure;
}

// The pages whose transfers are tested here. OpenPage ties each one to its menu action and its
// transfer button, so a new value needs a case there as well.
enum class TPage { Interval, Altitude, AlarmTimes, RainWind };

// Gives lower-case digits without padding, so 5 becomes "0x5". It is used for failure texts and
// address lists, not for parsing.
std::string Hex(uint32_t address) {
    std::ostringstream s;
    s << "0x" << std::hex << address;
    return s.str();
}

class DeviceSettingsStationValues : public DeviceSettingsTest {
  protected:
    // ConvertUnits is global and the loops below leave it at their last set, Beaufort. It goes
    // back to metric here, ahead of the base class, which destroys the window. The null check
    // covers a test that ended before the converter was there.
    void TearDown() override {
        if (ConvertUnits != nullptr) UseUnits(kUnitSets[0]);
        DeviceSettingsTest::TearDown();
    }
    // Puts raw bytes (all within one 32-byte block) into the station with the station's write
    // request and reads the header back, as the station might hold them from its own keys.
    void Patch(const TBytes& bytes) {
        // The lowest address becomes the start of the block, so the pairs may come in any order.
        // The list must not be empty, because front() is read first.
        uint32_t first = bytes.front().first;
        for (const auto& b : bytes) first = std::min(first, b.first);
        // An ASSERT inside the lambda leaves only the lambda. This flag therefore tells whether
        // the lambda ran to its end, and it also stays false if RunWithLink returned without
        // having run it.
        bool done = false;
        window->RunWithLink([&] {
            // The block is read before it is changed, because the write below sends all of it.
            // Bytes the caller did not name then go back with the values the station already had.
            ASSERT_GT(window->ReadEEpromDataToBuffer(0, first, kBlockSize), 0);
            for (const auto& [address, value] : bytes) {
                ASSERT_LT(address, first + kBlockSize);
                // The station's memory lies in EEpromBuffer behind kInstantBlockSize bytes, so
                // address 0x5A is at kInstantBlockSize + 0x5A. The write below takes its data from
                // the same offset.
                EEpromBuffer[kInstantBlockSize + address] = value;
            }
            window->WriteDataToEEprom(first, EEpromBuffer + kInstantBlockSize + first, kBlockSize);
            // Without this read the mirror and the window's decoded settings would still show the
            // values from before the patch, and the mirror check at the end of this method would
            // fail.
            window->FileUsbReadCurrentExecute();
            done = true;
        });
        // From here on the patch is checked for real. A failed ASSERT ends only Patch, not the
        // test, so callers look at HasFatalFailure() right after the call.
        ASSERT_TRUE(done);
        const std::string memory = Memory();
        // The cast is needed because char may be signed: a stored 0xFF would otherwise compare as
        // -1 against 255.
        for (const auto& [address, value] : bytes)
            ASSERT_EQ(static_cast<uint8_t>(memory[address]), value) << Hex(address);
        // Only the first 0x100 bytes are compared. Differences between mirror and station beyond
        // the header do not count here.
        ASSERT_EQ(HeaderDifferences(Mirror(), memory), "") << "the mirror follows the header";
    }
    // Reads the emulator's memory file anew at each call, so a copy kept from before a transfer
    // can be compared with one taken after it.
    std::string Memory() const { return folder.Read("StationEmulator.mem"); }
    // A mirror that cannot be opened gives an empty text. HeaderDifferences then lists every
    // header address, so a missing file shows up as a failure and not as a match.
    std::string Mirror() const {
        std::ifstream in(window->AppInfo.MirrorFile, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Opens the page through the same window method its menu action stands for and returns the
    // button that transmits it. Callers fetch the dialog with Dialog() after this call.
    QPushButton* OpenPage(TPage page) {
        switch (page) {
            case TPage::Interval:
                window->FileSetRecordIntervalExecute();
                return Dialog()->ButtonSetRecordInterval;
            case TPage::Altitude:
                window->FileChangeAltitudeExecute();
                return Dialog()->ButtonSetDevAltitude;
            case TPage::AlarmTimes:
                window->FileSetTimeAlertsExecute();
                return Dialog()->ButtonSetTimeAlarms;
            case TPage::RainWind:
                window->FileRainWindAlertsExecute();
                return Dialog()->ButtonSetRainWindGust;
        }
        // Reached only with a value outside the enum, as each of the four pages returns above.
        return nullptr;
    }
    // Station values outside the fields' ranges on each page, and their pictures.
    void ShowValuesOutsideTheRanges(bool english);
    // The header addresses (0x00..0xFF) at which two memories differ, as text.
    static std::string HeaderDifferences(const std::string& a, const std::string& b) {
        // An address past the end of either text counts as different, so two texts that are both
        // too short do not pass as equal. An empty result means that the headers match; otherwise
        // it reads like "0x5a 0x5b ".
        std::string text;
        for (uint32_t i = 0; i < 0x100; ++i)
            if (i >= a.size() || i >= b.size() || a[i] != b[i]) text += Hex(i) + " ";
        return text;
    }
    // Addresses at which two memories differ.
    static std::set<uint32_t> Differences(const std::string& a, const std::string& b) {
        // Bytes are compared over the common length. A difference in size is reported as the
        // address 0xFFFFFFFF, which no change in these tests allows, so a memory that grew or
        // shrank fails too.
        std::set<uint32_t> at;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) at.insert(static_cast<uint32_t>(i));
        if (a.size() != b.size()) at.insert(0xFFFFFFFF);
        return at;
    }
};

// One state of the station to start from. The addresses in bytes must lie within kBlockSize of the
// lowest one, as Patch writes a single block. Bytes a case leaves out keep what earlier cases and
// transfers left there.
struct TStationCase {
    TPage page;
    const char* what;
    TBytes bytes;
};

// Every field of the dialog at 0, the ends of its range, beyond them and at codes its getter
// calls invalid, with the bits beside it (flags, unused bits, zero bytes) set as well.
const std::vector<TStationCase>& StationCases() {
    // Altitude is a magnitude, low byte first, with bit 3 of 0x5C as its sign: 0x88, 0x13 is
    // 0x1388, or 5000, and 0xC8 with 0x08 is -200. Alarm times keep the units digit in the high
    // nibble and the tens in the low one, for hours in its two lowest bits: 0x3E, 0x95 is 23:59.
    // Rain is in decimal digits, low pair first: 0x99, 0x19 is 1999. Wind and gust limits begin in
    // a high nibble: 0x90, 0x19 is 199.
    static const std::vector<TStationCase> cases = {
        {TPage::Interval, "interval code 0", {{0xFE, 0x00}}},
        {TPage::Interval, "interval code 1", {{0xFE, 0x01}}},
        {TPage::Interval, "interval code 11", {{0xFE, 0x0B}}},
        {TPage::Interval, "interval code 12", {{0xFE, 0x0C}}},
        {TPage::Interval, "interval code 15", {{0xFE, 0x0F}}},
        {TPage::Interval, "interval code 1, high bit set", {{0xFE, 0x81}}},
        {TPage::Interval, "interval code 5, high nibble set", {{0xFE, 0xF5}}},
        {TPage::Altitude, "altitude 0", {{0x5A, 0x00}, {0x5B, 0x00}, {0x5C, 0x00}}},
        {TPage::Altitude, "altitude -200", {{0x5A, 0xC8}, {0x5B, 0x00}, {0x5C, 0x08}}},
        {TPage::Altitude, "altitude 5000", {{0x5A, 0x88}, {0x5B, 0x13}, {0x5C, 0x00}}},
        {TPage::Altitude, "altitude 5001", {{0x5A, 0x89}, {0x5B, 0x13}, {0x5C, 0x00}}},
        {TPage::Altitude, "altitude -201", {{0x5A, 0xC9}, {0x5B, 0x00}, {0x5C, 0x08}}},
        {TPage::Altitude, "altitude 65535", {{0x5A, 0xFF}, {0x5B, 0xFF}, {0x5C, 0x00}}},
        {TPage::Altitude, "altitude -65535", {{0x5A, 0xFF}, {0x5B, 0xFF}, {0x5C, 0x08}}},
        {TPage::Altitude,
         "altitude 300, sign byte 0xF7",
         {{0x5A, 0x2C}, {0x5B, 0x01}, {0x5C, 0xF7}}},
        {TPage::Altitude,
         "altitude -12, sign byte 0xFF",
         {{0x5A, 0x0C}, {0x5B, 0x00}, {0x5C, 0xFF}}},
        {TPage::AlarmTimes,
         "alarms 00:00 off, period 0, snooze 0",
         {{0x10, 0x00}, {0x11, 0x00}, {0x12, 0x00}, {0x13, 0x00}, {0x14, 0x00}}},
        {TPage::AlarmTimes,
         "alarms 00:00 on, period 0, snooze 1",
         {{0x10, 0x0C}, {0x11, 0x00}, {0x12, 0x08}, {0x13, 0x00}, {0x14, 0x01}}},
        {TPage::AlarmTimes,
         "alarms 23:59 on, period 6, snooze 15",
         {{0x10, 0x3E}, {0x11, 0x95}, {0x12, 0x3A}, {0x13, 0x95}, {0x14, 0x6F}}},
        {TPage::AlarmTimes,
         "alarms 24:60 and 39:79, period 7, snooze 0",
         {{0x10, 0x42}, {0x11, 0x06}, {0x12, 0x93}, {0x13, 0x97}, {0x14, 0x70}}},
        {TPage::AlarmTimes,
         "alarm bytes 0xF3 0xFF 0xFF 0xF8 0xFF",
         {{0x10, 0xF3}, {0x11, 0xFF}, {0x12, 0xFF}, {0x13, 0xF8}, {0x14, 0xFF}}},
        {TPage::AlarmTimes,
         "alarm units digits above 9 (shown as 20:30 and 07:35)",
         {{0x10, 0xA5}, {0x11, 0x03}, {0x12, 0x70}, {0x13, 0xF2}, {0x14, 0x31}}},
        {TPage::AlarmTimes,
         "pre-alarm on without an alarm, bit 2 of the hour, period 5",
         {{0x10, 0x10}, {0x11, 0x03}, {0x12, 0x1C}, {0x13, 0x54}, {0x14, 0x50}}},
        {TPage::RainWind,
         "alarms all 0",
         {{0xA0, 0},
          {0xA1, 0},
          {0xA2, 0},
          {0xA3, 0},
          {0xA4, 0},
          {0xA5, 0},
          {0xA6, 0},
          {0xA7, 0},
          {0xA8, 0}}},
        {TPage::RainWind,
         "alarms on at 1999 mm, 199 and 199 mph",
         {{0xA0, 0x07},
          {0xA1, 0x99},
          {0xA2, 0x19},
          {0xA3, 0},
          {0xA4, 0x90},
          {0xA5, 0x19},
          {0xA6, 0},
          {0xA7, 0x90},
          {0xA8, 0x19}}},
        {TPage::RainWind,
         "alarms at 1 mm, 1 and 1 mph",
         {{0xA0, 0x02},
          {0xA1, 0x01},
          {0xA2, 0x00},
          {0xA3, 0},
          {0xA4, 0x10},
          {0xA5, 0x00},
          {0xA6, 0},
          {0xA7, 0x10},
          {0xA8, 0x00}}},
        {TPage::RainWind,
         "alarms at 2000 mm, 200 and 250 mph",
         {{0xA0, 0x05},
          {0xA1, 0x00},
          {0xA2, 0x20},
          {0xA3, 0},
          {0xA4, 0x00},
          {0xA5, 0x20},
          {0xA6, 0},
          {0xA7, 0x00},
          {0xA8, 0x25}}},
        {TPage::RainWind,
         "invalid digits, flag byte 0xFF, zero bytes set",
         {{0xA0, 0xFF},
          {0xA1, 0x0A},
          {0xA2, 0x00},
          {0xA3, 0x55},
          {0xA4, 0xFF},
          {0xA5, 0xFF},
          {0xA6, 0x77},
          {0xA7, 0x1F},
          {0xA8, 0x00}}},
        {TPage::RainWind,
         "rain 0xFFFF, low nibbles set",
         {{0xA0, 0x01},
          {0xA1, 0xFF},
          {0xA2, 0xFF},
          {0xA3, 0x01},
          {0xA4, 0x9A},
          {0xA5, 0x19},
          {0xA6, 0x00},
          {0xA7, 0xA0},
          {0xA8, 0x00}}},
    };
    // The list is built at the first call and lives until the program ends, so callers may keep
    // references into it.
    return cases;
}

}  // namespace

// An untouched transfer of every page, for every value and unit set: the station's memory and
// the mirror stay as they were, and the transfer says so truthfully.
TEST_F(DeviceSettingsStationValues, UntouchedTransfersLeaveTheStationAsItWas) {
    // One station serves all rounds. Open copies its files without overwriting, which fails when
    // the target exists, so it can run only once in a test.
    Open(true);
    for (const TUnitSet& units : kUnitSets) {
        UseUnits(units);
        for (const TStationCase& c : StationCases()) {
            SCOPED_TRACE(std::string(units.name) + ": " + c.what);
            Patch(c.bytes);
            // Patch may have stopped halfway, and then every comparison below would start from an
            // unknown state.
            if (HasFatalFailure()) return;
            // Both copies are taken after the patch, which itself changes station and mirror, and
            // before the page is opened. A byte changed by merely opening the page would therefore
            // be reported as well.
            const std::string memory = Memory();
            const std::string mirror = Mirror();
            QPushButton* button = OpenPage(c.page);
            // An interval code without an entry in the combo, such as 12, leaves nothing chosen
            // and so nothing to send. This has to be asked before Transfer, which asserts that the
            // button is enabled.
            if (!button->isEnabled()) {
                // Only the interval page without an interval chosen offers no transfer.
                EXPECT_EQ(c.page, TPage::Interval);
                EXPECT_EQ(Dialog()->ComboBoxRecordIntervals->currentIndex(), -1);
                continue;
            }
            Transfer(button);
            EXPECT_EQ(Dialog()->StatusText(), "Data sucessfully transmitted");
            // Each changed byte is reported on its own, so one run shows all of them with their
            // addresses.
            for (uint32_t a : Differences(memory, Memory()))
                ADD_FAILURE() << "station byte " << Hex(a) << " changed";
            for (uint32_t a : Differences(mirror, Mirror()))
                ADD_FAILURE() << "mirror byte " << Hex(a) << " changed";
            // Closing ends this opening, so that the next case is shown by a fresh one, filled
            // from the newly patched station.
            Dialog()->ButtonCloseClick();
        }
    }
}

// From the station values above, one field changed at a time: only the bytes of that field
// change (the alarm flags also the pre-alarm bit that follows them), the others keep what the
// station held, and the mirror follows the station.
TEST_F(DeviceSettingsStationValues, ASingleChangeTouchesOnlyItsOwnBytes) {
    // One edit and what it may cause. The edit gets the dialog as an argument because the table is
    // built before the window exists.
    struct Change {
        const char* what;
        std::function<void(TFormDevBasicSettings*)> edit;
        std::set<uint32_t> bytes;  // the only bytes that may change
        // What the station then holds, where the change sets a value.
        std::function<bool(const StaticEEpromRange&)> holds = nullptr;
    };
    using D = TFormDevBasicSettings;
    // The changes are grouped by page and combined below with each station case of the same page.
    // Steps and toggles start from whatever the station holds, so they name no resulting value:
    // "altitude 4999" comes out as 4999 only from 5000.
    const std::vector<std::pair<TPage, std::vector<Change>>> pages = {
        {TPage::Interval,
         {{"interval 1 hour",
           [](D* d) { d->ComboBoxRecordIntervals->setCurrentIndex(4); },
           {0xFE},
           [](const StaticEEpromRange& r) { return r.RecordIntervalCode == 5; }}}},
        {TPage::Altitude,
         {{"altitude 250",
           [](D* d) { d->UpDownSetAltitude->setValue(250); },
           {0x5A, 0x5B, 0x5C},
           [](const StaticEEpromRange& r) { return r.Altitude == 250; }},
          {"altitude 4999", [](D* d) { d->UpDownSetAltitude->stepDown(); }, {0x5A, 0x5B, 0x5C}}}},
        {TPage::AlarmTimes,
         {{"weekday hour",
           [](D* d) { d->UpDownWeekAlarmHours->setValue(7); },
           {0x10},
           [](const StaticEEpromRange& r) { return r.WeekdayAlarmTime.substr(0, 2) == "07"; }},
          {"weekday minute",
           [](D* d) { d->UpDownWeekAlarmMinutes->setValue(30); },
           {0x11},
           [](const StaticEEpromRange& r) { return r.WeekdayAlarmTime.substr(3) == "30"; }},
          {"single hour", [](D* d) { d->UpDownSingleAlarmHours->stepDown(); }, {0x12}},
          {"single minute",
           [](D* d) { d->UpDownSingleAlarmMinutes->setValue(16); },
           {0x13},
           [](const StaticEEpromRange& r) { return r.SingleAlarmTime.substr(3) == "16"; }},
          {"snooze",
           [](D* d) { d->UpDownSnoozeDuration->setValue(5); },
           {0x14},
           [](const StaticEEpromRange& r) { return r.SnoozeDuration == 5; }},
          {"period",
           [](D* d) {
               // Here the index is the period itself, 2 for 2, while in the interval combo index 4
               // stands for code 5.
               d->ComboBoxPreAlarmPeriod->setCurrentIndex(2);
               // The change handler is called by hand after the index is set, so that the dialog
               // treats the new period as the user's choice.
               d->ComboBoxPreAlarmPeriodChange();
           },
           {0x14},
           [](const StaticEEpromRange& r) { return r.PreAlarmPeriod == 2; }},
          {"weekday alarm flag", [](D* d) { d->CheckBoxWeekdayAlarm->toggle(); }, {0x10, 0x12}},
          {"single alarm flag", [](D* d) { d->CheckBoxSingleAlarm->toggle(); }, {0x10, 0x12}},
          {"pre-alarm flag", [](D* d) { d->CheckBoxPreAlarm->toggle(); }, {0x12}}}},
        {TPage::RainWind,
         {{"rain flag", [](D* d) { d->CheckBoxRainAlarm24h->toggle(); }, {0xA0}},
          {"wind flag", [](D* d) { d->CheckBoxWindSpeedAlarm->toggle(); }, {0xA0}},
          {"gust flag", [](D* d) { d->CheckBoxWindGustAlarm->toggle(); }, {0xA0}},
          {"rain limit",
           [](D* d) { d->UpDownRainAlarm24hValue->setValue(25); },
           {0xA1, 0xA2},
           [](const StaticEEpromRange& r) { return r.RainAlarmStatus == 0 && r.RainAlarm == 25; }},
          {"wind limit", [](D* d) { d->UpDownWindSpeedAlarmValue->Step(+1); }, {0xA3, 0xA4, 0xA5}},
          {"gust limit", [](D* d) { d->UpDownWindGustAlarmValue->Step(+1); }, {0xA6, 0xA7, 0xA8}}}},
    };
    Open(true);
    // Three sets are enough to cover the wind limits: converted to km/h, in mph as the station
    // holds them, and as Beaufort levels, where one level spans several mph.
    for (const TUnitSet& units : {kUnitSets[0], kUnitSets[1], kUnitSets[5]}) {
        UseUnits(units);
        for (const TStationCase& start : StationCases()) {
            for (const auto& [page, changes] : pages) {
                // Only the wind limits are shown in the user's units.
                if (page != start.page) continue;
                // The metric set has wind code 1 and the two others 0 and 5, so the interval,
                // altitude and alarm pages run once, under metric.
                if (page != TPage::RainWind && units.wind != kUnitSets[0].wind) continue;
                for (const Change& change : changes) {
                    SCOPED_TRACE(std::string(units.name) + ": " + start.what + ", " + change.what);
                    // The station is patched again for every change, because the transfer of the
                    // change before has altered it.
                    Patch(start.bytes);
                    if (HasFatalFailure()) return;
                    const std::string memory = Memory();
                    QPushButton* button = OpenPage(page);
                    change.edit(Dialog());
                    // Even a start value without an entry, such as interval code 12, must become
                    // transmittable once the user has chosen something. The check comes before
                    // Transfer so that the other changes still run after a failure.
                    if (!button->isEnabled()) {
                        ADD_FAILURE() << "no transfer after a change";
                        continue;
                    }
                    Transfer(button);
                    // Read once, so that the byte check and the mirror check look at the same
                    // state of the station.
                    const std::string after = Memory();
                    const std::set<uint32_t> changed = Differences(memory, after);
                    // The set of a change is an upper limit, not an exact list. A start that
                    // already holds the new value changes nothing: 0x03 in 0x11 is minute 30
                    // before "weekday minute" sets 30.
                    for (uint32_t a : changed)
                        if (change.bytes.count(a) == 0)
                            ADD_FAILURE() << "station byte " << Hex(a) << " changed";
                    // Here the mirror is compared with the station after the transfer and not with
                    // its own earlier state, since it has to change along with the station.
                    EXPECT_EQ(HeaderDifferences(Mirror(), after), "");
                    EXPECT_EQ(Dialog()->StatusText(), "Data sucessfully transmitted");
                    // Checks the window's decoded settings, so the new value must have come back
                    // through the decoder as well as reached the right bytes.
                    if (change.holds) {
                        EXPECT_TRUE(change.holds(window->StaticEEpromRange));
                    }
                    Dialog()->ButtonCloseClick();
                }
            }
        }
    }
}

// A field the user changed and transmitted shows what the station then holds, as an opening of
// the page shows it: no longer marked, without the tooltip, and no longer the user's edit.
TEST_F(DeviceSettingsStationValues, AFieldATransferSentShowsTheStationsValueAfterIt) {
    using D = TFormDevBasicSettings;
    // The field is given as a function because the cases are set up before Open, when there is no
    // dialog yet to take a pointer from.
    struct Case {
        const char* what;
        TPage page;
        TBytes bytes;  // a value the field does not offer
        TSettingField setting;
        std::function<TStationUpDown*(D*)> field;
        std::function<void(D*)> edit;
        const char* shown;
    };
    // Both start values lie above their fields' ranges: 0xFFFF is 65535 where 5000 is the highest
    // entry, and 0x42 is hour 24, with units digit 4 and tens digit 2.
    const Case cases[] = {
        {"altitude 65535 to 250",
         TPage::Altitude,
         {{0x5A, 0xFF}, {0x5B, 0xFF}, {0x5C, 0x00}},
         TSettingField::Altitude,
         [](D* d) { return d->UpDownSetAltitude; },
         [](D* d) { d->UpDownSetAltitude->setValue(250); },
         "250"},
        {"weekday alarm hour 24 to 7",
         TPage::AlarmTimes,
         {{0x10, 0x42}, {0x11, 0x06}, {0x12, 0x93}, {0x13, 0x97}, {0x14, 0x70}},
         TSettingField::WeekdayAlarmHours,
         [](D* d) { return d->UpDownWeekAlarmHours; },
         [](D* d) { d->UpDownWeekAlarmHours->setValue(7); },
         "7"},
    };
    Open(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Patch(c.bytes);
        if (HasFatalFailure()) return;
        QPushButton* button = OpenPage(c.page);
        D* d = Dialog();
        // Marked before and edited after the edit are preconditions. Without them the checks after
        // the transfer could pass on a field that was never marked or changed.
        ASSERT_TRUE(d->FieldMarked(c.setting));
        c.edit(d);
        ASSERT_TRUE(IsEdited(d->EditedFields(), c.setting));
        Transfer(button);
        EXPECT_EQ(d->StatusText(), "Data sucessfully transmitted");
        EXPECT_FALSE(d->FieldMarked(c.setting));
        EXPECT_TRUE(c.field(d)->toolTip().isEmpty()) << c.field(d)->toolTip().toStdString();
        EXPECT_FALSE(IsEdited(d->EditedFields(), c.setting));
        // The up-down shows the hour without a leading zero, so the expected text is "7", though
        // the text beside it writes hours with two digits.
        EXPECT_EQ(c.field(d)->text().toStdString(), c.shown);
        d->ButtonCloseClick();
    }
}

// How a page shows station values it does not offer: as they are, or "--", marked; and the
// pictures of it in both languages.
void DeviceSettingsStationValues::ShowValuesOutsideTheRanges(bool english) {
    {
        Open(true, english);
        // A fatal failure in Open ends only Open, and without a window and a station the rest has
        // nothing to work on.
        if (HasFatalFailure()) return;
        const char* lang = english ? "en" : "de";
        TFormDevBasicSettings* d = nullptr;
        Patch({{0x5A, 0xFF}, {0x5B, 0xFF}, {0x5C, 0x00}});
        OpenPage(TPage::Altitude);
        // The pointer is fetched once and used for all the pages below, since ButtonCloseClick
        // hides the dialog and does not destroy it.
        d = Dialog();
        EXPECT_EQ(d->UpDownSetAltitude->text().toStdString(), "65535");
        EXPECT_EQ(d->StaticTextAltitude->text().toStdString(), "65535");
        EXPECT_TRUE(d->FieldMarked(TSettingField::Altitude));
        EXPECT_FALSE(d->UpDownSetAltitude->toolTip().isEmpty());
        // A value above the range sits one position past the highest entry, at 5001 for the
        // altitude, whatever its real size. One step down from 65535 therefore gives 5000, not
        // 65534.
        d->UpDownSetAltitude->stepDown();
        EXPECT_EQ(d->UpDownSetAltitude->value(), 5000) << "one step down is the highest entry";
        // Stepping back up returns to the station's own value, and the field then no longer counts
        // as edited. It also makes the picture below show the marked value.
        d->UpDownSetAltitude->stepUp();
        EXPECT_FALSE(IsEdited(d->EditedFields(), TSettingField::Altitude));
        d->grab().save(
            ScreenPath((std::string("station_values_altitude_") + lang + ".png").c_str()));
        d->ButtonCloseClick();

        // The digits read 24:60 and 39:79. In 0x70 the high nibble is the period, 7, which has no
        // entry in the combo, and the low nibble is the snooze time, 0, which is shown but marked.
        Patch({{0x10, 0x42}, {0x11, 0x06}, {0x12, 0x93}, {0x13, 0x97}, {0x14, 0x70}});
        OpenPage(TPage::AlarmTimes);
        EXPECT_EQ(d->UpDownWeekAlarmHours->text().toStdString(), "24");
        EXPECT_EQ(d->UpDownWeekAlarmMinutes->text().toStdString(), "60");
        EXPECT_EQ(d->UpDownSingleAlarmHours->text().toStdString(), "39");
        EXPECT_EQ(d->UpDownSingleAlarmMinutes->text().toStdString(), "79");
        EXPECT_EQ(d->UpDownSnoozeDuration->text().toStdString(), "0");
        EXPECT_EQ(d->ComboBoxPreAlarmPeriod->currentIndex(), -1);
        for (TSettingField f : {TSettingField::WeekdayAlarmHours, TSettingField::SingleAlarmMinutes,
                                TSettingField::SnoozeDuration, TSettingField::PreAlarmPeriod})
            EXPECT_TRUE(d->FieldMarked(f)) << static_cast<int>(f);
        // A flag is a single bit, on or off, so it has no value outside its range and stays
        // unmarked beside a marked hour.
        EXPECT_FALSE(d->FieldMarked(TSettingField::WeekdayAlarmOn));
        d->grab().save(
            ScreenPath((std::string("station_values_alarm_times_") + lang + ".png").c_str()));
        d->ButtonCloseClick();

        // Bytes whose units digit is no digit: no time the station could hold, whatever the
        // text of the decoded time says (20:30 and 07:35 here).
        Patch({{0x10, 0xA5}, {0x11, 0x03}, {0x12, 0x70}, {0x13, 0xF2}, {0x14, 0x31}});
        OpenPage(TPage::AlarmTimes);
        // In 0xA5 the units nibble is 0xA, which is no digit, so only the hour becomes "--". The
        // minute byte 0x03 is a proper 30. Each half of a time is judged on its own, and so are
        // its mark and its tooltip.
        EXPECT_EQ(d->UpDownWeekAlarmHours->text().toStdString(), "--");
        EXPECT_EQ(d->UpDownWeekAlarmMinutes->text().toStdString(), "30");
        EXPECT_EQ(d->StaticTextWeekdayAlarm->text().toStdString(), "--:30");
        EXPECT_EQ(d->UpDownSingleAlarmHours->text().toStdString(), "7");
        EXPECT_EQ(d->UpDownSingleAlarmMinutes->text().toStdString(), "--");
        EXPECT_EQ(d->StaticTextSingleAlarm->text().toStdString(), "07:--");
        for (TSettingField f :
             {TSettingField::WeekdayAlarmHours, TSettingField::SingleAlarmMinutes})
            EXPECT_TRUE(d->FieldMarked(f)) << static_cast<int>(f);
        for (TSettingField f :
             {TSettingField::WeekdayAlarmMinutes, TSettingField::SingleAlarmHours})
            EXPECT_FALSE(d->FieldMarked(f)) << static_cast<int>(f);
        EXPECT_FALSE(d->UpDownWeekAlarmHours->toolTip().isEmpty());
        EXPECT_TRUE(d->UpDownWeekAlarmMinutes->toolTip().isEmpty());
        // A value without digits sits one position below the range, at -1 for an hour, so the
        // first step up reaches 0. Stepping down again restores the station's value and withdraws
        // the edit.
        d->UpDownWeekAlarmHours->stepUp();
        EXPECT_EQ(d->UpDownWeekAlarmHours->value(), 0) << "one step up is the lowest entry";
        d->UpDownWeekAlarmHours->stepDown();
        EXPECT_FALSE(IsEdited(d->EditedFields(), TSettingField::WeekdayAlarmHours));
        d->grab().save(
            ScreenPath((std::string("station_values_alarm_digits_") + lang + ".png").c_str()));
        d->ButtonCloseClick();

        // Rain reads 2000 and gust 200, proper digits but too high, while the wind bytes hold no
        // digits. Unlike an altitude or a time that is too high, all three show "--". 0xA3 and
        // 0xA6 are not named and keep their contents.
        Patch({{0xA0, 0x07},
               {0xA1, 0x00},
               {0xA2, 0x20},
               {0xA4, 0xFF},
               {0xA5, 0xFF},
               {0xA7, 0x00},
               {0xA8, 0x20}});
        OpenPage(TPage::RainWind);
        EXPECT_EQ(d->UpDownRainAlarm24hValue->text().toStdString(), "--");
        EXPECT_EQ(d->StaticTextCurrentRainAlarm24h->text().toStdString(), "--");
        EXPECT_EQ(d->EditWindSpeedAlarmValue->text().toStdString(), "--");
        EXPECT_EQ(d->StaticTextCurrentWindSpeedAlarm->text().toStdString(), "--");
        EXPECT_EQ(d->EditWindGustAlarmValue->text().toStdString(), "--");
        for (TSettingField f :
             {TSettingField::RainAlarm, TSettingField::WindAlarm, TSettingField::GustAlarm})
            EXPECT_TRUE(d->FieldMarked(f)) << static_cast<int>(f);
        d->grab().save(
            ScreenPath((std::string("station_values_rain_wind_") + lang + ".png").c_str()));
        d->ButtonCloseClick();

        // The interval code is the low nibble of 0xFE. Code 12 has no entry, so the combo stands
        // at -1, yet the field is marked.
        Patch({{0xFE, 0x0C}});
        OpenPage(TPage::Interval);
        EXPECT_EQ(d->ComboBoxRecordIntervals->currentIndex(), -1);
        EXPECT_TRUE(d->FieldMarked(TSettingField::RecordInterval));
        d->grab().save(
            ScreenPath((std::string("station_values_interval_") + lang + ".png").c_str()));
        d->ButtonCloseClick();
    }
}

// Each language has its own test because Open, which sets the language before the window is made,
// can run only once per test.
TEST_F(DeviceSettingsStationValues, ValuesOutsideTheRangesAreShownAndMarked) {
    ShowValuesOutsideTheRanges(false);
}

TEST_F(DeviceSettingsStationValues, ValuesOutsideTheRangesAreShownAndMarkedInEnglish) {
    ShowValuesOutsideTheRanges(true);
}

namespace {

// Types text into an up-down as a user does: the whole text selected, one key at a time.
// Returns what the field shows then.
std::string Type(QSpinBox* upDown, const std::string& text) {
    // With everything selected the first accepted key replaces the old text. A refused key leaves
    // it in place, which is how "--" can survive the typing.
    upDown->selectAll();
    for (const char c : text) {
        // Only digits and the minus sign are mapped: '7' becomes Qt::Key_0 + 7. Other characters
        // would give a wrong key code.
        const int key = c == '-' ? Qt::Key_Minus : Qt::Key_0 + (c - '0');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
        // sendEvent delivers the key before it returns, so the field has accepted or refused it
        // before the next one is sent.
        QApplication::sendEvent(upDown, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(upDown, &release);
    }
    // This is the text as typed, before interpretText turns it into a value.
    return upDown->text().toStdString();
}

}  // namespace

// The number of the one position outside a field's range, which shows the station's value
// there, typed in: refused as every entry beyond the range is (the key does not go in), never
// taken for the station's value; and an entry within the range is the user's.
TEST_F(DeviceSettingsStationValues, TheNumberThatStandsForTheStationsValueIsRefusedWhenTyped) {
    using D = TFormDevBasicSettings;
    // The expected text holds twice, straight after the keys and once the field has interpreted
    // them, so a field that jumped back to the station's value would be noticed.
    struct Case {
        const char* what;
        TPage page;
        TBytes bytes;
        std::function<TStationUpDown*(D*)> field;
        TSettingField setting;
        const char* typed;
        const char* shown;  // after typing, and after the field took the text
        bool edited;
    };
    // In turn, alarms reads 24:60 and 39:79, digits reads --:30 and 07:--, rain holds no digits
    // and altitude is 65535.
    const TBytes alarms = {{0x10, 0x42}, {0x11, 0x06}, {0x12, 0x93}, {0x13, 0x97}, {0x14, 0x70}};
    const TBytes digits = {{0x10, 0xA5}, {0x11, 0x03}, {0x12, 0x70}, {0x13, 0xF2}, {0x14, 0x31}};
    const TBytes rain = {{0xA0, 0x07}, {0xA1, 0xFF}, {0xA2, 0xFF}};
    const TBytes altitude = {{0x5A, 0xFF}, {0x5B, 0xFF}, {0x5C, 0x00}};
    // Of "5001" the keys 5, 0 and 0 go in and the 1 is refused, as 5001 is past the range, which
    // leaves "500". Of "24" only the 2 stays. In "-1" the minus is refused and the 1 goes in. The
    // rain limit begins at 1 and its station position is 0, so a typed 0 is refused, "--" stays
    // and nothing counts as edited.
    const std::vector<Case> cases = {
        {"5001 into an altitude of 65535", TPage::Altitude, altitude,
         [](D* d) { return d->UpDownSetAltitude; }, TSettingField::Altitude, "5001", "500", true},
        {"5000 into an altitude of 65535", TPage::Altitude, altitude,
         [](D* d) { return d->UpDownSetAltitude; }, TSettingField::Altitude, "5000", "5000", true},
        {"24 into an hour of 39", TPage::AlarmTimes, alarms,
         [](D* d) { return d->UpDownSingleAlarmHours; }, TSettingField::SingleAlarmHours, "24", "2",
         true},
        {"60 into a minute of 79", TPage::AlarmTimes, alarms,
         [](D* d) { return d->UpDownSingleAlarmMinutes; }, TSettingField::SingleAlarmMinutes, "60",
         "6", true},
        {"-1 into an hour without digits", TPage::AlarmTimes, digits,
         [](D* d) { return d->UpDownWeekAlarmHours; }, TSettingField::WeekdayAlarmHours, "-1", "1",
         true},
        {"0 into a rain limit shown as --", TPage::RainWind, rain,
         [](D* d) { return d->UpDownRainAlarm24hValue; }, TSettingField::RainAlarm, "0", "--",
         false},
        {"-1 into a rain limit shown as --", TPage::RainWind, rain,
         [](D* d) { return d->UpDownRainAlarm24hValue; }, TSettingField::RainAlarm, "-1", "1",
         true},
        {"25 into a rain limit shown as --", TPage::RainWind, rain,
         [](D* d) { return d->UpDownRainAlarm24hValue; }, TSettingField::RainAlarm, "25", "25",
         true},
    };
    Open(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Patch(c.bytes);
        if (HasFatalFailure()) return;
        OpenPage(c.page);
        TStationUpDown* field = c.field(Dialog());
        EXPECT_EQ(Type(field, c.typed), c.shown);
        // Makes the field take over its text as a value, as it does when the user leaves it. The
        // edited state is checked only after this.
        field->interpretText();
        EXPECT_EQ(field->text().toStdString(), c.shown);
        EXPECT_EQ(IsEdited(Dialog()->EditedFields(), c.setting), c.edited);
        Dialog()->ButtonCloseClick();
    }
}

// In English the first opening shows the station's record interval in English, in the text
// beside the combo, in the combo and in the status overview, as every later opening does.
TEST_F(DeviceSettingsStationValues, TheFirstEnglishOpeningShowsTheIntervalInEnglish) {
    Open(true, true);
    // The station gets code 5 before any page has been opened, so the first round of the loop
    // really is the dialog's first opening.
    Patch({{0xFE, 0x05}});
    if (HasFatalFailure()) return;
    // The second round is the comparison: both openings must show the same English texts.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        OpenPage(TPage::Interval);
        TFormDevBasicSettings* d = Dialog();
        EXPECT_EQ(d->StaticTextRecordInterval->text().toStdString(), "5: 1 hour");
        EXPECT_EQ(d->ComboBoxRecordIntervals->currentText().toStdString(), "5: 1 hour");
        // Asserted because item(0) of an empty list is a null pointer, which the next check would
        // dereference.
        ASSERT_GT(d->ListBoxDevSettings->count(), 0);
        EXPECT_EQ(d->ListBoxDevSettings->item(0)->text().toStdString(),
                  "Record interval: 5: 1 hour");
        if (opening == 1) d->grab().save(ScreenPath("device_interval_first_opening_en.png"));
        d->ButtonCloseClick();
    }
}
