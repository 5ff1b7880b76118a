/*
 * Maps chart identifiers to the widgets and series of the main window, and back. DiagramChartView
 * is the base: the other functions call it directly or through HistoryChartView, so a new chart
 * needs its case there first.
 */
#include "DiagramChartAccess.h"

#include "UnitVelto_Main.h"
#include "main/chart/ChartSeries.h"
#include "main/chart/ChartView.h"

QChartView* DiagramChartView(const TFormVeltoMain& w, TDiagramChart chart) {
    switch (chart) {
        case TDiagramChart::Temperature: return w.ChartTemperature;
        case TDiagramChart::Humidity: return w.ChartHumidity;
        case TDiagramChart::Dewpoint: return w.ChartDewpoint;
        case TDiagramChart::WindChill: return w.ChartWindChill;
        case TDiagramChart::WindGustSpeed: return w.ChartWindGustSpeed;
        case TDiagramChart::WindDir: return w.ChartWindDir;
        case TDiagramChart::Pressure: return w.ChartPressure;
        case TDiagramChart::Rainfall: return w.ChartRainfall;
        case TDiagramChart::RainfallHistory: return w.ChartRainfallHistory;
        case TDiagramChart::WindSpeedPie: return w.ChartWindSpeedPie;
        case TDiagramChart::WindDirPie: return w.ChartWindDirPie;
    }
    // Reached only for a value that matches none of the cases.
    return nullptr;
}

TChartView* HistoryChartView(const TFormVeltoMain& w, TDiagramChart chart) {
    // The unchecked downcast relies on the order of TDiagramChart: the values below
    // kInteractiveChartCount must be the ones shown in a TChartView.
    return static_cast<int>(chart) < kInteractiveChartCount
               ? static_cast<TChartView*>(DiagramChartView(w, chart))
               : nullptr;
}

std::vector<const TChartSeries*> DiagramChartSeries(const TFormVeltoMain& w, TDiagramChart chart) {
    // The pointers refer to series held elsewhere; the caller must not delete them.
    std::vector<const TChartSeries*> series;
    if (const TChartView* view = HistoryChartView(w, chart)) {
        for (const TChartSeries& s : view->Series()) series.push_back(&s);
    } else if (chart == TDiagramChart::RainfallHistory) {
        series.push_back(&w.BarSeriesRainfall);
    } else if (chart == TDiagramChart::WindSpeedPie) {
        series.push_back(&w.SeriesWindSpeedhist);
    } else if (chart == TDiagramChart::WindDirPie) {
        series.push_back(&w.PieSeriesDir);
    }
    return series;
}

bool DiagramChartOf(const TFormVeltoMain& w, const QChartView* view, TDiagramChart& chart) {
    for (int i = 0; i < kDiagramChartCount; ++i) {
        // The null test keeps a null view from matching a chart that is itself null. On failure
        // chart is left unchanged.
        if (view != nullptr && DiagramChartView(w, static_cast<TDiagramChart>(i)) == view) {
            chart = static_cast<TDiagramChart>(i);
            return true;
        }
    }
    return false;
}
