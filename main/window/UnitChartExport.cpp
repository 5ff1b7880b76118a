/*
 * Offers the export formats, a pixel size and a file name, and hands the chart or its series to
 * ExportChart. The constructor builds the controls and sets their texts; SetChart then has to
 * supply the chart, the series, the starting size and the name before anything is saved, as chart_
 * is null until then. The checked radio button is the only record of the format. A click on a
 * format and SetFormat both lead to FormatChanged, which keeps the file name's extension in step
 * with it.
 */
#include "UnitChartExport.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"

namespace {

// Both literals are read as UTF-8, which the umlauts of the German texts need. GermanTexts is
// looked at in each call, so a control follows a change of language only when its text is set
// again.
QString Text(const char* english, const char* german) {
    return QString::fromUtf8(GermanTexts ? german : english);
}

struct TFormatText {
    const char* english;
    const char* german;
};

// A row's position is the id of its radio button, which Format() casts to TExportFormat, so the
// rows must stand in the order of the enum. Each text is the button's caption and also the file
// chooser's name filter, which takes its pattern from the brackets.
const TFormatText kFormatTexts[kExportFormatCount] = {
    {"Picture PNG (*.png)", "Bild PNG (*.png)"},
    {"Picture JPEG (*.jpg)", "Bild JPEG (*.jpg)"},
    {"Picture BMP (*.bmp)", "Bild BMP (*.bmp)"},
    {"Vector graphics SVG (*.svg)", "Vektorgrafik SVG (*.svg)"},
    {"Document PDF (*.pdf)", "Dokument PDF (*.pdf)"},
    {"Data series CSV (*.csv)", "Datenreihen CSV (*.csv)"},
};

}  // namespace

