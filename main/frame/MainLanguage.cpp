// German and English texts of the main window, the install language, weekday and interval
// texts, the language menu and the help commands.
#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QSignalBlocker>
#include <QStatusBar>

#include "CaptionKeys.h"
#include "UnitVelto_Main.h"
#include "main/station/SummerTimeRules.h"
#include "main/station/Unitconvertunits.h"
#include "main/window/ActivatedDialog.h"
#include "main/window/LanguageFile.h"
#include "main/window/RecordIntervalTexts.h"
#include "platform/Help.h"
#include "platform/IniFile.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"

namespace {

// Hours of the eight diagram periods, the item's object in the period list.
constexpr int kPeriodHours[8] = {1, 12, 24, 168, 720, 2160, 8760, 876000};

// Sets the caption base; a model suffix that a connection start appended to the caption stays,
// so reloading the texts (after the program-settings dialog) does not drop it.
void SetCaptionBase(QWidget* window, std::string& base, const std::string& text) {
    // With the base "Wetterstation" and the title "Wetterstation X", the suffix is " X", and the
    // new text "Station" gives the title "Station X". On the first load the base is empty, so the
    // whole title is replaced.
    const std::string title = window->windowTitle().toStdString();
    std::string suffix;
    if (!base.empty() && title.size() > base.size() && title.compare(0, base.size(), base) == 0)
        suffix = title.substr(base.size());
    // base refers to the stored CaptionBase. It may change only after the suffix was cut off with
    // the old value, and it must change so that the next reload can find the suffix again.
    base = text;
    window->setWindowTitle(QString::fromStdString(base + suffix));
}

}  // namespace

// Names and kPeriodHours are matched by position, so the names must come in the order of that
// table, from one hour up to all data.
void TFormVeltoMain::FillDiagramPeriods(const std::vector<std::string>& names) {
    // Texts loaded again (after the program-settings dialog) keep the user's choice and do not
    // announce a change of it.
    const bool refill = ComboBoxDiagrams->count() > 0;
    // Read before clear(), which resets the current index. The first fill selects index 2, which
    // carries 24 hours.
    const int choice = refill ? ComboBoxDiagrams->currentIndex() : 2;
    // A blocker made with a null pointer does nothing, so the first fill does emit its index
    // changes, while a refill stays silent until the method ends.
    const QSignalBlocker quiet(refill ? ComboBoxDiagrams : nullptr);
    ComboBoxDiagrams->clear();
    // The hours travel with the item as its data, so code that reads the choice does not depend on
    // the translated name. Names beyond the eighth would have no hours and are dropped.
    for (size_t i = 0; i < names.size() && i < 8; ++i)
        ComboBoxDiagrams->addItem(QString::fromStdString(names[i]), kPeriodHours[i]);
    ComboBoxDiagrams->setCurrentIndex(choice);
}

// Index 0 is wind and index 1 is gust in both lists. The choice is kept by index, so this order
// must not change. SetGermanTexts does not call this and leaves both lists as they are.
void TFormVeltoMain::FillWindCombos(const std::string& wind, const std::string& gust) {
    for (QComboBox* combo : {ComboBoxWindGustSpeed, ComboBoxWindGustDir}) {
        const bool refill = combo->count() > 0;
        const int choice = refill ? combo->currentIndex() : 0;
        const QSignalBlocker quiet(refill ? combo : nullptr);
        combo->clear();
        combo->addItem(QString::fromStdString(wind));
        combo->addItem(QString::fromStdString(gust));
        combo->setCurrentIndex(choice);
    }
}

