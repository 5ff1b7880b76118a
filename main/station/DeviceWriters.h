#pragma once
// What the settings writers send and what they report. A writer changes one setting group of
// the station header by read-modify-write of one 32-byte block, reads header and newest record
// back and compares the setting it sent with what the station now holds. Plain C++.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "SettingFields.h"

// Block starts of the six setting groups.
constexpr uint32_t kRecordIntervalBlock = 0xFE;
constexpr uint32_t kAltitudeBlock = 0x5A;
constexpr uint32_t kRainWindAlarmBlock = 0xA0;
constexpr uint32_t kAlarmTimesBlock = 0x10;
constexpr uint32_t kHomeLocationWriteBlock = 0x00;
constexpr uint32_t kSecondLocationWriteBlock = 0x16;

// The altitudes the station can hold that the program accepts (metres).
constexpr int32_t kMinStationAltitude = -200;
constexpr int32_t kMaxStationAltitude = 5000;
// Wind and gust alarm limits the station holds (whole mph).
constexpr int kMaxSpeedAlarmMph = 199;
constexpr int kMaxRainAlarm = 1999;

// How often the record-interval writer reads its block again while the station keeps changing
// the ring pointer or the first ring record.
constexpr int kIntervalWriteTries = 3;

enum class TWriteOutcome {
    Verified,       // sent, and the station holds what was sent
    Mismatch,       // sent, but the header read back holds something else
    ReadBackFailed, // sent, but header or newest record could not be read back
    NoDevice,       // no station attached: nothing sent
    BlockReadFailed,// the block could not be read: nothing sent
    StationBusy,    // the station kept recording between the reads: nothing sent
    Refused,        // a value the station cannot hold: nothing sent
};

inline bool WriteSucceeded(TWriteOutcome outcome) { return outcome == TWriteOutcome::Verified; }

// EEPROM address spans, first and last byte inclusive.
using TAddressSpans = std::vector<std::pair<uint32_t, uint32_t>>;

using TWriteDone = std::function<void(TWriteOutcome)>;

struct TRainWindAlarmSetting {
    bool RainOn = false;
    bool WindOn = false;
    bool GustOn = false;
    int Rain = 0;     // mm, 0..1999
    int WindMph = 0;  // 0..199
    int GustMph = 0;  // 0..199
};

struct TAlarmTimesSetting {
    bool SingleOn = false;
    bool WeekdayOn = false;
    bool PreAlarmOn = false;
    int WeekdayHours = 0, WeekdayMinutes = 0;
    int SingleHours = 0, SingleMinutes = 0;
    int PreAlarmCode = 0;  // 0..6
    int Snooze = 1;        // 1..15
};

// The setting values the writers refuse before anything goes to the station. Only the edited
// fields are tested: a field the user left alone goes back as the station holds it.
bool RecordIntervalCodeSendable(int code);
// A double, so that a text's value is tested before it is made an int32_t.
bool StationAltitudeSendable(double altitude);
bool RainWindAlarmSendable(const TRainWindAlarmSetting& s,
                           const TEditedFields& edited = AllSettingFields());
bool AlarmTimesSendable(const TAlarmTimesSetting& s,
                        const TEditedFields& edited = AllSettingFields());
