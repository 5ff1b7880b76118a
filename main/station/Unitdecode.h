#pragma once
// Field getters of the station memory: small stateless functions over the EEpromBuffer.
//
// The buffer holds the 36-byte instant block (the station's display values) in bytes 0..35
// and the EEPROM image from byte 36 on. Instant getters take buffer offsets 0..35 directly;
// EEPROM getters take EEPROM addresses and add the 36 themselves. No getter checks its
// addresses: callers pass places inside the buffer.
//
// A flag getter returns 1 when the field is valid, a status getter 0 (negative codes for bad
// digits and sensor states). The output always receives a value: the invalid value of the
// coding when the field is invalid (humidity is the one exception, see below). Argument
// order: buffer, output (where there is one), low-byte place, high-byte place, further places.
#include <cstdint>
#include <string>

// Offset of EEPROM address 0 in the EEpromBuffer.
constexpr int kEEpromOffset = 36;

// Temperature and wind-chill status codes.
constexpr int32_t kTempValid = 0;
constexpr int32_t kTempBadDigits = -1;
constexpr int32_t kTempSensorCodeB = -2;  // units digit 0xB
constexpr int32_t kTempSensorCodeC = -3;  // units digit 0xC

// Value of an EEPROM rain counter that holds no count (65535).
constexpr double kNoRainCount = -0.1;

// ---------------------------------------------------------------------------------------------
// Getters of the instant block (buffer offsets 0..35).
uint8_t DecodeInstantMonth(const uint8_t* buffer, uint16_t& month, int offset);
uint8_t DecodeInstantWeekday(const uint8_t* buffer, int32_t& weekday, int offset);
uint8_t DecodeInstantDay(const uint8_t* buffer, uint16_t& day, int offset);
uint8_t DecodeInstantHour(const uint8_t* buffer, uint16_t& hour, int offset);
uint8_t DecodeInstantMinute(const uint8_t* buffer, uint16_t& minute, int offset);
// Tests the units digit only.
int32_t DecodeInstantTemp(const uint8_t* buffer, double& temp, int low, int high);
uint8_t DecodeInstantHumidity(const uint8_t* buffer, double& humidity, int offset);
uint8_t DecodeInstantUvIndex(const uint8_t* buffer, double& uv, int low, int high);
uint8_t DecodeInstantPressure(const uint8_t* buffer, double& pressure, int low, int high);
int32_t DecodeInstantWindChill(const uint8_t* buffer, double& chill, int low, int high);
uint8_t DecodeInstantWindSpeed(const uint8_t* buffer, double& speed, int low, int high);
// The raw counter, no test (65535 stays 65535).
double DecodeInstantRainCount(const uint8_t* buffer, int low, int high);
int32_t DecodeInstantForecast(const uint8_t* buffer, int offset);
std::string InstantStatusText(const uint8_t* buffer, int offset);
uint16_t DecodeInstantDirection(const uint8_t* buffer, int offset);

