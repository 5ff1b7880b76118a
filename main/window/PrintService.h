#pragma once
// What the print and export commands hand their chart to: the modal print preview (from which
// the user prints) and the modal export dialog. One service is in use; tests put in one that
// records the calls instead of opening dialogs.
#include <vector>

#include "main/chart/ChartSeries.h"

class QWidget;

// Page margins in per cent of the page: left, top, right, bottom.
struct TPrintMargins {
    int Left = 15;
    int Top = 15;
    int Right = 15;
    int Bottom = 15;
};

class TPrintService {
  public:
    virtual ~TPrintService() = default;
    // The print preview of chart (any widget that paints a chart), owned by owner.
    virtual void ChartPreview(QWidget* owner, QWidget* chart, const TPrintMargins& margins) = 0;
    // The export dialog of chart; series are what its CSV export writes.
    virtual void ChartExport(QWidget* owner, QWidget* chart,
                             const std::vector<const TChartSeries*>& series) = 0;
};

// The service in use: the dialogs unless a test installed its own (null: the dialogs again).
TPrintService& PrintService();
void SetPrintService(TPrintService* service);

// Paints widget onto the painter's page inside margins, scaled to fit, keeping its shape.
class QPainter;
class QRect;
void PaintWidgetOnPage(QPainter& painter, const QRect& page, QWidget* widget,
                       const TPrintMargins& margins);
