#pragma once
// The column layout that the record grids share (the history grid and the station-memory
// grids): per grid column the logical column it shows, its header with the unit and its width,
// -1 for a hidden column. A grid applies it as it is; nothing here knows a widget. Plain C++.
#include <functional>
#include <string>
#include <vector>

class TConvertUnits;

// The names in the headers, in the active language.
struct TRecordGridTexts {
    std::string Date;        // "Datum"
    std::string Time;        // "Zeit"
    std::string Channel[6];  // "Innen", "Chn1" ... "Chn5"
    std::string PressureLocal;
    std::string PressureSea;
    std::string Forecast;
    std::string Chill;
    std::string SensorTemp;
    std::string Gust;
    std::string WindSpeed;
    std::string WindDir;
    std::string Rain;
};

struct TRecordGridColumn {
    int Logical = 0;  // 0 date, 1 time, 2 + 3c ... 28 rain
    std::string Header;
    int Width = 0;  // pixels; -1 hidden
};

constexpr int kDateColumnWidth = 64;
constexpr int kTimeColumnWidth = 36;

// The pixel width a header text needs in the grid that will show it.
using TTextWidth = std::function<int(const std::string& text)>;

// The 29 columns by grid column. position[k] is the grid column of logical column k (null: the
// logical order, as the station-memory grids use it; a position array that is no usable order
// counts as null). Channels 1 to 5 whose shown flag is clear get hidden columns; channel 0 is
// always shown; the forecast is always hidden. Other widths are textWidth(header) + 4. Date
// and time are 64 and 36 pixels wide, or wider when the font needs more for "88.88.8888" and
// "88:88" (+ 4), so that no date or time is cut.
std::vector<TRecordGridColumn> DefineRecordGridColumns(const TRecordGridTexts& texts,
                                                       const TConvertUnits& units,
                                                       const bool channelShown[6],
                                                       const int* position,
                                                       const TTextWidth& textWidth);
