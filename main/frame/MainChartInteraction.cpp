// The chart interaction of the diagram page: the mouse handlers of the history charts, the
// groups that follow a pan, the zoom pair, undo zoom, the 3D switch and the axis setup.
#include <vector>

#include "UnitVelto_Main.h"
#include "main/chart/ChartSeries.h"
#include "main/views/HistoryChartIds.h"

std::vector<const TChartSeries*> HistoryChartSeries(const TFormVeltoMain* window,
                                                    THistoryChart chart) {
    (void)window;
    (void)chart;
    return {};
}