// ---------------------------------------------------------------------------------------------
// The same fields in the EEPROM (history records and header; EEPROM addresses).
// Month and weekday byte: month = low nibble (1..12), weekday = high nibble (1..7, 1 = Monday).
uint8_t DecodeMonth(const uint8_t* buffer, uint16_t& month, int address);
uint8_t DecodeWeekday(const uint8_t* buffer, int32_t& weekday, int address);
// Plain BCD: high nibble x 10 + low nibble, valid in the field's range only (no digit test).
uint8_t DecodeDay(const uint8_t* buffer, uint16_t& day, int address);        // 1..31
uint8_t DecodeHour(const uint8_t* buffer, uint16_t& hour, int address);      // 0..23
uint8_t DecodeMinute(const uint8_t* buffer, uint16_t& minute, int address);  // 0..59
// Status 0, -1 (a digit above 9), -2 / -3 (units digit 0xB / 0xC); 0.0 unless valid.
int32_t DecodeTemp(const uint8_t* buffer, double& temp, int low, int high);
// Valid when both digits are 0..9. Invalid: 100.0 when tens x 10 + units is 100 or more, else
// the output is left as it was.
uint8_t DecodeHumidity(const uint8_t* buffer, double& humidity, int address);
uint8_t DecodeUvValue(const uint8_t* buffer, double& uv, int low, int high);
// A byte 0xFF gives 0.0 and invalid; else the value is stored, valid within 225..1175 hPa.
uint8_t DecodePressure(const uint8_t* buffer, double& pressure, int low, int high);
// Status 0 only when bit 6 of the high byte is set and every digit is 0..9; else -1 and 0.0.
int32_t DecodeWindChill(const uint8_t* buffer, double& chill, int low, int high);
// mph, 0.0..199.9; invalid (0.0) when a digit is above 9.
uint8_t DecodeWindSpeed(const uint8_t* buffer, double& speed, int low, int high);
// Gauge counts; 65535 gives kNoRainCount and invalid.
uint8_t DecodeRainCount(const uint8_t* buffer, double& rain, int low, int high);
// Low nibble; 15 reads as 7.
int32_t DecodeForecast(const uint8_t* buffer, int address);
// "Restart", "Clear memory", "Miss link", "Measurement" or "Unknown" by the high nibble.
std::string RecordStatusText(const uint8_t* buffer, int address);
// Sector 0..15 (low nibble).
uint16_t DecodeDirection(const uint8_t* buffer, int address);

// ---------------------------------------------------------------------------------------------
// Header-only getters (EEPROM addresses).
// Station clock 0x00..0x05: swapped BCD with the tens in the stated low bits.
uint8_t DecodeClockByte0(const uint8_t* buffer, uint16_t& value,
                         int address);  // tens bits 0-2, < 60
uint8_t DecodeClockByte1(const uint8_t* buffer, uint16_t& value,
                         int address);                                      // tens bits 0-3, < 60
uint8_t DecodeClockDay(const uint8_t* buffer, uint16_t& day, int address);  // tens bits 0-1, 1..31
uint8_t DecodeClockHour(const uint8_t* buffer, uint16_t& hour,
                        int address);  // tens bits 0-1, 0..23
uint8_t DecodeClockMonth(const uint8_t* buffer, uint16_t& month, int address);  // tens bit 0, 1..12
uint8_t DecodeClockYear(const uint8_t* buffer, int32_t& year, int address);     // 2000..2099
// Radio-time age of bits 2 and 3: "Td < 2h", "2h <= Td < 2d", "2d <= Td < 7d", "7d <= Td".
std::string ClockAgeText(const uint8_t* buffer, int address);

// Location block (home at 0x06, second at 0x16; the addresses are those of the block bytes).
int32_t DecodeLatitudeDegrees(const uint8_t* buffer, int address);   // +0
int32_t DecodeLatitudeMinutes(const uint8_t* buffer, int address);   // +1
int32_t DecodeLongitudeDegrees(const uint8_t* buffer, int address);  // +2, without the hundreds
int32_t DecodeLongitudeMinutes(const uint8_t* buffer, int address);  // +3
int32_t DecodeSouthFlag(const uint8_t* buffer, int address);         // +4 bit 7
int32_t DecodeEastFlag(const uint8_t* buffer, int address);          // +4 bit 6
int32_t DecodeDstOnFlag(const uint8_t* buffer, int address);         // +4 bit 4
// Hours nibble of +7, plus 0.5 when bits 0 and 1 of +4 are both set, negative when bit 3 is.
float DecodeTimeZone(const uint8_t* buffer, int flagsAddress, int hoursAddress);
int32_t DecodeLongitudeHundreds(const uint8_t* buffer, int address);  // +5 bit 4: 100, else 0
// Zone code of the low nibble of +5, or "ON" when the always bit of +4 is set.
std::string DstZoneText(const uint8_t* buffer, int flagsAddress, int zoneAddress);
// "0-Eng" .. "5-Dut" from the low nibble of home +6; empty for any other value.
std::string StationLanguageText(const uint8_t* buffer, int address);
// (+6 AND 0xF0) OR (+7 AND 0x0F), 132 when larger.
int32_t DecodeCityCode(const uint8_t* buffer, int highAddress, int lowAddress);

