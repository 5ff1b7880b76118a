// The program-settings dialog: its three menu actions, filling it before a showing and taking
// over what the user accepted (settings file, texts, a new read of the station, the views).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

#include "ProgramSettings.h"
#include "UnitVelto_Main.h"
#include "main/station/Unitconvertunits.h"
#include "main/views/TableColumnOrder.h"
#include "main/views/UnitChoices.h"
#include "main/window/DemoScreens.h"
#include "main/window/HistoryGrid.h"
#include "main/window/UnitSelectProgUnits.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"

namespace {

// The six unit combos of the dialog with the converter's code each stands for.
struct TUnitBinding {
    QComboBox* Combo;
    int16_t* Code;
};

std::vector<TUnitBinding> UnitBindings(TFormSelectProgUnits* d, TConvertUnits* u) {
    return {{d->ComboBoxUnitHeight, &u->UnitAltitude},  {d->ComboBoxUnitPressure, &u->UnitPressure},
            {d->ComboBoxUnitTemperature, &u->UnitTemp}, {d->ComboBoxUnitHumidity, &u->UnitHumidity},
            {d->ComboBoxUnitRain, &u->UnitRain},        {d->ComboBoxUnitWind, &u->UnitWind}};
}

// Shows the dialog on page, and takes over what it holds when the user accepted it.
void ShowProgUnitsDialog(TFormVeltoMain* w, QWidget* TFormSelectProgUnits::*page) {
    TFormSelectProgUnits* d = FormSelectProgUnits;
    if (d == nullptr) return;
    d->PageControl1->setCurrentWidget(d->*page);
    w->FillProgUnitsDialog();
    d->exec();
    if (d->Accepted) w->ApplyProgUnitsDialog();
}

}  // namespace

void TFormVeltoMain::BuildProgramSettingsActions() {
    mnuFileProgramSettings = new QMenu(Q("Programmeinstellungen"), this);
    mnuFileProgramSettings->setObjectName("mnuFileProgramSettings");
    auto add = [this](QAction*& action, const char* name, const char* caption) {
        action = mnuFileProgramSettings->addAction(Q(caption));
        action->setObjectName(name);
    };
    add(FileSelectProgUnits, "FileSelectProgUnits", "Einheiten auswählen");
    add(FileSetChannels, "FileSetChannels", "Sensoren festlegen");
    add(FileSetTableColumns, "FileSetTableColumns", "Tabellenspalten einstellen");
    FileSetTableColumns->setVisible(false);
    // Above the separator that precedes "Beenden".
    QAction* before = FileQuit;
    const QList<QAction*> actions = mnuFile->actions();
    const int quit = actions.indexOf(FileQuit);
    if (quit > 0 && actions[quit - 1]->isSeparator()) before = actions[quit - 1];
    mnuFile->insertMenu(before, mnuFileProgramSettings);

    connect(FileSelectProgUnits, &QAction::triggered, this,
            [this] { FileSelectProgUnitsExecute(); });
    connect(FileSetChannels, &QAction::triggered, this, [this] { FileSetChannelsExecute(); });
    connect(FileSetTableColumns, &QAction::triggered, this,
            [this] { FileSetTableColumnsExecute(); });

    // The demo's picture of the dialog shows it filled, one picture per page (the hidden page
    // too).
    // The list outlives windows made in tests: an entry of a window that is gone does nothing.
    const QPointer<TFormVeltoMain> self(this);
    RegisterDemoScreen("FormSelectProgUnits", [self](const TDemoShot& shot) {
        TFormSelectProgUnits* d = FormSelectProgUnits;
        if (self.isNull() || d == nullptr) return;
        self->FillProgUnitsDialog();
        const int hidden = d->PageControl1->indexOf(d->TabSheetSetTableColumns);
        d->PageControl1->setTabVisible(hidden, true);
        ShootDialog("FormSelectProgUnits", d, d->PageControl1, shot);
        d->PageControl1->setTabVisible(hidden, false);
    });
}

void TFormVeltoMain::FileSelectProgUnitsExecute() {
    ShowProgUnitsDialog(this, &TFormSelectProgUnits::TabSheetSetProgUnits);
}

void TFormVeltoMain::FileSetChannelsExecute() {
    ShowProgUnitsDialog(this, &TFormSelectProgUnits::TabSheetSetChannels);
}

