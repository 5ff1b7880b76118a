#pragma once
// The two checks by which the program recognises a station of its family.
#include <cstdint>
#include <string>

// Set when the twelve bytes of the UV-history area (EEPROM 0x4D..0x58) meet the identity
// condition: all 0x00, as a station of this family without UV sensor holds them.
uint8_t CheckStationIdentity(const uint8_t* buffer);

// Class 1..9 of the five hardware version bytes (EEPROM addresses given in address order,
// normally 0x98..0x9C) by the program's table of known versions; 0 when the table does not hold
// them, after a message box "Unknown Version" with the five bytes.
int32_t ClassifyStationVersion(const uint8_t* buffer, int address0, int address1, int address2,
                               int address3, int address4);

// The text of that message box ("Unknown Version\r\n0x12, 0x21, ...").
std::string UnknownVersionText(const uint8_t* buffer, int address0, int address1, int address2,
                               int address3, int address4);
