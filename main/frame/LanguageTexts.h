#pragma once
// The main window's texts in the active language: one member per message key, named after the
// key, the 16 compass names, the captions of controls by their target name, and the texts that
// have no key (English wording fixed in the program). Plain C++.
#include <map>
#include <string>
#include <vector>

// Every message key the main window loads, in loading order.
#define ZEV_MAIN_MESSAGE_KEYS(X)                                                              \
    X(msgReadData) X(msgWaitForData) X(msgStillInitializing) X(msgUsbDllLoaded)               \
    X(msgUsbPortOff) X(msgUsbDeviceOff) X(msgRecordNumber) X(msgLatest) X(msgDate)            \
    X(msgDateTimeFormat) X(msgOverSeaLevel) X(msgRecordPosition) X(msgAcquisitionInterval)    \
    X(msgRecordedMemorySize) X(msgLanguage) X(msgBattery) X(msgNorthLatitude)                 \
    X(msgSouthLatitude) X(msgEasternLongitude) X(msgWesternLongitude) X(msgNeverDst)          \
    X(msgCurrentlyDst) X(msgCurrentlyNoDst) X(msgLabelPressure) X(msgLabelTemp)               \
    X(msgLabelHumidity) X(msgLabelDewpoint) X(msgLabelWindSpeed) X(msgLabelWindGust)          \
    X(msgLabelWindChill) X(msgLabelWindDir) X(msgLabelRainfall) X(msgLabelRainSum)            \
    X(msgLabelWindChillSensTemp) X(msgLabelWindGustSpeed) X(msgLabelWindSensor) X(msgTime)    \
    X(msgIndoor) X(msgChn1) X(msgChn2) X(msgChn3) X(msgChn4) X(msgChn5) X(msgForecast)        \
    X(msgTabPressureLocal) X(msgTabPressureSea) X(msgTabChill) X(msgTabSensTemp)              \
    X(msgTabWindGust) X(msgTabWindSpeed) X(msgTabWindDir) X(msgTabRain) X(msgUVStat)          \
    X(msgToday) X(msgLastHour) X(msgLast24Hours) X(msgYesterday) X(msgLastWeek)               \
    X(msgLastMonth) X(msgMoonIncreasing) X(msgMoonDecreasing) X(msgNewMoon)                   \
    X(msgQuarterMoonFirst) X(msgQuarterMoonLast) X(msgFullMoon) X(msgMonday) X(msgTuesday)    \
    X(msgWednesday) X(msgThursday) X(msgFriday) X(msgSaturday) X(msgSunday)                   \
    X(msgLast12Hours) X(msgLast7Days) X(msgLast30Days) X(msgLast90Days) X(msgLast360Days)     \
    X(msgAllAvailableData) X(msgWind) X(msgGust) X(msgDstAlways) X(msgDstSwitched)            \
    X(msgDstNever) X(msgClosingAfterRead)

struct TLanguageTexts {
#define ZEV_DECLARE_TEXT(key) std::string key;
    ZEV_MAIN_MESSAGE_KEYS(ZEV_DECLARE_TEXT)
#undef ZEV_DECLARE_TEXT

    // Compass names of the sectors 0 (north) to 15, clockwise (keys msgWindDir0 ... msgWindDirF).
    std::string msgWindDir[16];

    // The main window's caption without the model suffix (key FormVeltoMain).
    std::string CaptionBase;

    // Texts without a key: German set by the constructor, English fixed in the program.
    std::string msgReadMirrorComplete;  // complete read
    std::string msgNewDataAvailable;    // the read timer's due read
    std::string msgReadInstant;         // instant block read
    std::string msgReadHeader;          // header read
    std::string msgReadCurrentRecords;  // newest-record read
    std::string msgUsbDllLoadError;
    std::string msgOfflineOperation;
    std::string msgUsbHandlerLoaded;
    std::string msgUsbCableConnected;
    std::string msgUsbDeviceReady;
    std::string msgUsbDllNotFound;
    std::string msgUsbHandlerNotLoaded;
    std::string msgUsbCableNotConnected;
    std::string msgUsbDeviceNotReady;
    std::string msgUnknownUsbError;
    std::string msgUsbErrorOccured;
    std::string msgNotAZevStation;
    std::string msgDataTransmitted;
    std::string msgLatestRecord;

    // Captions by the name of their target control (menu items, actions, labels, tab pages,
    // series titles, ...). Targets that do not exist yet find their text here when they are
    // built.
    std::map<std::string, std::string> Captions;

    // The message keys with their members, for the loader and for lookups by key.
    struct KeyMember {
        const char* key;
        std::string TLanguageTexts::*member;
    };
    static const std::vector<KeyMember>& MessageKeys();

    // The text held for a key (message keys, msgWindDir0..F, the names of the keyless texts,
    // caption targets); empty when none is held.
    std::string Find(const std::string& key) const;
    // The caption held for a target, or fallback.
    std::string Caption(const std::string& target, const std::string& fallback = "") const;
};

// The key of a compass sector: "msgWindDir" and one upper-case hexadecimal digit.
std::string WindDirKey(int sector);
