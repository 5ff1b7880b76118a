#include "SettingFields.h"

#include <array>

TEditedFields AllSettingFields() { return TEditedFields().set(); }

const std::vector<TFieldBits>& SettingFieldBits(TSettingField field) {
    // Whole bytes where the writer writes them whole: the interval byte, the altitude's sign
    // byte, the alarm minute bytes, the bit 2 of the single-alarm hour byte, the unused bits of
    // the rain/wind flag byte, the zero bytes and the zero low nibbles of the speed alarms.
    static const std::array<std::vector<TFieldBits>, kSettingFieldCount> bits = {{
        {{0xFE, 0xFF}},                              // RecordInterval
        {{0x5A, 0xFF}, {0x5B, 0xFF}, {0x5C, 0xFF}},  // Altitude
        {{0x10, 0x04}, {0x12, 0x08}},                // WeekdayAlarmOn (and the pre-alarm bit)
        {{0x10, 0x08}, {0x12, 0x08}},                // SingleAlarmOn (and the pre-alarm bit)
        {{0x12, 0x08}},                              // PreAlarmOn
        {{0x10, 0xF3}},                              // WeekdayAlarmHours
        {{0x11, 0xFF}},                              // WeekdayAlarmMinutes
        {{0x12, 0xF7}},                              // SingleAlarmHours
        {{0x13, 0xFF}},                              // SingleAlarmMinutes
        {{0x14, 0xF0}},                              // PreAlarmPeriod
        {{0x14, 0x0F}},                              // SnoozeDuration
        {{0xA0, 0xFC}},                              // RainAlarmOn
        {{0xA0, 0xFA}},                              // WindAlarmOn
        {{0xA0, 0xF9}},                              // GustAlarmOn
        {{0xA1, 0xFF}, {0xA2, 0xFF}},                // RainAlarm
        {{0xA3, 0xFF}, {0xA4, 0xFF}, {0xA5, 0xFF}},  // WindAlarm
        {{0xA6, 0xFF}, {0xA7, 0xFF}, {0xA8, 0xFF}},  // GustAlarm
    }};
    return bits[static_cast<size_t>(field)];
}

void KeepUneditedBits(uint8_t* block, const uint8_t* asRead, uint32_t blockStart, int count,
                      const TEditedFields& edited) {
    std::vector<uint8_t> written(static_cast<size_t>(count), 0);
    for (int f = 0; f < kSettingFieldCount; ++f) {
        if (!edited.test(static_cast<size_t>(f))) continue;
        for (const TFieldBits& b : SettingFieldBits(static_cast<TSettingField>(f)))
            if (b.Address >= blockStart && b.Address < blockStart + static_cast<uint32_t>(count))
                written[b.Address - blockStart] |= b.Mask;
    }
    for (int i = 0; i < count; ++i)
        block[i] = static_cast<uint8_t>((block[i] & written[static_cast<size_t>(i)]) |
                                        (asRead[i] & ~written[static_cast<size_t>(i)]));
}