// Sets only texts that are read straight from LanguageTexts. Others, such as the weekday names,
// have their German wording at the place of use, as the second argument of SelectLanguageText.
void TFormVeltoMain::SetGermanTexts() {
    TLanguageTexts& t = LanguageTexts;
    SetCaptionBase(this, t.CaptionBase, "Wetterstation");
    t.msgReadData = "lesen ...";
    t.msgWaitForData = "warten ...";
    t.msgLabelPressure = "Luftdruck";
    t.msgLabelTemp = "Temperatur";
    t.msgLabelHumidity = "Feuchte";
    t.msgLabelDewpoint = "Taupunkt";
    t.msgLabelWindSpeed = "Windgeschw.";
    t.msgLabelWindGust = "Böengeschw.";
    t.msgLabelWindChill = "Windchill";
    t.msgLabelWindSensor = "Temperatur";
    t.msgLabelRainfall = "Regenmenge";
    t.msgLabelRainSum = "Gesamtmenge";
    t.msgLabelWindChillSensTemp = "Windchill/Sensor-Temp.";
    t.msgLabelWindGustSpeed = "Böen-/Windgeschwindigkeit";
    t.msgLabelWindDir = "Windrichtung 0 ... 360°";
    t.msgTabPressureLocal = "Lokal";
    t.msgTabPressureSea = "NN";
    t.msgTabChill = "Chill";
    t.msgTabSensTemp = "Sensor";
    t.msgTabWindGust = "Böen";
    t.msgTabWindSpeed = "Wind";
    t.msgTabWindDir = "Richtung";
    t.msgTabRain = "Regen";
    t.msgLastHour = "letzte Stunde";
    t.msgLast24Hours = "letzte 24h";
    t.msgLatest = "die letzten";
    // The unit texts live in the converter. If it does not exist yet, they are skipped, and this
    // method must run again once it does.
    if (ConvertUnits != nullptr) {
        ConvertUnits->HumidityText = "%r.F.";
        ConvertUnits->KnotsText = "kn";
    }
    DiagramTimeSlice.RelativeUnitText = "Stunden";
    FillDiagramPeriods({"letzte Stunde", "letzte 12h", "letzte 24h", "letzte 7 Tage",
                        "letzte 30 Tage", "letzte 90 Tage", "ganzes Jahr", "Alle Daten"});
    // assign replaces the old content, so running this again does not double the zones.
    DstZoneList.assign(std::begin(kDstZoneLines), std::end(kDstZoneLines));
}

