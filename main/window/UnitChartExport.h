#pragma once
// The export dialog of a chart: the chart as a picture (PNG, JPEG, BMP), as vector graphics
// (SVG), as a document (PDF), or its series as CSV, into a file the user names. Its texts are
// the chart layer's own, German or English by the program's language.
#include <QSize>
#include <string>
#include <vector>

#include "ActivatedDialog.h"
#include "ChartExportFiles.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFormChartExport : public TActivatedDialog {
    Q_OBJECT
  public:
    explicit TFormChartExport(QWidget* parent = nullptr);

    // The chart to export and the series its CSV holds; the file name starts in the user's
    // home folder as the chart's name.
    void SetChart(QWidget* chart, const std::vector<const TChartSeries*>& series);
    void FormActivate() override;

    TExportFormat Format() const;
    void SetFormat(TExportFormat format);
    std::string FileName() const;
    void SetFileName(const std::string& path);

    // "Speichern": writes the file; a failure is reported in a message box and the dialog
    // stays open.
    bool ButtonSaveClick();

    QGroupBox* GroupBoxFormat = nullptr;
    QRadioButton* RadioFormat[kExportFormatCount] = {};
    QButtonGroup* FormatGroup = nullptr;
    QLabel* LabelFileName = nullptr;
    QLineEdit* EditFileName = nullptr;
    QPushButton* ButtonBrowse = nullptr;
    QGroupBox* GroupBoxSize = nullptr;
    QLabel* LabelWidth = nullptr;
    QLabel* LabelHeight = nullptr;
    QSpinBox* SpinWidth = nullptr;
    QSpinBox* SpinHeight = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCancel = nullptr;

  private:
    void SetTexts();
    void FormatChanged();
    void BrowseClick();
    QWidget* chart_ = nullptr;
    std::vector<const TChartSeries*> series_;
};
