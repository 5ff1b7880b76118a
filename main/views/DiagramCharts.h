#pragma once
// The charts of the diagram page by name, and the pages of the diagram page control, so that
// the interaction rules and the print routing speak of charts without holding widgets.
#include <string>

enum class TDiagramChart {
    Temperature,
    Humidity,
    Dewpoint,
    WindChill,
    WindGustSpeed,
    WindDir,
    Pressure,
    Rainfall,
    RainfallHistory,
    WindSpeedPie,
    WindDirPie,
};
constexpr int kDiagramChartCount = 11;
// The eight line charts with zoom, panning and the edge rule come first.
constexpr int kInteractiveChartCount = 8;

// The object name of the chart in the window ("ChartTemperature", ...).
const char* DiagramChartName(TDiagramChart chart);

// The pages of PageControl2, in their order.
enum class TDiagramPage {
    Temperature,
    Humidity,
    Dewpoint,
    WindChill,
    WindSpeedGust,
    Pressure,
    RainFall,
    WindHistoSpeed,
    WindHistoDir,
};
constexpr int kDiagramPageCount = 9;
