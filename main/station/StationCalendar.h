#pragma once
// Calendar facts the station decoders need: the station stores weekdays 1 = Monday .. 7 = Sunday.

// ISO weekday (1 = Monday .. 7 = Sunday) of a date, or 0 when the date does not exist.
int IsoWeekdayOf(int year, int month, int day);
