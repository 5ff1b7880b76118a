/*
 * Divides the plot area into a grid of three by three zones and turns the zone of the press into a
 * cursor and a scroll rule. BeginChartEdgeDrag fills TChartDragState with the axis ends and the
 * zones; ChartDragCursor and ChartScrollKeepEdge only read that state, so the press has to be
 * handled first.
 */
#include "ChartEdgeDrag.h"

#include <cmath>

int EdgeZone(int percent) {
    if (percent < 20) return 1;
    if (percent >= 80) return 3;
    return 2;
}

bool BeginChartEdgeDrag(TChartDragState& state, const TChartAxes& axes, const TPlotRect& plot,
                        double x, double y) {
    state.SavedLeftMin = axes.Left.Min;
    state.SavedLeftMax = axes.Left.Max;
    state.SavedBottomMin = axes.Bottom.Min;
    state.SavedBottomMax = axes.Bottom.Max;
    if (!plot.StrictlyContains(x, y)) return false;
    // Multiplied before the division, so whole pixels give exact per cents at the boundaries.
    const int xPercent = static_cast<int>(std::trunc((x - plot.Left) * 100.0 / plot.Width()));
    // Pixel y grows downwards, so vertical zone 1 is the top fifth. The strict inside test above
    // also rules out a division by a zero width or height.
    const int yPercent = static_cast<int>(std::trunc((y - plot.Top) * 100.0 / plot.Height()));
    state.HorizontalZone = EdgeZone(xPercent);
    state.VerticalZone = EdgeZone(yPercent);
    return true;
}

TDragCursor ChartDragCursor(const TChartDragState& state) {
    // The tens digit is the horizontal zone: a press at 15 % across and 50 % down gives 12, hence
    // SizeWE.
    switch (10 * state.HorizontalZone + state.VerticalZone) {
        case 11:
        case 33:
            return TDragCursor::SizeNWSE;
        case 13:
        case 31:
            return TDragCursor::SizeNESW;
        case 12:
        case 32:
            return TDragCursor::SizeWE;
        case 21:
        case 23:
            return TDragCursor::SizeNS;
        case 22:
            return TDragCursor::SizeAll;
        default:
            return TDragCursor::Unchanged;
    }
}

TChartAxes ChartScrollKeepEdge(const TChartDragState& state, TChartAxes axes) {
    if (state.VerticalZone == 1) {
        // Grabbing the top holds the lower end of the value axis. The saved end is put back only
        // while it lies below the moved one, so restoring it cannot empty or reverse the range.
        if (state.SavedLeftMin < axes.Left.Max) axes.Left.Min = state.SavedLeftMin;
    } else if (state.VerticalZone == 3) {
        if (state.SavedLeftMax > axes.Left.Min) axes.Left.Max = state.SavedLeftMax;
    }
    if (state.HorizontalZone == 1) {
        // With a saved range of 10..20 panned to 8..18, a drag from the left zone gives 8..20.
        if (state.SavedBottomMax > axes.Bottom.Min) axes.Bottom.Max = state.SavedBottomMax;
    } else if (state.HorizontalZone == 3) {
        if (state.SavedBottomMin < axes.Bottom.Max) axes.Bottom.Min = state.SavedBottomMin;
    }
    return axes;
}
