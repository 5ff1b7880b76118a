#pragma once
// The setting fields the device-settings dialog edits and the bits of the station header that
// each one's encoder writes. A writer encodes the fields the user edited and sends every other
// bit of its block back as the station holds it, so an untouched field never changes, whatever
// the station holds there. Plain C++.
#include <bitset>
#include <cstdint>
#include <vector>

enum class TSettingField : int {
    RecordInterval,
    Altitude,
    WeekdayAlarmOn,
    SingleAlarmOn,
    PreAlarmOn,
    WeekdayAlarmHours,
    WeekdayAlarmMinutes,
    SingleAlarmHours,
    SingleAlarmMinutes,
    PreAlarmPeriod,
    SnoozeDuration,
    RainAlarmOn,
    WindAlarmOn,
    GustAlarmOn,
    RainAlarm,
    WindAlarm,
    GustAlarm,
    Count
};
constexpr int kSettingFieldCount = static_cast<int>(TSettingField::Count);

using TEditedFields = std::bitset<kSettingFieldCount>;
TEditedFields AllSettingFields();
inline bool IsEdited(const TEditedFields& edited, TSettingField field) {
    return edited.test(static_cast<size_t>(field));
}
inline void SetEdited(TEditedFields& edited, TSettingField field, bool on = true) {
    edited.set(static_cast<size_t>(field), on);
}

// Bits of one header byte (EEPROM address).
struct TFieldBits {
    uint32_t Address;
    uint8_t Mask;
};
// The bits a field's encoder writes: its own bits, the bits of a byte the writer writes whole
// when the field changes, and a bit derived from it (the pre-alarm bit from the two alarm flags).
const std::vector<TFieldBits>& SettingFieldBits(TSettingField field);

// The block to send: the bits of the edited fields as the encoders wrote them into `block`,
// every other bit as read (`asRead`). Both hold the block's bytes from blockStart on.
void KeepUneditedBits(uint8_t* block, const uint8_t* asRead, uint32_t blockStart, int count,
                      const TEditedFields& edited);
