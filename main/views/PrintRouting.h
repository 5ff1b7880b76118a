#pragma once
// Which chart the print and the export commands hand on, by the page the user looks at: a
// diagram page with one chart prints that chart; the pages with two charts and every other
// main page print a picture of the whole window. Export offers only single charts.
#include "DiagramCharts.h"

struct TPrintRoute {
    enum class TKind { Chart, WindowPicture, Nothing };
    TKind Kind = TKind::Nothing;
    TDiagramChart Chart = TDiagramChart::Temperature;
    bool operator==(const TPrintRoute&) const = default;
};

// diagramPage: index of the active page of the diagram page control (TDiagramPage).
TPrintRoute FilePrintRoute(bool diagramPageShown, int diagramPage);
TPrintRoute FileExportRoute(bool diagramPageShown, int diagramPage);
