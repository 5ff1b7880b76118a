/*
 * Turns the page in view into a print or export route through two parallel switches over the same
 * page index. Print falls back to the window picture and export to nothing, both for other main
 * pages and for an index that matches no case. The rain page gets the same fallback by its own
 * case.
 */
#include "PrintRouting.h"

namespace {

using C = TDiagramChart;
using K = TPrintRoute::TKind;

TPrintRoute Chart(C chart) { return {K::Chart, chart}; }
// The chart is only a filler here, but the defaulted comparison of TPrintRoute includes it, so
// each picture route must carry the same one to compare equal.
TPrintRoute Picture() { return {K::WindowPicture, C::Temperature}; }
TPrintRoute Nothing() { return {K::Nothing, C::Temperature}; }

}  // namespace

TPrintRoute FilePrintRoute(bool diagramPageShown, int diagramPage) {
    if (!diagramPageShown) return Picture();
    switch (static_cast<TDiagramPage>(diagramPage)) {
        case TDiagramPage::Temperature: return Chart(C::Temperature);
        case TDiagramPage::Humidity: return Chart(C::Humidity);
        case TDiagramPage::Dewpoint: return Chart(C::Dewpoint);
        case TDiagramPage::WindChill: return Chart(C::WindChill);
        case TDiagramPage::WindSpeedGust: return Picture();
        case TDiagramPage::Pressure: return Chart(C::Pressure);
        case TDiagramPage::RainFall: return Picture();
        case TDiagramPage::WindHistoSpeed: return Chart(C::WindSpeedPie);
        case TDiagramPage::WindHistoDir: return Chart(C::WindDirPie);
    }
    return Picture();
}

TPrintRoute FileExportRoute(bool diagramPageShown, int diagramPage) {
    if (!diagramPageShown) return Nothing();
    switch (static_cast<TDiagramPage>(diagramPage)) {
        case TDiagramPage::Temperature: return Chart(C::Temperature);
        case TDiagramPage::Humidity: return Chart(C::Humidity);
        case TDiagramPage::Dewpoint: return Chart(C::Dewpoint);
        case TDiagramPage::WindChill: return Chart(C::WindChill);
        // The one diagram page where the routes differ in kind of result: export hands on a chart,
        // print the picture.
        case TDiagramPage::WindSpeedGust: return Chart(C::WindGustSpeed);
        case TDiagramPage::Pressure: return Chart(C::Pressure);
        case TDiagramPage::RainFall: return Nothing();
        case TDiagramPage::WindHistoSpeed: return Chart(C::WindSpeedPie);
        case TDiagramPage::WindHistoDir: return Chart(C::WindDirPie);
    }
    return Nothing();
}
