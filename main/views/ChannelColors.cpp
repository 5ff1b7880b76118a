/*
 * Looks up a fixed colour by channel; a channel outside 0..5 gives 0, which is black.
 */
#include "ChannelColors.h"

int DefaultChannelColor(int channel) {
    static const int colors[6] = {0x0000FF, 0xFF0000, 0x008000, 0x0080FF, 0xFF00FF, 0x00FFFF};
    return channel >= 0 && channel < 6 ? colors[channel] : 0;
}
