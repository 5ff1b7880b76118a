#pragma once
// Station time as the station keeps it: a wall-clock date and time without any time zone or
// summer-time notion, counted in seconds since 1970-01-01 00:00 of that same wall clock. Plain
// calendar arithmetic, so record times never jump or repeat.
#include <cstdint>
#include <optional>
#include <string>

namespace emu {

struct CivilDate {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

int64_t DaysFromCivil(int year, int month, int day);
int64_t ToSeconds(const CivilDate& d);
CivilDate FromSeconds(int64_t seconds);
// 1 = Monday .. 7 = Sunday.
int IsoWeekday(int64_t seconds);
int DaysInMonth(int year, int month);

// "yyyy-mm-dd hh:nn" (seconds ":ss" optional); nothing for any other text or an impossible date.
std::optional<int64_t> ParseCivil(const std::string& text);
// "yyyy-mm-dd hh:nn".
std::string FormatCivilMinute(int64_t seconds);

// The PC's local wall clock now, as station seconds.
int64_t LocalNowSeconds();

}  // namespace emu
