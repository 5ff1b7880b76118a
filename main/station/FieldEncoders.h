#pragma once
// Encoders of the station memory fields: the counterparts of the getters in Unitdecode.h. A
// settings writer reads the 32-byte block that holds a setting into the EEpromBuffer, changes
// the setting's bytes with these encoders and sends the block back. Each encoder writes exactly
// the bits of its field and leaves every other bit of the bytes it touches as it was, except
// where a function says that it writes a whole byte.
//
// Location encoders take the buffer and EEPROM addresses (they add the 36 of the instant
// block); the others take the bytes themselves ("places").
#include <cstdint>
#include <string>

// Location block (addresses of the block bytes +0 .. +7; home block 0x06, second block 0x16).
// +0 := degrees, +1 := minutes (swapped BCD); bit 7 of +4 := south.
void EncodeLatitude(uint8_t* buffer, int degreesAddress, int minutesAddress, int southFlag,
                    int minutes, int degrees, int flagsAddress);
// +2 := degrees modulo 100 (swapped BCD), high nibble of +5 := degrees / 100 (bit 4 = 100 or
// more, bits 5-7 cleared), +3 := minutes; bit 6 of +4 := east.
void EncodeLongitude(uint8_t* buffer, int degreesAddress, int minutesAddress, int eastFlag,
                     int minutes, int degrees, int hundredsAddress, int flagsAddress);
// Bit 4 of +4 := the text is "ON"; low nibble of +5 := index of the zone code (0 for "ON" and
// any unknown text).
void EncodeDstZone(uint8_t* buffer, int flagsAddress, int zoneAddress, const std::string& zone);
// The time zone from a text with '.' or ',' as decimal point (no number: 0): bit 3 of +4 :=
// negative, bits 0 and 1 := a fraction (sent as a half hour), high nibble of +7 := whole hours.
void EncodeTimeZone(uint8_t* buffer, int flagsAddress, int hoursAddress, const std::string& text);
// Code clamped to 132; high nibble of +6 and low nibble of +7.
void EncodeCityCode(uint8_t* buffer, int highAddress, int lowAddress, uint16_t code);

// Alarm times: both places written whole (the on flags of the hour byte become 0).
void EncodeWeekdayAlarmTime(uint8_t& hourPlace, uint8_t& minutePlace, int minutes, int hours);
void EncodeSingleAlarmTime(uint8_t& hourPlace, uint8_t& minutePlace, int minutes, int hours);
// Written whole: period code x 16 + snooze (low nibble).
void EncodePreAlarmAndSnooze(uint8_t& place, int preAlarmPeriod, int snoozeDuration);

// Rain alarm 0..1999 as four BCD digits over the two bytes.
void EncodeRainAlarm(uint8_t& lowPlace, uint8_t& highPlace, int value);
// Speed alarm 0..199 whole mph; the low nibble of the low byte is written 0.
void EncodeSpeedAlarm(uint8_t& lowPlace, uint8_t& highPlace, int value);
// The byte the record-interval writer stores at 0xFE.
uint8_t EncodeRecordInterval(int code);

// Low and high byte of a 16-bit word (the altitude at 0x5A, 0x5B).
void SplitWordToBytes(unsigned value, uint8_t& lowPlace, uint8_t& highPlace);
