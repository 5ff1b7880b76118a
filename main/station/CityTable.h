#pragma once
// The city table "CityCode.dat": one city per line, the line index is the city code. Each
// line holds 11 TAB-separated fields: code, three-letter code name, time zone in hours ('.' as
// decimal point), summer-time zone code, latitude degrees, minutes, "N"/"S", longitude
// degrees, minutes, "W"/"E", city name. The file is Windows-1252 text with CR LF line ends;
// the texts here are UTF-8.
#include <array>
#include <string>
#include <vector>

constexpr int kCityTableFieldCount = 11;
constexpr int kUserCityCode = 123;  // the user-defined location "USR"
constexpr std::size_t kCityNameMaxLength = 64;

enum CityTableField {
    kCityFieldCode = 0,
    kCityFieldCodeName = 1,
    kCityFieldTimeZone = 2,
    kCityFieldDstZone = 3,
    kCityFieldLatitudeDegrees = 4,
    kCityFieldLatitudeMinutes = 5,
    kCityFieldNorthSouth = 6,
    kCityFieldLongitudeDegrees = 7,
    kCityFieldLongitudeMinutes = 8,
    kCityFieldWestEast = 9,
    kCityFieldName = 10,
};

// The 11 fields of a line; missing fields are empty, fields after the 11th are dropped, and
// the city name is cut to 64 characters.
using CityTableLine = std::array<std::string, kCityTableFieldCount>;

// Splits one line (Windows-1252, without its line end) into its fields, as UTF-8.
CityTableLine SplitCityTableLine(const std::string& ansiLine);

// All lines of the table, line i = city code i; empty when the file cannot be read.
std::vector<CityTableLine> ReadCityTable(const std::string& path);

// The line of one city code; false (line all empty) when the file or the line is missing.
bool ReadCityTableLine(const std::string& path, int cityCode, CityTableLine& line);
