#pragma once
// Axis ranges and the plot rectangle of a chart as plain numbers: the bottom (time) axis in day
// numbers, the left (value) axis in the chart's unit, the plot area in pixels of the chart.
struct TAxisSpan {
    double Min = 0;
    double Max = 0;
    bool operator==(const TAxisSpan&) const = default;
};

struct TChartAxes {
    TAxisSpan Bottom;
    TAxisSpan Left;
    bool operator==(const TChartAxes&) const = default;
};

struct TPlotRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    double Width() const { return Right - Left; }
    double Height() const { return Bottom - Top; }
    // Strictly inside: a press on the frame line counts as outside.
    bool StrictlyContains(double x, double y) const {
        return Left < x && x < Right && Top < y && y < Bottom;
    }
};
