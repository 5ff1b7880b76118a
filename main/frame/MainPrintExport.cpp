// Printing and export: "&Drucken" previews the chart of the diagram page shown, or a picture
// of the whole window where a page shows two charts or no chart; "Exportieren" opens the export
// dialog of the chart shown; "Print Hardcopy" (Ctrl+P) previews a screen copy that the user put
// on the clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>

#include <QChartView>

#include "DiagramChartAccess.h"
#include "UnitVelto_Main.h"
#include "main/views/PrintRouting.h"
#include "main/window/DemoScreens.h"
#include "main/window/PictureChart.h"
#include "main/window/PrintService.h"
#include "main/window/UnitChartExport.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"

namespace {

// The picture carrier prints inside these margins.
constexpr TPrintMargins kPictureMargins{15, 19, 15, 19};

}  // namespace

void TFormVeltoMain::BuildPrintExportActions() {
    FilePrint = new QAction(QString::fromStdString(CaptionText("FilePrint", "&Drucken")), this);
    FilePrint->setObjectName("FilePrint");
    FileExport = new QAction("Exportieren", this);
    FileExport->setObjectName("FileExport");
    // The export action is not visible in the layout, so its menu item is hidden.
    FileExport->setVisible(false);
    // The menu items show the actions; "Drucken" and "Exportieren" stand above "Beenden".
    mnuDrucken = FilePrint;
    Exportieren1 = FileExport;
    QAction* before = FileQuit;
    const QList<QAction*> items = mnuFile->actions();
    const int quit = static_cast<int>(items.indexOf(FileQuit));
    if (quit > 0 && items[quit - 1]->isSeparator()) before = items[quit - 1];
    mnuFile->insertAction(before, FilePrint);
    mnuFile->insertAction(before, FileExport);

    // "Print Hardcopy" sits in a hidden menu and is reached through its shortcut only.
    QMenu* hidden = findChild<QMenu*>("mnuHidden");
    if (hidden == nullptr) {
        hidden = new QMenu(this);
        hidden->setObjectName("mnuHidden");
    }
    mnuHardcopy = new QAction("Print Hardcopy", this);
    mnuHardcopy->setObjectName("mnuHardcopy");
    mnuHardcopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuHardcopy->setShortcutContext(Qt::WindowShortcut);
    hidden->addAction(mnuHardcopy);
    addAction(mnuHardcopy);  // the window hears the shortcut although the menu is never shown

    Chart1 = new TPictureChart(TabSheetDisplay);
    Chart1->setObjectName("Chart1");
    Chart1->hide();

    connect(FilePrint, &QAction::triggered, this, [this] { FilePrintExecute(); });
    connect(FileExport, &QAction::triggered, this, [this] { FileExportExecute(); });
    connect(mnuHardcopy, &QAction::triggered, this, [this] { mnuHardcopyClick(); });

    // The export dialog as "Exportieren" on the temperature page opens it.
    RegisterDemoScreen("FormChartExport", [](const TDemoShot& shot) {
        TFormVeltoMain* w = FormVeltoMain;
        if (w == nullptr) return;
        // As the user sees it: opened on the temperature page, which shows the chart's size.
        QWidget* mainPage = w->PageControl1->currentWidget();
        QWidget* diagramPage = w->PageControl2->currentWidget();
        w->PageControl1->setCurrentWidget(w->TabSheetDiagram);
        w->PageControl2->setCurrentWidget(w->TabSheetTemperature);
        QApplication::processEvents();
        TFormChartExport dialog(w);
        dialog.SetChart(DiagramChartView(*w, TDiagramChart::Temperature),
                        DiagramChartSeries(*w, TDiagramChart::Temperature));
        ShootDialog("FormChartExport", &dialog, nullptr, shot);
        w->PageControl2->setCurrentWidget(diagramPage);
        w->PageControl1->setCurrentWidget(mainPage);
    });
}

int TFormVeltoMain::ActiveDiagramPage() const {
    // The diagram page control holds its pages in the order of TDiagramPage.
    return PageControl2 != nullptr ? PageControl2->currentIndex() : -1;
}

void TFormVeltoMain::FilePrintExecute() {
    const TPrintRoute route =
        FilePrintRoute(PageControl1->currentWidget() == TabSheetDiagram, ActiveDiagramPage());
    if (route.Kind == TPrintRoute::TKind::WindowPicture) {
        PrintFormImage();
    } else if (route.Kind == TPrintRoute::TKind::Chart) {
        if (QWidget* chart = DiagramChartView(*this, route.Chart))
            PrintService().ChartPreview(this, chart, TPrintMargins{});
    }
}

void TFormVeltoMain::FileExportExecute() {
    const TPrintRoute route =
        FileExportRoute(PageControl1->currentWidget() == TabSheetDiagram, ActiveDiagramPage());
    if (route.Kind != TPrintRoute::TKind::Chart) return;
    if (QWidget* chart = DiagramChartView(*this, route.Chart))
        PrintService().ChartExport(this, chart, DiagramChartSeries(*this, route.Chart));
}

void TFormVeltoMain::PrintFormImage() {
    // The client area: the window without its menu bar.
    const int top = menuBar() != nullptr && menuBar()->isVisible() ? menuBar()->height() : 0;
    const QImage picture = grab(QRect(0, top, width(), height() - top)).toImage();
    // The picture replaces the clipboard's content and stays there.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setImage(picture);
    Chart1->resize(picture.size());
    const QImage pasted = clipboard->image();
    Chart1->SetBackImage(pasted.isNull() ? picture : pasted);
    PrintService().ChartPreview(this, Chart1, kPictureMargins);
}

void TFormVeltoMain::mnuHardcopyClick() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QImage copy =
        data != nullptr && data->hasImage() ? QApplication::clipboard()->image() : QImage();
    if (!copy.isNull()) {
        Chart1->SetBackImage(copy);
        Chart1->resize(copy.size());
        PrintService().ChartPreview(this, Chart1, kPictureMargins);
        return;
    }
    static const std::string english =
        "Ctrl + P allows the printing of screen shots.\r\n\r\nBefore, use Ctrl + Print to make "
        "a full screen shot\r\nor use Alt + Print, to copy the active window only.\r\n\r\nAt "
        "the moment no screen shot is available!";
    ShowMessageBox(SelectLanguageText(
        english,
        "Nach Strg + P können Bildschirmkopien gedruckt werden.\r\n\r\nZuvor verwenden Sie "
        "Strg + Druck, um eine Bildschirmkopie zu erstellen\r\noder Alt + Druck, um nur das "
        "aktuelle Fenster zu kopieren.\r\n\r\nZur Zeit ist keine Bildschirmkopie verfügbar!"));
}
