#pragma once
// Field groups of the main window that its pages share: the time slice of the diagrams and the
// table, the state of a chart drag, and the 24-hour statistics. Plain C++.
#include <cstdint>
#include <string>

// The display period of the history diagrams and the history table.
struct TDiagramTimeSlice {
    double SpanDays = 1.0;
    double SliceStart = 0.0;
    double SliceEnd = 0.0;
    uint32_t RecordCount = 0;
    uint32_t FirstRecord = 0;
    uint32_t LastRecord = 0;
    uint8_t IsRelative = 1;
    int RelativeCount = 24;
    std::string RelativeUnitText;
};

// Saved axis ranges and edge zones of a right-button drag on a history chart.
struct TChartDragState {
    int HorizontalZone = 0;
    int VerticalZone = 0;
    double SavedBottomMin = 0;
    double SavedBottomMax = 0;
    double SavedLeftMin = 0;
    double SavedLeftMax = 0;
};

// Minima and maxima of the last day: index channel * 3 + kind (temperature, humidity, dew
// point) for channels 0 to 5, 18 gust, 19 wind speed.
struct TStatistics24h {
    double Min[20] = {};
    double Max[20] = {};
};

constexpr int kTableColumns = 29;
