#pragma once
// The decoded station header (EEPROM 0x00..0xFF) and the operations that fill it.
//
// The decoding needs no widget: what it shows on the way (today's date, the pressure stamp,
// the UV list, the range of the record up-down) and what it asks of the window (log line,
// weekday names, the two location decoders) goes through StationDecodeSink, whose defaults do
// nothing. The main window (or the station core) implements it and connects the controls.
#include <cstdint>
#include <string>

// The loaded English texts the decoders show; with German texts the built-in literals are used
// (SelectLanguageText). The window fills it from its LanguageTexts.
struct HeaderDecodeTexts {
    std::string msgUVStat;
    std::string msgToday;
    std::string msgNorthLatitude;
    std::string msgSouthLatitude;
    std::string msgEasternLongitude;
    std::string msgWesternLongitude;
};

class StationDecodeSink {
  public:
    virtual ~StationDecodeSink() = default;
    virtual void LogMessage(const std::string& text) { (void)text; }
    // Name of an ISO weekday (1 = Monday .. 7 = Sunday), empty for any other number. The
    // default gives the German names; the window answers in its language.
    virtual std::string GetWeekdayName(int weekday);
    // StaticTextToday of the display page ("Montag, 5.3.2007").
    virtual void SetTodayText(const std::string& text) { (void)text; }
    // StaticTextPressureRecorded ("5.3. 14:05").
    virtual void SetPressureRecordedText(const std::string& text) { (void)text; }
    // One line appended to the UV-history list ListBoxUVHist.
    virtual void AppendUvHistoryLine(const std::string& line) { (void)line; }
    // Highest position of the record up-down UpDownEEpromRecord: the last ring index.
    virtual void SetRecordUpDownMaximum(int highestIndex) { (void)highestIndex; }
    // The location decoders, run at their place in the header decoding; the numeric fields of
    // both blocks are already in the StaticEEpromRange when they are called.
    virtual void DecodeHomeLocation() {}
    virtual void DecodeSecondLocation() {}
};

struct StaticEEpromRange {
    uint16_t ClockByte0 = 0;
    uint16_t ClockByte1 = 0;
    uint16_t Day = 0;
    uint16_t Hour = 0;
    std::string RadioAgeText;
    int32_t Year = 0;
    uint16_t Month = 0;

    int32_t HomeLatitudeDegrees = 0;
    int32_t HomeLatitudeMinutes = 0;
    int32_t HomeLongitudeDegrees = 0;  // without the hundreds
    int32_t HomeLongitudeMinutes = 0;
    int32_t HomeSouth = 0;
    int32_t HomeEast = 0;
    std::string HomeLatitudeText;
    std::string HomeLongitudeText;
    uint8_t HomeDstAlways = 0;
    float HomeTimeZone = 0.0f;
    int32_t HomeLongitudeHundreds = 0;
    std::string HomeDstZone;
    std::string HomeStationLanguage;
    int32_t HomeCityCode = 0;

    std::string TimeFormat;
    uint8_t SingleAlarmOn = 0;
    uint8_t WeekdayAlarmOn = 0;
    std::string WeekdayAlarmTime;
    uint8_t PreAlarmOn = 0;
    std::string SingleAlarmTime;
    int32_t PreAlarmPeriod = 0;
    int32_t SnoozeDuration = 0;

    int32_t SecondLatitudeDegrees = 0;
    int32_t SecondLatitudeMinutes = 0;
    int32_t SecondLongitudeDegrees = 0;
    int32_t SecondLongitudeMinutes = 0;
    int32_t SecondSouth = 0;
    std::string SecondLatitudeText;
    int32_t SecondEast = 0;
    std::string SecondLongitudeText;
    uint8_t SecondDstAlways = 0;
    float SecondTimeZone = 0.0f;
    int32_t SecondLongitudeHundreds = 0;
    std::string SecondDstZone;
    int32_t SecondCityCode = 0;

    double TempMin[6] = {};
    double TempMax[6] = {};
    double HumMin[6] = {};
    double HumMax[6] = {};
    int32_t TempTrend[6] = {};
    int32_t HumTrend[6] = {};
    std::string BatteryText;
    double UvHistory[8] = {};  // index 0 today, k = k days ago
    int32_t Altitude = 0;

    uint16_t PressureStampMonth = 0;
    int32_t PressureStampWeekday = 0;
    uint16_t PressureStampDay = 0;
    uint16_t PressureStampHour = 0;
    uint16_t PressureStampMinute = 0;
    double PressureHistory24h[25] = {};  // index n = n hours before the stamp

    std::string VersionText[5];
    int32_t VersionClass = 0;

