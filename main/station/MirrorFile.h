#pragma once
// The mirror file: the station EEPROM byte for byte (file offset = EEPROM address), no header.
#include <cstdint>
#include <string>

// The mirror is written whole, through a file beside it that replaces it by rename
// (platform/FileReplacement.h), so a crash never leaves a half-written mirror.

// Reads at most n bytes from offset; returns the count read (0 when the file cannot be read).
size_t ReadFileBytes(const std::string& path, size_t offset, uint8_t* data, size_t n);
// The slot of the newest record taken over, from the ring pointer at 0xFB..0xFF of a mirror:
// pointer - 1, or ringRecordCount - 1 for pointer 0; -1 when the bytes cannot be read or the
// pointer lies outside the ring.
int PreviousRecordFromMirrorHeader(const uint8_t* bytesFrom0xFB, int ringRecordCount);