// The order matters: messages are read first, then the lists and captions built from them, and the
// controls are written last. The scope object lives to the end of the method, so each
// ReadLanguageText call falls within it.
void TFormVeltoMain::LoadLanguageTexts() {
    TLanguageIniScope language;
    TLanguageTexts& t = LanguageTexts;
    // The table pairs each key with a pointer to a member, so a further message needs an entry
    // there and no new line here.
    for (const auto& k : TLanguageTexts::MessageKeys()) t.*k.member = ReadLanguageText(k.key);

    SetCaptionBase(this, t.CaptionBase, ReadLanguageText("FormVeltoMain"));
    const std::string humidity = ReadLanguageText("msgUnitrH");
    const std::string knots = ReadLanguageText("msgUnitWindKnots");
    if (ConvertUnits != nullptr) {
        ConvertUnits->HumidityText = humidity;
        ConvertUnits->KnotsText = knots;
    }
    DiagramTimeSlice.RelativeUnitText = ReadLanguageText("ComboBoxSliceUnitHours");
    // Sixteen directions, so neighbouring entries lie 22.5 degrees apart.
    for (int s = 0; s < 16; ++s) t.msgWindDir[s] = ReadLanguageText(WindDirKey(s));

    // Uses the messages read by the loop above and must stay below it. The seventh name,
    // msgLast360Days, is paired with 8760 hours, which is 365 days.
    FillDiagramPeriods({t.msgLastHour, t.msgLast12Hours, t.msgLast24Hours, t.msgLast7Days,
                        t.msgLast30Days, t.msgLast90Days, t.msgLast360Days, t.msgAllAvailableData});
    FillWindCombos(t.msgWind, t.msgGust);

    for (const auto& c : MainCaptionKeys()) t.Captions[c.target] = ReadLanguageText(c.key);
    // One text serves two targets: with a blank on each side for the group box title, and bare for
    // DeviceConnection. The padded form replaces an entry the loop may have stored under the same
    // name.
    const std::string usbGroup = ReadLanguageText("GroupBoxUsbConnection");
    t.Captions["GroupBoxUsbConnection"] = " " + usbGroup + " ";
    t.Captions["DeviceConnection"] = usbGroup;
    // StatusPanel3 is no control; ApplyCaptionTexts recognises the name and writes the text to the
    // status bar.
    t.Captions["StatusPanel3"] = ReadLanguageText("LabelUsbDllLoaded");

    // English texts that have no key.
    t.msgReadMirrorComplete = "Read mirror file completely ...";
    t.msgNewDataAvailable = "New data available ... ?";
    t.msgReadInstant = "MCU: reading instant data ...";
    t.msgReadHeader = "EEprom: Read Header ...";
    t.msgReadCurrentRecords = "EEprom: Read current records ...";
    t.msgUsbDllLoadError = "Error while loading USB.DLL";
    t.msgOfflineOperation = "Offline operation";
    t.msgUsbHandlerLoaded = "USB Handler loaded";
    t.msgUsbCableConnected = "USB cable connected";
    t.msgUsbDeviceReady = "USB Device ready to use";
    t.msgUsbDllNotFound = "USB.DLL not found!";
    t.msgUsbHandlerNotLoaded = "USB Handler not loaded";
    t.msgUsbCableNotConnected = "USB cable not connected!";
    t.msgUsbDeviceNotReady = "USB Device not ready!";
    t.msgUnknownUsbError = "Unknown USB Error!";
    t.msgUsbErrorOccured = "USB Error occured ...";
    t.msgNotAZevStation = "Device is NOT a ZEV station!\r\nThe program will be aborted!";
    t.msgDataTransmitted = "Data sucessfully transmitted";
    t.msgLatestRecord = "Latest record: ";
    t.Captions["mnuStationsMinMax"] = "Station Min/Max values";
    // The offline page names the menu item as the menu shows it.
    const auto shown = [&t](const char* target) {
        // Removes the menu's shortcut marks, so "&File" reads "File" in running text. The caption
        // must already be stored, which is why this comes after the caption loop.
        QString caption = QString::fromStdString(t.Caption(target));
        return caption.remove('&').toStdString();
    };
    t.Captions["LabelConnection"] =
        "At the moment, there is no connection to the device. Please check the cable. If it "
        "seems to be well, you may try, to re-establish a connection by using the menu point " +
        shown("mnuFile") + "->" + shown("NeueDatenLesen") + ".";
    t.Captions["StaticTextMinMax24h"] =
        "Min. Max. values are taken from records of the latest 24 hours";

    // Only now are the captions complete. An entry added after this call would stay unseen until
    // the next one.
    ApplyCaptionTexts();
    // The read state keeps the layout's German text until the first connection writes it; in
    // offline operation that never happens.
    if (StatusPanels[0] == "warten ...") SetStatusPanel(0, t.msgWaitForData);
}

// Can be run again at any time, since it only writes the stored texts. Each run also overwrites
// status panel 3, where a click in the history table puts its row number.
void TFormVeltoMain::ApplyCaptionTexts() {
    for (const auto& [target, text] : LanguageTexts.Captions) {
        if (target == "StatusPanel3") {
            SetStatusPanel(3, text);
            continue;
        }
        SetControlCaption(this, target, text);
    }
}

std::string TFormVeltoMain::CaptionText(const std::string& target,
                                        const std::string& fallback) const {
    // SetGermanTexts stores no captions, so with German texts the caller's fallback counts.
    return LanguageTexts.Caption(target, fallback);
}

// Returns 0 for German and 1 for English, the same numbers StoreLanguageChoice writes. A stored
// installer value decides alone: 7 gives 0 and any other number gives 1, even on a German system.
int TFormVeltoMain::ReadInstallLanguage() {
    int id = 0;
    if (RegistryReadInteger(kInstallLanguageKeyPath, kInstallLanguageValueName, id))
        return id == 7 ? 0 : 1;
    // No installer value: the user's own language decides.
    return QLocale::system().language() == QLocale::German ? 0 : 1;
}

