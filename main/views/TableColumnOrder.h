#pragma once
// The column order of the history grid: entry g of an order is the logical column shown in grid
// column g (0 date, 1 time, 2 to 28 the history fields 1 to 27); the position array is its
// inverse. The order is kept in section "TableIndex" of the program settings file, one key
// "Pos_XX" per grid column. Plain C++.
#include <string>

constexpr int kRecordGridColumns = 29;
constexpr int kFixedGridColumns = 2;  // date and time never move

// order[i] := position[i] := i for i < n.
void ResetColumnOrder(int* order, int* position, int n);
// position[order[i]] := i for i < n (order must be a permutation, see IsUsableColumnOrder).
void BuildColumnIndex(const int* order, int* position, int n);
// Moves the entry at grid column from to grid column to, the others closing up. False and the
// order unchanged when from equals to or either is a fixed or nonexistent column.
bool MoveColumn(int* order, int from, int to);
// True when the 29 entries are a permutation of 0 to 28 with date and time in place.
bool IsUsableColumnOrder(const int* order);

// "Pos_" and g with two digits.
std::string ColumnOrderKey(int g);
// Reads the 29 keys (a missing key reads as its own grid column). Values that do not form a
// usable order give the identity order and false; the file is not touched either way.
bool ReadColumnOrder(const std::string& iniPath, int* order);
// Writes the 29 keys; false when the file could not be written.
bool WriteColumnOrder(const std::string& iniPath, const int* order);