// The 16 summer-time zone codes by station index (0 "NO" .. 15 "SZ").
extern const char* const kDstZoneCodes[16];
constexpr int32_t kHighestCityCode = 132;

// Clock format and alarms.
std::string TimeFormatText(const uint8_t* buffer, int address);    // "24h - tt.mm.jjjj", ...
int32_t DecodeWeekdayAlarmOn(const uint8_t* buffer, int address);  // 0x10 bit 2
int32_t DecodeSingleAlarmOn(const uint8_t* buffer, int address);   // 0x10 bit 3
std::string WeekdayAlarmTimeText(const uint8_t* buffer, int hourAddress, int minuteAddress);
int32_t DecodePreAlarmOn(const uint8_t* buffer, int address);  // 0x12 bit 3
std::string SingleAlarmTimeText(const uint8_t* buffer, int hourAddress, int minuteAddress);
int32_t DecodePreAlarmPeriod(const uint8_t* buffer, int address);  // 0x14 high nibble
int32_t DecodeSnoozeDuration(const uint8_t* buffer, int address);  // 0x14 low nibble

// Trend codes: the 2-bit code of bits 0-1, 2-3, 4-5, 6-7 of one trend byte.
int32_t DecodeTrendBits01(const uint8_t* buffer, int address);
int32_t DecodeTrendBits23(const uint8_t* buffer, int address);
int32_t DecodeTrendBits45(const uint8_t* buffer, int address);
int32_t DecodeTrendBits67(const uint8_t* buffer, int address);

// Eight characters, bit 7 first: '+' set, '-' clear.
std::string BatteryStatusText(const uint8_t* buffer, int address);
// UV value whose units are the high nibble of the first byte, tens and hundreds the low and
// high nibble of the second.
uint8_t DecodeUvValueShifted(const uint8_t* buffer, double& uv, int first, int second);
// Metres: high x 256 + low, negative when bit 3 of the sign byte is set.
int32_t DecodeAltitude(const uint8_t* buffer, int low, int high, int sign);
// Two upper-case hexadecimal digits of one byte.
std::string ByteHexText(const uint8_t* buffer, int address);

// Rain and wind alarms.
int32_t DecodeRainAlarmOn(const uint8_t* buffer, int address);  // 0xA0 bit 2
int32_t DecodeWindAlarmOn(const uint8_t* buffer, int address);  // 0xA0 bit 1
int32_t DecodeGustAlarmOn(const uint8_t* buffer, int address);  // 0xA0 bit 0
// 0 valid or 1 (value 0); 0..1999.
int32_t DecodeRainAlarm(const uint8_t* buffer, int32_t& value, int low, int high);
// 0 valid or 1 (value 0); whole mph 0..199.
int32_t DecodeSpeedAlarm(const uint8_t* buffer, int32_t& value, int low, int high);

// Memory and ring.
int32_t DecodeLastRecordYear(const uint8_t* buffer, int address);  // 2000 + plain BCD
int32_t DecodeMemorySize(const uint8_t* buffer, int address);      // bytes, from bits 0 and 1
int32_t DecodeRecordInterval(const uint8_t* buffer, int address);  // low nibble
// Ring write pointer: the low byte alone with width 1, high x 256 + low with width 2.
int32_t DecodeNextRecordIndex(const uint8_t* buffer, int recordIndexWidth, int highAddress,
                              int lowAddress);
// The slot before the write pointer; RingRecordCount - 1 when the pointer is 0. The result is
// not bounded by the ring: callers check it (ValidateStaticValues0x00_0xFF reports it).
int32_t DecodeCurrentRecordIndex(const uint8_t* buffer, int recordIndexWidth, int ringRecordCount,
                                 int lowAddress, int highAddress);
