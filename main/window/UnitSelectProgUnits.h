#pragma once
// The program-settings dialog: the units the program shows (not the station), and for the six
// sensor channels whether each is shown, its name and its line colour; a third page, whose tab
// is hidden, lists the table columns. Its texts and unit items are set once, at construction;
// the main window fills the controls before every showing and reads them after an accepted one.
// Accepted tells the caller how one showing ended.
#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "ActivatedDialog.h"

class QCheckBox;
class QColor;
class QComboBox;
class QColorDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class TFormSelectProgUnits : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormSelectProgUnits(QWidget* parent = nullptr);
    ~TFormSelectProgUnits() override;

    // English captions and unit items (English mode only).
    void LoadLanguageTexts();
    // Every unit combo gets its items (in the active language); item 0 is selected.
    void FillUnitCombos();
    // The item of a combo, -1 when its text was typed over and names no item.
    static int SelectedItem(const QComboBox* combo);

    // The line colour of panel n as a Windows colour value (0x00BBGGRR).
    int PanelColorValue(int n) const;
    void SetPanelColor(int n, int windowsColor);
    void PickPanelColor(int n);
    void ButtonResetColorsClick();
    void ButtonAcceptClick();
    void ButtonCancelClick();

    // The column list of the hidden page: a drag from one item dropped on another swaps their
    // texts and check states.
    void CheckListBox1MouseDown(int item);
    void CheckListBox1DragOver(int item);
    void CheckListBox1DragDrop(int item);

    void FormActivate() override;

    bool Accepted = false;
    // The English item texts, by key (loaded in English mode).
    std::string msgComboMeter, msgComboFeet, msgCombomBarhPa, msgCombommHg, msgComboInchHg,
        msgComboDegC, msgComboDegF, msgComborH, msgCombomm, msgComboInch, msgCombolpqm,
        msgCombomph, msgCombokmph, msgComboknots, msgCombomps, msgComboftps, msgComboBft;
    // Item indexes of the drag on the hidden page.
    int DragSourceItem = -1;
    int DragTargetItem = -1;
    // Asks the user for a colour, seeded with the given one; false when the choice was
    // cancelled. Tests put their own chooser here.
    std::function<bool(QColor& color)> ChooseColor;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetSetProgUnits = nullptr;
    QWidget* TabSheetSetChannels = nullptr;
    QWidget* TabSheetSetTableColumns = nullptr;
    QGroupBox* GroupBoxTrenn = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonAccept = nullptr;

    QLabel* LabelSetProgUnits = nullptr;
    QGroupBox* GroupBoxSetProgUnits = nullptr;
    QLabel* LabelSetDevUnits1 = nullptr;
    QLabel* ImageWarning = nullptr;
    QLabel* LabelSetDevUnits2 = nullptr;
    QGroupBox* GroupBoxUnitAltitude = nullptr;
    QGroupBox* GroupBoxUnitPressure = nullptr;
    QGroupBox* GroupBoxUnitTemperature = nullptr;
    QGroupBox* GroupBoxUnitHumidity = nullptr;
    QGroupBox* GroupBoxUnitRain = nullptr;
    QGroupBox* GroupBoxUnitWind = nullptr;
    QComboBox* ComboBoxUnitHeight = nullptr;
    QComboBox* ComboBoxUnitPressure = nullptr;
    QComboBox* ComboBoxUnitTemperature = nullptr;
    QComboBox* ComboBoxUnitHumidity = nullptr;
    QComboBox* ComboBoxUnitRain = nullptr;
    QComboBox* ComboBoxUnitWind = nullptr;

    QGroupBox* GroupBoxSetChannels = nullptr;
    QLabel* LabelIndoor = nullptr;
    QLabel* LabelReferenceIndoor = nullptr;
    QLabel* LabelColorIndoor = nullptr;
    QLabel* LabelSetChannels = nullptr;
    QLabel* LabelChn = nullptr;
    QLabel* LabelChnAvailable = nullptr;
    QLabel* LabelReference = nullptr;
    QLabel* LabelColorOutdoor = nullptr;
    QCheckBox* CheckBoxChn[6] = {};
    QLineEdit* EditChn[6] = {};
    QFrame* PanelColor[6] = {};
    QPushButton* ButtonResetColors = nullptr;
    QColorDialog* ColorDialog1 = nullptr;

    QGroupBox* GroupBoxSetColumns = nullptr;
    QListWidget* CheckListBox1 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The English item texts in the order of the unit choices of all six combos.
    std::vector<std::string*> UnitTexts();
    // Where the left button went down on the column list, for the drag distance.
    QPoint pressedAt_;
    void BuildUnitsPage();
    void BuildChannelsPage();
    void BuildColumnsPage();
};

extern TFormSelectProgUnits* FormSelectProgUnits;
