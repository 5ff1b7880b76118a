/*
 * Hands a chart to a modal preview or export dialog and paints it, scaled, onto a page. Callers
 * reach the dialogs through PrintService(), which prefers an installed replacement. The preview
 * calls PaintWidgetOnPage at each paint request, so the chart is drawn afresh at the printer's
 * resolution.
 */
#include "PrintService.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

#include "ChartRender.h"
#include "UnitChartExport.h"

namespace {

class TDialogPrintService : public TPrintService {
  public:
    void ChartPreview(QWidget* owner, QWidget* chart, const TPrintMargins& margins) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(chart->width() >= chart->height() ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
        QPrintPreviewDialog preview(&printer, owner);
        // The lambda copies margins but holds only the pointer to chart, so the chart must live
        // until exec() returns.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [chart, margins](QPrinter* p) {
                             QPainter painter(p);
                             PaintWidgetOnPage(painter, p->pageLayout().paintRectPixels(
                                                            p->resolution()),
                                               chart, margins);
                         });
        preview.exec();
    }
    void ChartExport(QWidget* owner, QWidget* chart,
                     const std::vector<const TChartSeries*>& series) override {
        TFormChartExport dialog(owner);
        dialog.SetChart(chart, series);
        dialog.exec();
    }
};

TPrintService* installed = nullptr;

}  // namespace

TPrintService& PrintService() {
    static TDialogPrintService dialogs;
    return installed != nullptr ? *installed : dialogs;
}

// The service is not owned: whoever installs it keeps it alive until it is replaced or reset with
// null.
void SetPrintService(TPrintService* service) { installed = service; }

void PaintWidgetOnPage(QPainter& painter, const QRect& page, QWidget* widget,
                       const TPrintMargins& margins) {
    // An empty widget would make the scale below divide by zero.
    if (widget == nullptr || widget->width() <= 0 || widget->height() <= 0) return;
    const QRect inner(page.width() * margins.Left / 100, page.height() * margins.Top / 100,
                      page.width() * (100 - margins.Left - margins.Right) / 100,
                      page.height() * (100 - margins.Top - margins.Bottom) / 100);
    // The smaller ratio keeps both sides inside: a 400 x 300 widget in a 700 x 700 area gets 1.75,
    // not 2.33, becomes 700 x 525 and is centred with 87.5 above and below.
    const double scale = std::min(static_cast<double>(inner.width()) / widget->width(),
                                  static_cast<double>(inner.height()) / widget->height());
    const QSizeF size(widget->width() * scale, widget->height() * scale);
    RenderChart(painter,
                widget,
                QRectF(QPointF(inner.left() + (inner.width() - size.width()) / 2,
                               inner.top() + (inner.height() - size.height()) / 2),
                       size));
}
