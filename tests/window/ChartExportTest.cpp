// The export dialog and the files it writes: a chart as PNG, JPEG, BMP, SVG and PDF, its series
// as CSV read back and compared; failures are reported and leave an existing file whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "main/window/ChartExportFiles.h"
#include "main/window/UnitChartExport.h"
#include "platform/AnsiText.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/TempFolder.h"
#include "support/TestApplication.h"
#include "views/CsvReadBack.h"

namespace {

// Where pictures for looking at go: the build folder when known, else the temp folder.
QString PictureFolder() {
    const QString dir = QDir(QString(ZEV_BIN_DIR)).filePath("../screens");
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // this can run on each call.
    QDir().mkpath(dir);
    return dir;
}

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps line ends and signature bytes as they are on disk. A file that cannot be
    // opened gives an empty string, which fails the signature checks.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Supplies two series over one day and a chart view drawn from their visible points. The pictures
// are made from the view and the CSV from the series. Message boxes are recorded instead of shown.
class ChartExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is made.
        EnsureTestApplication();
        TryEncodeDate(2006, 3, 1, day);
        temperature.Name = "SeriesTempChn0";
        temperature.Title = "IN";
        gust.Name = "SeriesTempChn1";
        gust.Title = "Außen";
        // 25 hourly points, of which number 12 is invisible, leave 24 to export. The second series
        // takes every third hour, which gives 9 points falling from 5.0 to -1.0.
        for (int i = 0; i <= 24; ++i) {
            // Times count in days, so an hour is 1/24.
            const double x = day + i / 24.0;
            temperature.Add(x, 20.0 + (i % 7) * 0.5, i != 12);
            if (i % 3 == 0) gust.Add(x, 5.0 - i * 0.25);
        }
        auto* chart = new QChart;
        chart->setTitle(QString::fromUtf8("Temperatur / °C"));
        for (const TChartSeries* s : {&temperature, &gust}) {
            auto* line = new QLineSeries;
            line->setName(QString::fromStdString(s->Title));
            for (const TChartPoint& p : s->Points)
                if (p.Visible) line->append((p.X - day) * 24.0, p.Y);
            chart->addSeries(line);
        }
        // The axes are derived from the series already in the chart, so this comes after the loop
        // that adds them.
        chart->createDefaultAxes();
        // The view takes ownership of the chart, which is why nothing here deletes it.
        view = std::make_unique<QChartView>(chart);
        // The dialog builds its proposed file name from this object name, and its proposed picture
        // size from the view's size.
        view->setObjectName("ChartTemperature");
        view->resize(640, 400);
        // The answerer refers to this fixture, so TearDown has to remove it before the fixture is
        // gone.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            return MsgResult::Ok;
        });
    }
    void TearDown() override {
        SetMessageBoxAnswerer({});
        // The dialog test ends with English selected, and a failed ASSERT can leave any test
        // early, so the language is put back here.
        GermanTexts = true;
    }
    // The pointers lead into the fixture. Their order is the column order expected in the CSV
    // file.
    std::vector<const TChartSeries*> Series() const { return {&temperature, &gust}; }

    TDateTime day = 0;
    TChartSeries temperature, gust;
    std::unique_ptr<QChartView> view;
    std::vector<MessageBoxRequest> boxes;
    TempFolder dir;
};

TEST_F(ChartExportTest, PicturesOfTheChart) {
    struct Case {
        TExportFormat format;
        const char* magic;
    } cases[] = {
        {TExportFormat::Png, "\x89PNG"}, {TExportFormat::Jpeg, "\xFF\xD8\xFF"},
        {TExportFormat::Bmp, "BM"},      {TExportFormat::Svg, "<?xml"},
        {TExportFormat::Pdf, "%PDF"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File(std::string("chart.") + ExportFormatExtension(c.format));
        std::string error;
        // An empty QSize asks for the chart's own size.
        ASSERT_TRUE(ExportChart(view.get(), Series(), c.format, path, QSize(), error)) << error;
        const std::string bytes = ReadBytes(path);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(bytes.rfind(c.magic, 0), 0u) << path;
        // Copies to look at.
        QFile::remove(QDir(PictureFolder())
                          .filePath(QString::fromStdString(
                              "export." + std::string(ExportFormatExtension(c.format)))));
        // QFile::copy does not overwrite, so the copy of an earlier run has to be removed first.
        QFile::copy(QString::fromStdString(path),
                    QDir(PictureFolder())
                        .filePath(QString::fromStdString(
                            "export." + std::string(ExportFormatExtension(c.format)))));
    }
    // No temporary file is left beside them.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chart.bmp", "chart.jpg", "chart.pdf", "chart.png",
                                               "chart.svg"}));
    // The raster pictures have the chart's size, or the size asked for.
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("chart.png"))).size(), QSize(640, 400));
    std::string error;
    // Written only after the folder listing was checked, as it would have added a sixth name.
    ASSERT_TRUE(ExportChart(view.get(), Series(), TExportFormat::Png, dir.File("big.png"),
                            QSize(1280, 800), error));
    const QImage big(QString::fromStdString(dir.File("big.png")));
    big.save(QDir(PictureFolder()).filePath("export_big.png"));
    EXPECT_EQ(big.size(), QSize(1280, 800));
    // Not a blank page: the chart's lines and texts are in it.
    int dark = 0;
    // Every fourth pixel in both directions is enough: 320 by 200 samples for a picture of 1280 by
    // 800.
    for (int y = 0; y < big.height(); y += 4)
        for (int x = 0; x < big.width(); x += 4) dark += qGray(big.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 100);
    // The vector picture holds the title as text.
    EXPECT_NE(ReadBytes(dir.File("chart.svg")).find("Temperatur"), std::string::npos);
}

