// The location dialog opened from the device-settings dialog for the home or the second
// location: what it is given before it shows, and whether it asked for a transfer.
#include <QLabel>

#include "UnitVelto_Main.h"
#include "main/window/UnitChangeCity.h"
#include "main/window/UnitDevBasicSettings.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"

// Fills the location dialog from what the device-settings dialog shows, runs it, and tells the
// caller whether to start a transfer. The city code is checked first, so a bad one ends the call
// before the location dialog or PendingLocation is touched. The dialog then gets pointers to both
// stored locations and to PendingLocation, a working copy that takes the edits. False stands for a
// refused code, a closed dialog without a transmit request and the modeless case alike.
bool TFormVeltoMain::ShowChangeCityDialog(bool home) {
    ConnectDeviceSettingsDialogs();
    TFormDevBasicSettings* d = FormDevBasicSettings;
    TFormChangeCity* c = FormChangeCity;
    const std::string codeText =
        (home ? d->StaticTextCityCodeLocal : d->StaticTextCityCode2nd)->text().trimmed().toStdString();
    double code = 0;
    // The range is tested before the cast to int, so the cast meets small values. "1234" passes,
    // "12.5" fails because the cast gives 12, and "70000" fails as above 65535.
    if (!TryTextToFloat(codeText, code, '.') || code < 0 || code > 0xFFFF ||
        code != static_cast<int>(code)) {
        ShowMessageBox("'" + codeText + "' " +
                       SelectLanguageText("is not a valid integer value.",
                                          "ist kein gültiger Integerwert."));
        return false;
    }
    c->LocationKind = home ? "Local" : "2nd";
    c->PresetCityCode = static_cast<uint16_t>(code);
    c->setWindowTitle(QString::fromStdString(
        home ? SelectLanguageText(d->msgChangeLocalCitySettings,
                                  "Lokale Einstellungen (Heimatort) ändern")
             : SelectLanguageText(d->msgChange2ndCitySettings, "Einstellung des 2.ten Ortes ändern")));
    auto text = [](QLabel* label) { return label->text().toStdString(); };
    // The texts go in by position, so their order must match the fields of TCityTexts.
    c->EditedTexts =
        home ? TCityTexts{text(d->StaticTextCityCodeLocal), text(d->StaticTextCityCodeNameLocal),
                          text(d->StaticTextLatitudeLocal), text(d->StaticTextLongitudeLocal),
                          text(d->StaticTextSwitchModeLocal), text(d->StaticTextDSTSwitchedLocal),
                          text(d->StaticTextTimeOffsetLocal)}
             : TCityTexts{text(d->StaticTextCityCode2nd), text(d->StaticTextCityCodeName2nd),
                          text(d->StaticTextLatitude2nd), text(d->StaticTextLongitude2nd),
                          text(d->StaticTextSwitchMode2nd), text(d->StaticTextDSTSwitched2nd),
                          text(d->StaticTextTimeOffset2nd)};
    c->HomeSource = &HomeLocation;
    c->SecondSource = &SecondLocation;
    // What the dialog does not set stays as the location being edited has it.
    PendingLocation = home ? HomeLocation : SecondLocation;
    c->PendingTarget = &PendingLocation;
    c->DstZoneList = DstZoneList;
    c->CityTablePath = AppInfo.AppPath + AppInfo.CityCodeFile;
    c->Texts = LocationTextSet();
    c->NeverText = DstNeverText;
    // show() returns at once, before the user can have chosen anything, so there is no request to
    // report yet.
    if (!ChangeCityModal) {
        c->show();
        return false;
    }
    c->exec();
    return c->TransmitRequested;
}
