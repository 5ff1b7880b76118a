#pragma once
// One decoded weather record: a history record of the station's ring or the instant block
// (the station's display values), in internal units (degC, %, hPa, mph, rain-gauge counts).
// The main window holds two: RecordDataSet (the ring record decoded last) and InstantDataSet.
#include <cstdint>
#include <string>

#include "StaticEEpromRange.h"

struct DynamicDataSet {
    uint8_t Valid = 0;    // date and time valid (and, for a record, a year was found)
    uint8_t Decoded = 0;  // instant block: 1 once one was decoded; before, the zeros are no values
    uint16_t MinuteOfDay = 0;  // instant block only: hour x 60 + minute
    int32_t Year = 0;
    uint16_t Month = 0;
    uint16_t Day = 0;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    int32_t Weekday = 0;  // 1 = Monday .. 7 = Sunday, as stored

    int32_t TempStatus[6] = {};  // 0 valid, -1 bad digits, -2 / -3 sensor codes
    double Temp[6] = {};         // 0.0 unless valid
    uint8_t HumValid[6] = {};
    double Hum[6] = {};
    uint8_t DewValid[6] = {};
    double Dew[6] = {};  // 0.0 unless valid

    uint8_t PressureValid = 0;
    double Pressure = 0.0;       // sea-level value, as the station stores it
    double LocalPressure = 0.0;  // at the station altitude
    int32_t Forecast = 0;
    uint8_t UvValid = 0;
    double Uv = 0.0;
    int32_t WindChillStatus = 0;  // 0 valid, -1 invalid
    double WindChill = 0.0;
    double WindChillTemp = 0.0;  // air temperature behind the wind chill
    uint8_t SpeedValid = 0;
    double Speed = 0.0;
    uint8_t GustValid = 0;
    double Gust = 0.0;
    std::string StatusText;
    uint16_t Direction = 0;  // sector 0..15
    double Rain = 0.0;       // records: -0.1 for no value; instant block: the raw counter
};

// EEPROM address of ring slot i.
constexpr int kRecordBase = 0x101;
constexpr int kRecordLength = 38;
constexpr int RecordAddress(int ringIndex) { return kRecordBase + kRecordLength * ringIndex; }

// Year of a record stored with month, day and ISO weekday, searched back from the year of the
// newest record. 0 when no year qualifies: the date does not exist, the search reaches a year
// before 2005 (or starts outside 2005..2099), or the date found by stepping back is
// 1 January 2005 (the station's initialisation date). A 29 February searches earlier leap years
// only; every search ends within 28 years.
int32_t FindRecordYear(int32_t lastRecordYear, int month, int day, int32_t weekday);

// The date and time fields of a ring record (it holds no year).
struct RecordDate {
    uint16_t Month = 0;
    uint16_t Day = 0;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    int32_t Weekday = 0;  // 1 = Monday .. 7 = Sunday
};

// The date fields of ring slot ringIndex; false when one of them is invalid or the slot lies
// outside the ring or the buffer.
bool DecodeRecordDate(const uint8_t* buffer, int ringIndex, int ringRecordCount, RecordDate& date);

// Decodes ring slot ringIndex into record. The header (LastRecordYear, Altitude) must have been
// decoded into header first. The UV value is decoded only while deviceIdentityOk is clear. An
// index outside 0 .. ringRecordCount - 1 (or outside the buffer) reads nothing and leaves the
// record invalid. Returns record.Valid.
bool DecodeDynamicRecord(const uint8_t* buffer, int ringIndex, int ringRecordCount,
                         const StaticEEpromRange& header, bool deviceIdentityOk,
                         DynamicDataSet& record);

// Year of the instant block's date and time: of the years around the newest record's, the one
// that puts it nearest to that record (the station's clock runs on from its newest record, so
// just after New Year the instant block belongs to the year after it). A date that exists in
// none of them (29 February) and an unknown newest record (0 or less) give fallbackYear.
int32_t InstantBlockYear(int month, int day, int hour, int minute, double newestRecordTime,
                         int32_t fallbackYear);

// Decodes the instant block (buffer bytes 0..35) into instant. Its year is InstantBlockYear
// with the newest record's time (TDateTime; 0 when unknown), falling back to the header's year
// of the newest record; there is no weekday search. Returns instant.Valid.
bool ValidateInstantValues(const uint8_t* buffer, const StaticEEpromRange& header,
                           bool deviceIdentityOk, DynamicDataSet& instant, StationDecodeSink& sink,
                           double newestRecordTime = 0);