TEST_F(ChartExportTest, SeriesAsCsvReadBack) {
    // With a decimal comma in force, the numbers have to survive a separator other than the point.
    SetLocaleDecimalSeparator(',');
    std::string error;
    ASSERT_TRUE(ExportChart(view.get(), Series(), TExportFormat::Csv, dir.File("chart.csv"),
                            QSize(), error));
    SetLocaleDecimalSeparator(0);
    // The file holds ANSI text; converted to UTF-8, the title with its umlaut can be compared with
    // the literal below.
    const TCsvTable table = ReadSeriesCsv(AnsiToUtf8(ReadBytes(dir.File("chart.csv"))), ',');
    ASSERT_EQ(table.Series.size(), 2u);
    EXPECT_EQ(table.Header[0], "DATE_TIME");
    EXPECT_EQ(table.Series[1].Title, "Außen");
    for (size_t s = 0; s < 2; ++s) {
        std::vector<TChartPoint> want;
        // The vector from Series() is a temporary, but the points reached through it belong to the
        // fixture and outlive the loop.
        for (const TChartPoint& p : Series()[s]->Points)
            if (p.Visible) want.push_back(p);
        ASSERT_EQ(table.Series[s].Points.size(), want.size()) << s;
        for (size_t i = 0; i < want.size(); ++i) {
            // Times may differ by up to one second, 1/86400 of a day. Values have to match
            // exactly, which works because they are multiples of 0.25.
            EXPECT_NEAR(table.Series[s].Points[i].X, want[i].X, 1.0 / 86400);
            EXPECT_EQ(table.Series[s].Points[i].Y, want[i].Y);
        }
    }
}

TEST_F(ChartExportTest, FailuresLeaveFilesWhole) {
    std::string error;
    dir.Write("old.png", "old");
    // Without a view there is nothing to draw, and the file already at that path has to keep its
    // content.
    EXPECT_FALSE(
        ExportChart(nullptr, Series(), TExportFormat::Png, dir.File("old.png"), QSize(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Read("old.png"), "old");
    for (TExportFormat f :
         {TExportFormat::Png, TExportFormat::Svg, TExportFormat::Pdf, TExportFormat::Csv}) {
        // The parent folders do not exist, so neither the picture formats nor the CSV file can be
        // created.
        EXPECT_FALSE(
            ExportChart(view.get(), Series(), f, dir.File("no/such/folder/x"), QSize(), error))
            << ExportFormatExtension(f);
    }
    EXPECT_FALSE(ExportChart(view.get(), Series(), TExportFormat::Png, "", QSize(), error));
}

TEST_F(ChartExportTest, DialogChoosesFormatAndFile) {
    for (bool german : {true, false}) {
        GermanTexts = german;
        TFormChartExport dialog;
        dialog.SetChart(view.get(), Series());
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), german ? "Exportieren" : "Export");
        EXPECT_EQ(dialog.SpinWidth->value(), 640);
        EXPECT_EQ(dialog.SpinHeight->value(), 400);
        EXPECT_EQ(QString::fromStdString(dialog.FileName()),
                  QDir::home().filePath("ChartTemperature.png"));
        const QString shot =
            QDir(PictureFolder())
                .filePath(german ? "FormChartExport_de.png" : "FormChartExport_en.png");
        dialog.grab().save(shot);

        // Choosing SVG changes the extension; CSV needs no picture size.
        dialog.RadioFormat[static_cast<int>(TExportFormat::Svg)]->click();
        EXPECT_EQ(dialog.Format(), TExportFormat::Svg);
        EXPECT_EQ(QString::fromStdString(dialog.FileName()),
                  QDir::home().filePath("ChartTemperature.svg"));
        EXPECT_TRUE(dialog.GroupBoxSize->isEnabled());
        dialog.RadioFormat[static_cast<int>(TExportFormat::Csv)]->click();
        EXPECT_FALSE(dialog.GroupBoxSize->isEnabled());

        // Save writes the file and closes the dialog.
        dialog.SetFormat(TExportFormat::Pdf);
        // The name is set after the format, because a change of format can rewrite the extension.
        dialog.SetFileName(dir.File("dialog.pdf"));
        dialog.ButtonSave->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(ReadBytes(dir.File("dialog.pdf")).rfind("%PDF", 0), 0u);

        // A file that cannot be written: a message in the active language, the dialog stays.
        dialog.show();
        // The result is still Accepted from the save above, so it is cleared for the second
        // attempt.
        dialog.setResult(0);
        // Emptied so that the count below covers this failure alone, also in the second language
        // pass.
        boxes.clear();
        dialog.SetFileName(dir.File("missing/dialog.pdf"));
        dialog.ButtonSave->click();
        // An ASSERT, because the next check reads the first entry.
        ASSERT_EQ(boxes.size(), 1u);
        // Only the beginning is compared, since more text may follow the colon.
        EXPECT_EQ(boxes[0].text.rfind(german ? "Die Datei konnte nicht geschrieben werden: "
                                             : "The file could not be written: ",
                                      0),
                  0u);
        EXPECT_TRUE(dialog.isVisible());
        dialog.hide();
    }
}

}  // namespace