TFormChartExport::TFormChartExport(QWidget* parent) : TActivatedDialog(parent) {
    setObjectName("FormChartExport");
    auto* layout = new QVBoxLayout(this);

    GroupBoxFormat = new QGroupBox(this);
    GroupBoxFormat->setObjectName("GroupBoxFormat");
    auto* formats = new QVBoxLayout(GroupBoxFormat);
    FormatGroup = new QButtonGroup(this);
    for (int i = 0; i < kExportFormatCount; ++i) {
        RadioFormat[i] = new QRadioButton(GroupBoxFormat);
        RadioFormat[i]->setObjectName(QString("RadioFormat%1").arg(i));
        // The id is the format's number: Format() casts checkedId() back to the enum, and
        // SetFormat uses the same number as the index into RadioFormat.
        FormatGroup->addButton(RadioFormat[i], i);
        formats->addWidget(RadioFormat[i]);
    }
    RadioFormat[0]->setChecked(true);
    layout->addWidget(GroupBoxFormat);

    GroupBoxSize = new QGroupBox(this);
    GroupBoxSize->setObjectName("GroupBoxSize");
    auto* size = new QGridLayout(GroupBoxSize);
    LabelWidth = new QLabel(GroupBoxSize);
    LabelHeight = new QLabel(GroupBoxSize);
    SpinWidth = new QSpinBox(GroupBoxSize);
    SpinHeight = new QSpinBox(GroupBoxSize);
    SpinWidth->setObjectName("SpinWidth");
    SpinHeight->setObjectName("SpinHeight");
    for (QSpinBox* spin : {SpinWidth, SpinHeight}) {
        // setValue keeps to this range, so a chart 12 pixels high is offered as 16.
        spin->setRange(16, 10000);
        spin->setSuffix(" px");
    }
    size->addWidget(LabelWidth, 0, 0);
    size->addWidget(SpinWidth, 0, 1);
    size->addWidget(LabelHeight, 1, 0);
    size->addWidget(SpinHeight, 1, 1);
    size->setColumnStretch(2, 1);
    layout->addWidget(GroupBoxSize);

    auto* file = new QHBoxLayout;
    LabelFileName = new QLabel(this);
    EditFileName = new QLineEdit(this);
    EditFileName->setObjectName("EditFileName");
    EditFileName->setMinimumWidth(320);
    ButtonBrowse = new QPushButton("...", this);
    ButtonBrowse->setObjectName("ButtonBrowse");
    ButtonBrowse->setFixedWidth(32);
    file->addWidget(LabelFileName);
    file->addWidget(EditFileName, 1);
    file->addWidget(ButtonBrowse);
    layout->addLayout(file);

    auto* buttons = new QHBoxLayout;
    ButtonSave = new QPushButton(this);
    ButtonSave->setObjectName("ButtonSave");
    ButtonSave->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName("ButtonCancel");
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    connect(FormatGroup, &QButtonGroup::idClicked, this, [this](int) { FormatChanged(); });
    connect(ButtonBrowse, &QPushButton::clicked, this, [this] { BrowseClick(); });
    // ButtonSaveClick does not close the dialog itself; other callers of it have to do that on
    // their own.
    connect(ButtonSave, &QPushButton::clicked, this, [this] {
        if (ButtonSaveClick()) accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetTexts();
}

void TFormChartExport::SetTexts() {
    setWindowTitle(Text("Export", "Exportieren"));
    GroupBoxFormat->setTitle(Text(" Format ", " Format "));
    for (int i = 0; i < kExportFormatCount; ++i)
        RadioFormat[i]->setText(Text(kFormatTexts[i].english, kFormatTexts[i].german));
    GroupBoxSize->setTitle(Text(" Picture size ", " Bildgröße "));
    LabelWidth->setText(Text("Width", "Breite"));
    LabelHeight->setText(Text("Height", "Höhe"));
    LabelFileName->setText(Text("File:", "Datei:"));
    ButtonSave->setText(Text("&Save", "&Speichern"));
    ButtonCancel->setText(Text("Cancel", "Abbrechen"));
}

// Sets the texts again, since GermanTexts may have changed after the constructor read it.
void TFormChartExport::FormActivate() { SetTexts(); }

// Only the pointers are stored, so the chart and its series must outlive the export. Without a
// chart the size starts at 640 x 480; a missing chart or one without an object name gives the file
// name "Chart".
void TFormChartExport::SetChart(QWidget* chart, const std::vector<const TChartSeries*>& series) {
    chart_ = chart;
    series_ = series;
    const QSize size = chart != nullptr ? chart->size() : QSize(640, 480);
    SpinWidth->setValue(size.width());
    SpinHeight->setValue(size.height());
    const QString name = chart != nullptr && !chart->objectName().isEmpty() ? chart->objectName()
                                                                            : QString("Chart");
    SetFileName(WithExportExtension(QDir::home().filePath(name).toStdString(), Format()));
}

// checkedId() is -1 when no button is checked; the first format then stands in, so the cast never
// sees a negative number.
TExportFormat TFormChartExport::Format() const {
    const int id = FormatGroup->checkedId();
    return static_cast<TExportFormat>(id < 0 ? 0 : id);
}

// setChecked emits no idClicked, so FormatChanged has to be called here by hand.
void TFormChartExport::SetFormat(TExportFormat format) {
    RadioFormat[static_cast<int>(format)]->setChecked(true);
    FormatChanged();
}

std::string TFormChartExport::FileName() const { return EditFileName->text().toStdString(); }

void TFormChartExport::SetFileName(const std::string& path) {
    EditFileName->setText(QString::fromStdString(path));
}

// An empty name stays empty, so the field never shows an extension without a name.
void TFormChartExport::FormatChanged() {
    // The file takes the format's extension; the size means nothing for the series.
    if (!FileName().empty()) SetFileName(WithExportExtension(FileName(), Format()));
    GroupBoxSize->setEnabled(Format() != TExportFormat::Csv);
}

void TFormChartExport::BrowseClick() {
    const int i = static_cast<int>(Format());
    const QString chosen = QFileDialog::getSaveFileName(
        this, windowTitle(), EditFileName->text(),
        Text(kFormatTexts[i].english, kFormatTexts[i].german));
    // An empty result means that the chooser was cancelled, and the old name stays. A chosen name
    // still goes through WithExportExtension, as the user may have typed it without an extension.
    if (!chosen.isEmpty()) SetFileName(WithExportExtension(chosen.toStdString(), Format()));
}

// The size is passed for CSV too, where the boxes are disabled but keep their values. After a
// failure the message shows the file name and then the text that ExportChart left in error.
bool TFormChartExport::ButtonSaveClick() {
    std::string error;
    if (ExportChart(chart_, series_, Format(), FileName(),
                    QSize(SpinWidth->value(), SpinHeight->value()), error))
        return true;
    ShowMessageBox(SelectLanguageText("The file could not be written: ",
                                      "Die Datei konnte nicht geschrieben werden: ") +
                       FileName() + "\r\n" + error,
                   windowTitle().toStdString(), MsgIcon::Warning);
    return false;
}
