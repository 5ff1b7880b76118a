// The layout of the record grids: headers with units, widths, hidden columns, positions.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "ViewsTestSupport.h"
#include "main/views/RecordGridLayout.h"
#include "main/views/TableColumnOrder.h"

namespace {

// The bare texts, without units: the layout adds "/" and a unit, so Channel[1] = "Chn1" comes back
// as "Chn1/°C". The loop starts at 1 because channel 0 has a name of its own.
TRecordGridTexts German() {
    TRecordGridTexts t;
    t.Date = "Datum";
    t.Time = "Zeit";
    t.Channel[0] = "Innen";
    for (int c = 1; c < 6; ++c) t.Channel[c] = "Chn" + std::to_string(c);
    t.PressureLocal = "Lokal";
    t.PressureSea = "NN";
    t.Forecast = "Vorhersage";
    t.Chill = "Chill";
    t.SensorTemp = "Sensor";
    t.Gust = "Böen";
    t.WindSpeed = "Wind";
    t.WindDir = "Richtung";
    t.Rain = "Regen";
    return t;
}

// One pixel per byte: widths show which text was measured.
int Bytes(const std::string& s) { return static_cast<int>(s.size()); }

std::vector<std::string> Headers(const std::vector<TRecordGridColumn>& cols) {
    std::vector<std::string> h;
    for (const auto& c : cols) h.push_back(c.Header);
    return h;
}

// One flag for each of the six channels, in the order of TRecordGridTexts::Channel.
const bool kAllShown[6] = {true, true, true, true, true, true};

class RecordGridLayout : public ViewsTest {};

// The numbers used below rest on this order: 0 and 1 are date and time, channel c takes three
// columns from 2 + 3c (temperature, humidity, dew point), and nine single columns fill 20 to 28.
// That makes 2 + 6 x 3 + 9 = 29.
TEST_F(RecordGridLayout, GermanHeadersInLogicalOrder) {
    const auto cols = DefineRecordGridColumns(German(), units, kAllShown, nullptr, Bytes);
    ASSERT_EQ(cols.size(), 29u);
    const std::vector<std::string> expected = {
        "Datum", "Zeit", "Innen/°C", "Innen/%r.F.", "Innen/td°C", "Chn1/°C", "Chn1/%r.F.", "Chn1/td°C",
        "Chn2/°C", "Chn2/%r.F.", "Chn2/td°C", "Chn3/°C", "Chn3/%r.F.", "Chn3/td°C", "Chn4/°C",
        "Chn4/%r.F.", "Chn4/td°C", "Chn5/°C", "Chn5/%r.F.", "Chn5/td°C", "Lokal/mBar/hPa",
        "NN/mBar/hPa", "Vorhersage", "Chill/°C", "Sensor/°C", "Böen/km/h", "Wind/km/h",
        "Richtung/°", "Regen/mm"};
    EXPECT_EQ(Headers(cols), expected);
    for (int g = 0; g < 29; ++g) EXPECT_EQ(cols[g].Logical, g);
    EXPECT_EQ(cols[0].Width, kDateColumnWidth);
    EXPECT_EQ(cols[1].Width, kTimeColumnWidth);
    // A header's width is its measured text plus 4. In UTF-8 the degree sign has two bytes, so
    // "Innen/°C" measures 9 and the column gets 13.
    EXPECT_EQ(cols[2].Width, Bytes("Innen/°C") + 4);
    EXPECT_EQ(cols[22].Width, -1);  // the forecast is never shown
    // A wider font widens date and time so that they are not cut.
    const auto wide = DefineRecordGridColumns(German(), units, kAllShown, nullptr,
                                              [](const std::string& s) { return 8 * Bytes(s); });
    // The ten and five bytes measured here are not the headers: "Datum" would give 8 x 5 + 4 = 44,
    // not 84, and "Zeit" 36, not 44.
    EXPECT_EQ(wide[0].Width, 8 * 10 + 4);
    EXPECT_EQ(wide[1].Width, 8 * 5 + 4);
    EXPECT_EQ(cols[25].Width, Bytes("Böen/km/h") + 4);
}

// Each row sets all four unit codes because the same units object serves the whole loop; a code
// left out would keep the value of the row before. The headers are built anew from it in every
// pass.
TEST_F(RecordGridLayout, UnitTextsFollowTheConverter) {
    struct Case {
        int temp, pressure, wind, rain;
        const char* sensor;
        const char* local;
        const char* gust;
        const char* rainHeader;
    } cases[] = {
        {1, 2, 5, 1, "Sensor/°F", "Lokal/inHg", "Böen/Bft", "Regen/in"},
        {0, 1, 2, 2, "Sensor/°C", "Lokal/mmHg", "Böen/kn", "Regen/l/m²"},
        {1, 0, 0, 0, "Sensor/°F", "Lokal/mBar/hPa", "Böen/mph", "Regen/mm"},
    };
    for (const Case& c : cases) {
        units.UnitTemp = static_cast<int16_t>(c.temp);
        units.UnitPressure = static_cast<int16_t>(c.pressure);
        units.UnitWind = static_cast<int16_t>(c.wind);
        units.UnitRain = static_cast<int16_t>(c.rain);
        const auto cols = DefineRecordGridColumns(German(), units, kAllShown, nullptr, Bytes);
        EXPECT_EQ(cols[24].Header, c.sensor);
        EXPECT_EQ(cols[20].Header, c.local);
        EXPECT_EQ(cols[25].Header, c.gust);
        EXPECT_EQ(cols[28].Header, c.rainHeader);
        // Column 4 is channel 0's dew point (2 + 3 x 0 + 2). It has to change with the same code
        // as the sensor temperature in column 24.
        EXPECT_EQ(cols[4].Header, c.temp ? "Innen/td°F" : "Innen/td°C");
    }
}

// The humidity text is set on the converter and not among the grid texts, so "Indoor/%RH" joins a
// name from one source with a unit from the other.
TEST_F(RecordGridLayout, EnglishTextsAndHiddenChannels) {
    TRecordGridTexts t = German();
    t.Date = "Date";
    t.Channel[0] = "Indoor";
    t.Gust = "Gust";
    units.HumidityText = "%RH";
    bool shown[6] = {false, true, true, false, true, true};  // channel 0 is shown anyway
    const auto cols = DefineRecordGridColumns(t, units, shown, nullptr, Bytes);
    EXPECT_EQ(cols[0].Header, "Date");
    EXPECT_EQ(cols[3].Header, "Indoor/%RH");
    EXPECT_EQ(cols[25].Header, "Gust/km/h");
    for (int g = 2; g < 5; ++g) EXPECT_GT(cols[g].Width, 0);
    // Channel 3 starts at 2 + 3 x 3 = 11. Its columns stay in the list with width -1 instead of
    // being left out, so the columns after them keep their numbers.
    for (int g = 11; g < 14; ++g) EXPECT_EQ(cols[g].Width, -1) << g;  // channel 3
    const auto all = DefineRecordGridColumns(t, units, kAllShown, nullptr, Bytes);
    // Hiding one channel must leave every other width as it was. Columns 2 to 4 are compared as
    // well, which shows that channel 0 gets its full width although its flag is false.
    for (int g = 0; g < 29; ++g) {
        if (g < 11 || g > 13) {
            EXPECT_EQ(cols[g].Width, all[g].Width) << g;
        }
    }
}

// The layout takes position, which is indexed by logical column and holds the grid column. The
// list it returns is in grid order, with Logical naming the column that stands there.
TEST_F(RecordGridLayout, ColumnsFollowTheirPositionsAndBadPositionsAreIgnored) {
    int order[29], position[29];
    ResetColumnOrder(order, position, 29);
    MoveColumn(order, 5, 2);
    // MoveColumn is given order alone, so position has to be rebuilt from it; otherwise the layout
    // would get the positions from before the move. Logical 5 now stands at 2, the former 2, 3 and
    // 4 move one to the right, and 6 onwards stay.
    BuildColumnIndex(order, position, 29);
    bool shown[6] = {true, true, true, false, true, true};
    const auto cols = DefineRecordGridColumns(German(), units, shown, position, Bytes);
    EXPECT_EQ(cols[2].Logical, 5);
    EXPECT_EQ(cols[2].Header, "Chn1/°C");
    EXPECT_EQ(cols[3].Logical, 2);
    EXPECT_EQ(cols[3].Header, "Innen/°C");
    EXPECT_EQ(cols[3].Width, Bytes("Innen/°C") + 4);
    EXPECT_EQ(cols[12].Logical, 12);
    EXPECT_EQ(cols[12].Width, -1);

    // After the move position[4] is 5, so logical 3 and 4 now both claim grid column 5 and nothing
    // claims 4. The layout then drops the whole order, including the valid move of column 5, and
    // uses the logical one.
    position[3] = position[4];  // two logical columns on one grid column
    const auto fallback = DefineRecordGridColumns(German(), units, shown, position, Bytes);
    for (int g = 0; g < 29; ++g) EXPECT_EQ(fallback[g].Logical, g);
}

}  // namespace