void TFormVeltoMain::FileSetTableColumnsExecute() {
    ShowProgUnitsDialog(this, &TFormSelectProgUnits::TabSheetSetTableColumns);
}

void TFormVeltoMain::FillProgUnitsDialog() {
    TFormSelectProgUnits* d = FormSelectProgUnits;
    if (d == nullptr || ConvertUnits == nullptr) return;
    for (const TUnitBinding& b : UnitBindings(d, ConvertUnits))
        b.Combo->setCurrentIndex(*b.Code >= 0 && *b.Code < b.Combo->count() ? *b.Code : -1);
    for (int n = 0; n < 6; ++n) {
        d->CheckBoxChn[n]->setChecked(Channels[n].Exists);
        d->EditChn[n]->setText(QString::fromStdString(Channels[n].Name));
        d->SetPanelColor(n, Channels[n].Color);
    }
    d->CheckListBox1->clear();
    QAbstractItemModel* model = StringGridDbf->model();
    for (int g = kFixedGridColumns; g < kRecordGridColumns; ++g) {
        const int logical = StringGridDbf->LogicalColumn(g);
        auto* item = new QListWidgetItem(model->headerData(logical, Qt::Horizontal).toString(),
                                         d->CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool shown =
            !StringGridDbf->isColumnHidden(logical) && StringGridDbf->columnWidth(logical) > 0;
        item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
    d->CheckListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TFormVeltoMain::ApplyProgUnitsDialog() {
    TFormSelectProgUnits* d = FormSelectProgUnits;
    if (d == nullptr || ConvertUnits == nullptr) return;
    for (int n = 0; n < 6; ++n) {
        Channels[n].Exists = d->CheckBoxChn[n]->isChecked();
        Channels[n].Name = d->EditChn[n]->text().toStdString();
    }
    // A combo whose text was typed over names no item: it keeps the unit it had.
    for (const TUnitBinding& b : UnitBindings(d, ConvertUnits))
        *b.Code = static_cast<int16_t>(
            UnitCodeOfItem(TFormSelectProgUnits::SelectedItem(b.Combo), b.Combo->count(), *b.Code));
    for (int n = 0; n < 6; ++n) Channels[n].Color = d->PanelColorValue(n);

    TProgramSettings settings;
    const TConvertUnits& u = *ConvertUnits;
    settings.UnitAltitude = u.UnitAltitude;
    settings.UnitTemp = u.UnitTemp;
    settings.UnitHumidity = u.UnitHumidity;
    settings.UnitWind = u.UnitWind;
    settings.UnitRain = u.UnitRain;
    settings.UnitPressure = u.UnitPressure;
    for (int n = 0; n < 6; ++n)
        settings.Channels[n] = {Channels[n].Exists, Channels[n].Name, Channels[n].Color};
    if (!WriteUnitsAndChannels(AppInfo.IniFile, settings)) {
        static const std::string english = "The program settings could not be saved in ";
        ShowMessageBox(SelectLanguageText(english,
                                          "Die Programmeinstellungen konnten nicht "
                                          "gespeichert werden in ") +
                           AppInfo.IniFile,
                       "", MsgIcon::Warning);
        return;
    }

    LoadProgramSettings(AppInfo.IniFile);
    // The texts loaded again give the start-up unit word of a relative slice; the slice shown
    // keeps its own.
    const std::string sliceUnit = DiagramTimeSlice.RelativeUnitText;
    SetGermanTexts();
    if (!GermanTexts) LoadLanguageTexts();
    DiagramTimeSlice.RelativeUnitText = sliceUnit;
    BuildCompassPointNames();
    ApplyUnitCaptions();

    // The station is read again under the link protocol: a transfer that holds the link keeps
    // it, and this read runs after the holder has given it back.
    const auto refreshViews = [this] {
        DefineStringGrids();
        RefreshAllViews();
    };
    if (!LinkIdle) refreshViews();  // the new units show at once; the read comes later
    RunWithLink([this, refreshViews] {
        if (!ReadBusy) {
            ReadBusy = true;
            if (MirrorValid)
                TryToReadIncremental();
            else
                ReadCompleteToBuffer();
            ReadBusy = false;
        }
        refreshViews();
        if (TVeltoCore::PanelLED != LedColor::Red) SetLed(LedColor::Green);
    });
}
