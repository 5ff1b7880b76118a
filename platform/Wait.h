#pragma once
// Waits of the station protocol, message processing inside them, and beeps.
// PlatformSleep is scaled by the environment variable ZEV_TIME_SCALE (default 1), so tests run
// the protocol's pauses at 0. A pause that really sleeps processes pending events while it
// waits, as the single GUI thread must stay responsive during long transfers.
void PlatformSleep(int milliseconds);
// Processes pending events when 50 ms have passed since they were last processed (here or in
// a pause); otherwise returns at once. A pause of 0 does the same.
void ProcessMessages();
double TimeScale();
// MessageBeep types: 0x40 information, 0x10 error, 0x30 warning, 0 default.
void MessageBeep(unsigned type);
