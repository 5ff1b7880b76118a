#pragma once
// Default line colours of the six sensor channels: red, blue, green, orange, fuchsia, yellow,
// as Windows colour values (0x00BBGGRR). Plain C++.

int DefaultChannelColor(int channel);
