/*
 * Keeps the differences between the charts in zooming, panning and date labels as data.
 * ChartBehaviour returns a chart's row; ClimateGroup and WindGroup list the charts meant by the
 * Scroll values of that row, and ZoomPartner names the chart meant by ZoomMovesPartner.
 */
#include "ChartHandlerTable.h"

namespace {

using C = TDiagramChart;

// Zoom rectangles smaller than this are taken for a click; the pressure chart asks for more.
constexpr int kMinimumZoomPixels = 3;
constexpr int kPressureMinimumZoomPixels = 15;

// The rows must stand in the order of the TDiagramChart values, because ChartBehaviour indexes by
// value and does not look at the Chart field; a row out of place would give a chart the behaviour
// of another. Rows without ZoomAndPan carry 0 as their minimum size.
const TChartBehaviour kBehaviour[kDiagramChartCount] = {
    {C::Temperature, true, TScrollSync::None, false, false, TDateFormatHook::BeforeAxes,
     kMinimumZoomPixels},
    {C::Humidity, true, TScrollSync::None, false, false, TDateFormatHook::BeforeAxes,
     kMinimumZoomPixels},
    {C::Dewpoint, true, TScrollSync::ClimateGroup, false, false, TDateFormatHook::BeforeAxes,
     kMinimumZoomPixels},
    {C::WindChill, true, TScrollSync::WindGroup, false, false, TDateFormatHook::BeforeAxes,
     kMinimumZoomPixels},
    {C::WindGustSpeed, true, TScrollSync::WindGroup, true, true, TDateFormatHook::BeforeAxes,
     kMinimumZoomPixels},
    {C::WindDir, true, TScrollSync::WindGroup, true, true, TDateFormatHook::BeforeAxes,
     kMinimumZoomPixels},
    {C::Pressure, true, TScrollSync::None, false, false, TDateFormatHook::BeforeSeries,
     kPressureMinimumZoomPixels},
    // The rain line keeps its designed label format.
    {C::Rainfall, true, TScrollSync::None, false, false, TDateFormatHook::None,
     kMinimumZoomPixels},
    {C::RainfallHistory, false, TScrollSync::None, false, false, TDateFormatHook::None, 0},
    {C::WindSpeedPie, false, TScrollSync::None, false, false, TDateFormatHook::None, 0},
    {C::WindDirPie, false, TScrollSync::None, false, false, TDateFormatHook::None, 0},
};

}  // namespace

const TChartBehaviour& ChartBehaviour(TDiagramChart chart) {
    // There is no range check: chart has to be a value from 0 to kDiagramChartCount - 1.
    return kBehaviour[static_cast<int>(chart)];
}

const std::vector<TDiagramChart>& ClimateGroup() {
    static const std::vector<TDiagramChart> group = {C::Temperature, C::Humidity, C::Dewpoint};
    return group;
}

const std::vector<TDiagramChart>& WindGroup() {
    static const std::vector<TDiagramChart> group = {C::WindChill, C::WindGustSpeed, C::WindDir};
    return group;
}

// The relation is symmetric and has to agree with the two rows that set ZoomMovesPartner.
std::optional<TDiagramChart> ZoomPartner(TDiagramChart chart) {
    if (chart == C::WindGustSpeed) return C::WindDir;
    if (chart == C::WindDir) return C::WindGustSpeed;
    return std::nullopt;
}