// Days run from 1 for Monday to 7 for Sunday. Any other number, including 0, gives an empty text.
std::string TFormVeltoMain::GetWeekdayName(int weekday) {
    const TLanguageTexts& t = LanguageTexts;
    switch (weekday) {
        case 1:
            return SelectLanguageText(t.msgMonday, "Montag");
        case 2:
            return SelectLanguageText(t.msgTuesday, "Dienstag");
        case 3:
            return SelectLanguageText(t.msgWednesday, "Mittwoch");
        case 4:
            return SelectLanguageText(t.msgThursday, "Donnerstag");
        case 5:
            return SelectLanguageText(t.msgFriday, "Freitag");
        case 6:
            return SelectLanguageText(t.msgSaturday, "Samstag");
        case 7:
            return SelectLanguageText(t.msgSunday, "Sonntag");
        default:
            return {};
    }
}

std::string TFormVeltoMain::GetRecordIntervalText(int code) const {
    return RecordIntervalText(code);
}

namespace {

// Stores the language choice for the next start. The running program keeps its language:
// its texts were loaded for it, and the other language's texts were never loaded.
bool StoreLanguageChoice(const std::string& iniFile, int language) {
    // Returns false only after the user was told, so callers need no message of their own and just
    // put the menu marks right.
    TIniFile ini(iniFile);
    if (ini.WriteInteger("Language", "Language", language)) return true;
    static const std::string english = "The language setting could not be saved in ";
    ShowMessageBox(SelectLanguageText(english,
                                      "Die Spracheinstellung konnte nicht gespeichert "
                                      "werden in ") +
                       iniFile,
                   "", MsgIcon::Warning);
    return false;
}

}  // namespace

void TFormVeltoMain::FileLanguageEnglishExecute() {
    if (!StoreLanguageChoice(AppInfo.IniFile, 1)) {
        // The click may already have changed the marks. GermanTexts still holds the running
        // language, so both are set back from it.
        FileLanguageGerman->setChecked(GermanTexts);
        FileLanguageEnglish->setChecked(!GermanTexts);
        return;
    }
    // From here the marks show the language of the next start, while GermanTexts and the texts on
    // screen stay unchanged.
    FileLanguageEnglish->setChecked(true);
    FileLanguageGerman->setChecked(false);
    LanguageRestartPending = true;
    // The wording is fixed in the chosen language, not in the running one, so SelectLanguageText
    // is not used here.
    ShowMessageBox("To get english messages, please close software and restart again");
}

// Mirror image of FileLanguageEnglishExecute with language number 0; a change to one belongs in
// the other too.
void TFormVeltoMain::FileLanguageGermanExecute() {
    if (!StoreLanguageChoice(AppInfo.IniFile, 0)) {
        FileLanguageGerman->setChecked(GermanTexts);
        FileLanguageEnglish->setChecked(!GermanTexts);
        return;
    }
    FileLanguageGerman->setChecked(true);
    FileLanguageEnglish->setChecked(false);
    LanguageRestartPending = true;
    ShowMessageBox("Für deutsche Meldungen bitte Programm jetzt schließen und danach neu starten");
}

// The four help commands open the same help file and differ only in the view they ask for.
void TFormVeltoMain::HelpContentsExecute() { OpenHelp(HelpFile, HelpCommand::Contents); }
void TFormVeltoMain::HelpIndexExecute() { OpenHelp(HelpFile, HelpCommand::Index); }
void TFormVeltoMain::HelpTopicSearchExecute() { OpenHelp(HelpFile, HelpCommand::Search); }
void TFormVeltoMain::HelpContentsPageExecute() { OpenHelp(HelpFile, HelpCommand::TableOfContents); }
