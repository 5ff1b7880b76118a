/*
 * Builds the list that ties each caption key to the control it labels. The first group holds names
 * where key and target are the same string; the second holds pairs where they differ. Both end up
 * in one vector, built once and shared by the callers, so a caller sees a single uniform list and
 * need not know which group an entry came from.
 */
#include "CaptionKeys.h"

// The lambda builds the list on the first call and it is kept until the program ends, so the
// returned reference stays valid and later calls cost no rebuild. Since C++11 the initialisation
// of a local static runs once even when several threads arrive at the same time. The vector is
// const, so callers share it without changing it for each other.
const std::vector<TCaptionKey>& MainCaptionKeys() {
    static const std::vector<TCaptionKey> keys = [] {
        // To add a key whose control has the same name, put it in the plain name list; otherwise
        // add a pair to renamed, key first and target second. CheckBox3D becomes {CheckBox3D,
        // CheckBox3D}, while ButtonClose becomes {ButtonClose, FileQuit}. Both fields are strings,
        // so a swapped pair still compiles.
        std::vector<TCaptionKey> k;
        // Keys that name their own control.
        for (const char* name :
             {"CheckBox3D", "CheckBoxFullResolution", "GroupBoxStation", "GroupBoxPressure",
              "GroupBoxWind", "GroupBoxSunMoon", "GroupBoxSun", "GroupBoxMoon", "GroupBoxToday",
              "ButtonTimeSlice", "StaticTextTimeSlice", "ButtonReConnect", "FileUsbReadInstant",
              "FileReadIncremental", "FileDeviceLocalData", "FileChangeAltitude",
              "FileDeviceChannels", "FileSetTimeAlerts", "FileRainWindAlerts",
              "FileSetRecordInterval", "FileDispDevStatus", "FilePrint", "mnuDeviceChannels",
              "mnuFile", "mnuView", "mnuHelp", "mnuDatabaseTools", "HelpContentsPage",
              "HelpContents", "HelpIndex", "HelpTopicSearch", "HelpAbout", "LabelUsbPort",
              "LabelUsbDevice", "LabelUVIndex", "LabelRainSum", "LabelWindChill",
              "LabelWindDirection", "LabelWindSpeed", "LabelWindGust", "LabelSeaLevelPressure",
              "LabelLocalPressure", "LabelUVStat", "LabelSunrise", "LabelSunZenith", "LabelSunset",
              "LabelSunLength", "LabelMoonPhase", "LabelMoonState", "LabelLatitudeLocal",
              "LabelLongitudeLocal", "LabelTableDynamic", "LabelTableCurrent", "LabelTableInstant",
              "LabelTableDbf", "LabelOffline", "StaticTextUsbDevice", "StaticTextArchivRecorded",
              "StaticTextPressureRecorded", "TabSheetDisplay", "TabSheetGrid", "TabSheetHistory",
              "TabSheetInternal", "TabSheetTemperature", "TabSheetHumidity", "TabSheetDewpoint",
              "TabSheetWindChill", "TabSheetWindSpeedGust", "TabSheetPressure",
              "TabSheetRainFall", "TabSheetWindHistoSpeed", "TabSheetWindHistoDir",
              "GroupBoxIndoor", "LabelInMin", "LabelInMax", "LabelOutMin", "LabelOutMax"})
            k.push_back({name, name});
        // Keys whose target has another name.
        const TCaptionKey renamed[] = {
            {"FileReadNewData", "NeueDatenLesen"},
            {"TabSheetSetProgUnits", "FileSelectProgUnits"},
            {"TabSheetSetChannels", "FileSetChannels"},
            {"TabSheetSetTableColumns", "FileSetTableColumns"},
            {"ButtonClose", "FileQuit"},
            {"ButtonUsbOpen", "ConnectionOpen"},
            {"ButtonUsbClearBuffer", "ConnectionClearBuffer"},
            {"ButtonUsbClose", "ConnectionClose"},
            {"ButtonReadMemFile", "FileReadMemFile"},
            {"ButtonUsbReadCurrent", "FileUsbReadCurrent"},
            {"ButtonUsbReadAll", "FileUsbReadAll"},
            {"ButtonWriteMemFile", "FileSaveMemFile"},
            {"mnuFileDevice", "mnuFileDeviceSettings"},
            {"mnuFileProgram", "mnuFileProgramSettings"},
            {"mnuDeviceLocalData", "DeviceLocalData"},
            {"FileLanguage", "mnuLanguage"},
            {"mnuExtras", "mnuHidden"},
            {"pmnuResetColumns", "pmnuResetTable"},
            {"ButtonCancel", "pmnuCancel"},
            {"mnuLegendSymbols", "AnsichtTrendLegende"},
            {"Label5", "LabelPressureUnit"},
            {"LabelCalculatedValues", "StaticTextRecalculatedValues"},
            {"StaticTextUsbPort", "StaticTextUsbCable"},
            {"TabSheetOrigList", "TabSheetDiagram"},
            {"GroupBoxChn1", "GroupBoxOut"},
            {"ChartPressure24hTitle", "ChartPressure24h"},
            {"ChartUV7DaysTitle", "ChartUV7Days"},
            {"ChartWind24hTitle", "ChartWind"},
            {"ChartWindChillLegendChill", "LineSeriesChill"},
            {"ChartWindChillLegendSensor", "LineSeriesWSens"},
            {"ChartWindSpeedLegendWind", "LineSeriesSpeedWind"},
            {"ChartWindSpeedLegendGust", "LineSeriesSpeedGust"},
            {"ChartWindDirLegendDir", "LineSeriesWindDir"},
            {"ChartPressureLegendSea", "LineSeriesPressureSea"},
            {"ChartPressureLegendLocal", "LineSeriesPressureLocal"},
            {"ChartPressureLegendNormal", "LineSeriesPressureConstant"},
            {"ChartRainLegendRain", "LineSeriesRain"},
        };
        // Appended after the plain names, so the order is that of the two lists. The vector does
        // not reject repeats: a key entered twice would appear twice.
        k.insert(k.end(), std::begin(renamed), std::end(renamed));
        return k;
    }();
    return keys;
}
