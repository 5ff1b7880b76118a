// What "Drucken" and "Exportieren" hand on, by the page shown.
#include <gtest/gtest.h>

#include "main/views/PrintRouting.h"

namespace {

using C = TDiagramChart;
using K = TPrintRoute::TKind;

TEST(PrintRoutingTest, ByDiagramPage) {
    struct Case {
        TDiagramPage page;
        TPrintRoute print, exported;
    } cases[] = {
        {TDiagramPage::Temperature, {K::Chart, C::Temperature}, {K::Chart, C::Temperature}},
        {TDiagramPage::Humidity, {K::Chart, C::Humidity}, {K::Chart, C::Humidity}},
        {TDiagramPage::Dewpoint, {K::Chart, C::Dewpoint}, {K::Chart, C::Dewpoint}},
        {TDiagramPage::WindChill, {K::Chart, C::WindChill}, {K::Chart, C::WindChill}},
        // Two charts on the page: the window picture prints both; export takes the upper one.
        {TDiagramPage::WindSpeedGust, {K::WindowPicture}, {K::Chart, C::WindGustSpeed}},
        {TDiagramPage::Pressure, {K::Chart, C::Pressure}, {K::Chart, C::Pressure}},
        {TDiagramPage::RainFall, {K::WindowPicture}, {K::Nothing}},
        {TDiagramPage::WindHistoSpeed, {K::Chart, C::WindSpeedPie}, {K::Chart, C::WindSpeedPie}},
        {TDiagramPage::WindHistoDir, {K::Chart, C::WindDirPie}, {K::Chart, C::WindDirPie}},
    };
    for (const Case& c : cases) {
        const int page = static_cast<int>(c.page);
        EXPECT_EQ(FilePrintRoute(true, page), c.print) << page;
        EXPECT_EQ(FileExportRoute(true, page), c.exported) << page;
        // Any other main page: the window picture, and no export.
        EXPECT_EQ(FilePrintRoute(false, page), TPrintRoute{K::WindowPicture}) << page;
        EXPECT_EQ(FileExportRoute(false, page), TPrintRoute{K::Nothing}) << page;
    }
    // No page (an empty page control) behaves like a page without a chart of its own.
    EXPECT_EQ(FilePrintRoute(true, -1), TPrintRoute{K::WindowPicture});
    EXPECT_EQ(FileExportRoute(true, 9), TPrintRoute{K::Nothing});
}

}  // namespace
