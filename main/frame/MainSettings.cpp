// The program settings file, the compass names and the legend window's texts.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

#include "CompassNames.h"
#include "ProgramSettings.h"
#include "UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/window/LanguageFile.h"
#include "main/window/UnitFormLegend.h"
#include "platform/LanguageSelect.h"
#include "platform/ToolkitLanguage.h"

void TFormVeltoMain::LoadProgramSettings(const std::string& path) {
    const TProgramSettings s = ReadProgramSettings(path, [this] { return ReadInstallLanguage(); });
    if (ConvertUnits != nullptr) {
        ConvertUnits->UnitAltitude = s.UnitAltitude;
        ConvertUnits->UnitTemp = s.UnitTemp;
        ConvertUnits->UnitHumidity = s.UnitHumidity;
        ConvertUnits->UnitWind = s.UnitWind;
        ConvertUnits->UnitRain = s.UnitRain;
        ConvertUnits->UnitPressure = s.UnitPressure;
    }
    // After a language switch the run keeps its language until the restart.
    if (!LanguageRestartPending) {
        GermanTexts = s.Language == 0;
        // Without the toolkit's German translations its own texts stay English.
        UseToolkitLanguage(GermanTexts);
        FileLanguageGerman->setChecked(GermanTexts);
        FileLanguageEnglish->setChecked(!GermanTexts);
    }
    for (int i = 0; i < 6; ++i) {
        Channels[i].Exists = s.Channels[i].Exists;
        Channels[i].Name = s.Channels[i].Name;
        Channels[i].Color = s.Channels[i].Color;
    }
    // The hints of the two 24-hour sensor charts follow the channel names (the display page
    // also takes them from Channels when it builds the charts); the outdoor chart names the
    // channel of the selected tab.
    if (auto* chart = findChild<QWidget*>("ChartInSense24h"))
        chart->setToolTip(QString::fromStdString(Channels[0].Name));
    const int tab = TabControlOutSense ? TabControlOutSense->currentIndex() : 0;
    const int outdoor = tab >= 0 && tab < 5 ? tab + 1 : 1;
    if (auto* chart = findChild<QWidget*>("ChartOutSense24h"))
        chart->setToolTip(QString::fromStdString(Channels[outdoor].Name));
}

void TFormVeltoMain::BuildCompassPointNames() {
    if (ConvertUnits == nullptr) return;
    ConvertUnits->DirectionNames = CompassPointNames(LanguageTexts);
}

void TFormVeltoMain::LoadLegendTexts() {
    if (GermanTexts || FormLegende == nullptr) return;
    TLanguageIniScope language;
    FormLegende->setWindowTitle(QString::fromStdString(ReadLanguageText("FormLegendCaption")));
    FormLegende->GroupBoxLegendArchiv->setTitle(
        QString::fromStdString(ReadLanguageText("GroupBoxLegendArchiv")));
    const std::pair<QLabel*, const char*> labels[] = {{FormLegende->LabelNoResult, "LabelNoResult"},
                                                      {FormLegende->LabelRising, "LabelRising"},
                                                      {FormLegende->LabelFalling, "LabelFalling"},
                                                      {FormLegende->LabelSteady, "LabelSteady"}};
    for (const auto& [label, key] : labels)
        label->setText(QString::fromStdString(ReadLanguageText(key)));
}
