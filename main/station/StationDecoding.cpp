// The road's calls into the decoders and the location code, with the texts and files the
// window provides.
#include <filesystem>

#include "VeltoCore.h"
#include "platform/ProgramFolder.h"

// Each text is taken as loaded, so a key that yields an empty string leaves that field empty;
// LocationTextSet handles that case differently.
HeaderDecodeTexts TVeltoCore::HeaderTexts() {
    HeaderDecodeTexts t;
    t.msgUVStat = LoadedText("msgUVStat");
    t.msgToday = LoadedText("msgToday");
    t.msgNorthLatitude = LoadedText("msgNorthLatitude");
    t.msgSouthLatitude = LoadedText("msgSouthLatitude");
    t.msgEasternLongitude = LoadedText("msgEasternLongitude");
    t.msgWesternLongitude = LoadedText("msgWesternLongitude");
    return t;
}

// Only a non-empty loaded text replaces a field. For an empty one, the field keeps the value that
// LocationTexts was constructed with.
LocationTexts TVeltoCore::LocationTextSet() {
    LocationTexts t;
    auto take = [this](const char* key, std::string& field) {
        std::string loaded = LoadedText(key);
        if (!loaded.empty()) field = loaded;
    };
    take("msgDstAlways", t.msgDstAlways);
    take("msgDstSwitched", t.msgDstSwitched);
    take("msgDstNever", t.msgDstNever);
    take("msgNeverDst", t.msgNeverDst);
    take("msgCurrentlyDst", t.msgCurrentlyDst);
    take("msgCurrentlyNoDst", t.msgCurrentlyNoDst);
    return t;
}

LocationFiles TVeltoCore::LocationFileSet() {
    LocationFiles f;
    // The city table path always gets the program folder in front, even when its name comes from
    // the settings.
    f.CityTablePath =
        AppInfo.AppPath +
        NativePath(AppInfo.CityCodeFile.empty() ? "CityCode.dat" : AppInfo.CityCodeFile);
    // A configured geo data path is used exactly as it stands, without the program folder; only
    // the default name is placed in that folder.
    f.GeoDataFile =
        AppInfo.GeoDataFile.empty() ? AppInfo.AppPath + "GeoData.ini" : AppInfo.GeoDataFile;
    return f;
}

void TVeltoCore::ValidateStaticValues() {
    ValidateStaticValues0x00_0xFF(EEpromBuffer, RecordIndexWidth, RingRecordCount, DeviceIdentityOk,
                                  HeaderTexts(), StaticEEpromRange, *this);
    // Set only after the decoder has returned, so the flag never precedes the decoded header
    // values.
    HeaderDecoded = true;
}

void TVeltoCore::ValidateVersionInfo() {
    ValidateVersionInfo0x98_0x9C(EEpromBuffer, StaticEEpromRange, *this);
}

void TVeltoCore::ValidateInstant() {
    // The station's newest record as its ring slot holds it, in the header's year (a garbled
    // weekday must not move the clock's year); before the first header and record read, the
    // table's newest.
    TDateTime newest = RingPointerOk ? RecordTimeBefore(CurrentRecordIndex, -1) : 0;
    // Zero or less stands for "no time" here. It covers both an unread ring pointer and a slot
    // lookup that gave no usable time.
    if (newest <= 0) newest = GetLastArchiveRecordTime();
    ValidateInstantValues(EEpromBuffer, StaticEEpromRange, DeviceIdentityOk, InstantDataSet, *this,
                          newest);
}

void TVeltoCore::DecodeRecord(int index) {
    DecodeDynamicRecord(EEpromBuffer, index, RingRecordCount, StaticEEpromRange, DeviceIdentityOk,
                        RecordDataSet);
}

// The leading :: selects the free function of the same name; without it the name would resolve to
// this member, whose parameter list does not fit the call.
void TVeltoCore::DecodeHomeLocation() {
    ::DecodeHomeLocation(StaticEEpromRange, HomeLocation, HomeSummerTimeState, LocationFileSet(),
                         LocationTextSet());
}

void TVeltoCore::DecodeSecondLocation() {
    ::DecodeSecondLocation(StaticEEpromRange, HomeLocation, SecondLocation, LocationFileSet(),
                           LocationTextSet());
}

// Fills the locations without a station. The error_code overload of exists returns false instead
// of throwing, so a path that cannot be checked also ends in the default home location, and
// SecondLocation is then left as it was.
void TVeltoCore::OfflineHomeLocation() {
    LocationFiles files = LocationFileSet();
    std::error_code ec;
    if (std::filesystem::exists(files.GeoDataFile, ec))
        LoadGeoData(files.GeoDataFile, HomeLocation, SecondLocation);
    else
        SetDefaultHomeLocation(HomeLocation);
}

// Only the returned 0 or 1 is kept; the three texts are required by the call and dropped. The
// result depends on the PC clock at the moment of the call, so it goes stale once a switch date
// passes.
void TVeltoCore::ComputeHomeSummerTime() {
    std::string begin, end, state;
    HomeSummerTimeState = GetSummerTimeState(HomeLocation.strSwitchMode, begin, end, state,
                                             HomeLocation.TimeZoneOffset, LocationTextSet());
}
