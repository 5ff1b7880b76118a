#pragma once
// Waits of the station protocol, message processing inside them, and beeps.
// PlatformSleep is scaled by the environment variable ZEV_TIME_SCALE (default 1), so tests run
// the protocol's pauses at 0. Sleeping processes pending events, as the single GUI thread must
// stay responsive during long transfers.
void PlatformSleep(int milliseconds);
void ProcessMessages();
double TimeScale();
// MessageBeep types: 0x40 information, 0x10 error, 0x30 warning, 0 default.
void MessageBeep(unsigned type);