    uint8_t RainAlarmOn = 0;
    uint8_t WindAlarmOn = 0;
    uint8_t GustAlarmOn = 0;
    int32_t RainAlarm = 0;
    int32_t WindAlarm = 0;
    int32_t GustAlarm = 0;
    // The getters' results for the three limits: 0 valid, 1 invalid (the limit then reads 0,
    // which the station does not hold).
    int32_t RainAlarmStatus = 0;
    int32_t WindAlarmStatus = 0;
    int32_t GustAlarmStatus = 0;
    double WindMax = 0.0;
    double GustMax = 0.0;
    double RainYesterday = 0.0;
    double RainLastWeek = 0.0;
    double RainLastMonth = 0.0;

    int32_t LastRecordYear = 0;
    int32_t MemorySize = 0;  // set by the memory probe of the connection start, not here
    int32_t RecordIntervalCode = 0;
    int32_t NextRecordIndex = 0;
    int32_t CurrentRecordIndex = 0;

    // Set by the last decoding when the ring write pointer lies inside the ring
    // (NextRecordIndex < RingRecordCount), so that NextRecordIndex and CurrentRecordIndex can
    // address a slot. A clear flag is a bad header (an erased 0xFF header, for one): neither
    // index may then be used.
    uint8_t RingPointerValid = 0;
};

// The numbers of one location block (home at 0x06, second at 0x16), as the station holds them.
struct StationLocationBlock {
    int32_t LatitudeDegrees = 0;
    int32_t LatitudeMinutes = 0;
    int32_t LongitudeDegrees = 0;  // without the hundreds
    int32_t LongitudeMinutes = 0;
    int32_t South = 0;
    int32_t East = 0;
    uint8_t DstAlways = 0;
    float TimeZone = 0.0f;
    int32_t LongitudeHundreds = 0;
    std::string DstZone;
    std::string StationLanguage;  // home block only; empty text for a language index above 5
    int32_t CityCode = 0;
};
constexpr int kHomeLocationBlock = 0x06;
constexpr int kSecondLocationBlock = 0x16;
StationLocationBlock DecodeStationLocationBlock(const uint8_t* buffer, int blockAddress);

// Hemisphere texts of a location flags byte (bit 7 south, bit 6 east) in the active language.
std::string LatitudeHemisphereText(int south, const HeaderDecodeTexts& texts);
std::string LongitudeHemisphereText(int east, const HeaderDecodeTexts& texts);

// Decodes the whole header of the buffer into range, in the station's field order, and shows
// what the decoding shows through the sink. The UV history is decoded only while
// deviceIdentityOk is clear. Returns RingPointerValid: false for a header whose write pointer
// lies outside a ring of ringRecordCount slots (logged as a bad header).
bool ValidateStaticValues0x00_0xFF(const uint8_t* buffer, int recordIndexWidth, int ringRecordCount,
                                   bool deviceIdentityOk, const HeaderDecodeTexts& texts,
                                   StaticEEpromRange& range, StationDecodeSink& sink);

// Fills VersionText and VersionClass from the hardware version bytes 0x98..0x9C and returns the
// class (0 = a version the program does not know; ClassifyStationVersion then told the user).
int32_t ValidateVersionInfo0x98_0x9C(const uint8_t* buffer, StaticEEpromRange& range,
                                     StationDecodeSink& sink);

// The steps of ValidateStaticValues0x00_0xFF.
void DecodeStationDate(const uint8_t* buffer, StaticEEpromRange& range, StationDecodeSink& sink);
void DecodeLocationIntoRange(const uint8_t* buffer, bool home, const HeaderDecodeTexts& texts,
                             StaticEEpromRange& range);
void DecodeTimeAlarmSettings(const uint8_t* buffer, StaticEEpromRange& range);
void DecodeMinMaxValues(const uint8_t* buffer, StaticEEpromRange& range);
void DecodeTrendIndicators(const uint8_t* buffer, StaticEEpromRange& range);
void DecodeUvHistory(const uint8_t* buffer, const HeaderDecodeTexts& texts,
                     StaticEEpromRange& range, StationDecodeSink& sink);
void DecodePressureHistory(const uint8_t* buffer, StaticEEpromRange& range,
                           StationDecodeSink& sink);
void DecodeRainWindAlarms(const uint8_t* buffer, StaticEEpromRange& range);

// Copies the decoded home position into a location record (CityStructure); its other fields
// stay as they are.
template <class Location>
void TakeHomeLocationFromStation(const StaticEEpromRange& range, Location& home) {
    home.LatitudeDegrees = static_cast<decltype(home.LatitudeDegrees)>(range.HomeLatitudeDegrees);
    home.LatitudeMinutes = static_cast<decltype(home.LatitudeMinutes)>(range.HomeLatitudeMinutes);
    home.LatitudeNSIdx = static_cast<decltype(home.LatitudeNSIdx)>(range.HomeSouth);
    home.LongitudeDegrees = static_cast<decltype(home.LongitudeDegrees)>(
        range.HomeLongitudeHundreds + range.HomeLongitudeDegrees);
    home.LongitudeMinutes =
        static_cast<decltype(home.LongitudeMinutes)>(range.HomeLongitudeMinutes);
    home.LongitudeWEIdx = static_cast<decltype(home.LongitudeWEIdx)>(range.HomeEast);
}
