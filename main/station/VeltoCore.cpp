/*
 * Sets up the shared station image and keeps the shown state in step with the window. Each setter
 * stores its value before calling the matching Show hook, so the state can be inspected even when
 * no window overrides the hook. The constructor allocates the process-wide buffer, but the class's
 * destructor does not release it; that takes a separate call to FreeEEpromBuffer.
 */
#include "VeltoCore.h"

#include <cstring>

#include "platform/LanguageSelect.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/Wait.h"

uint8_t* EEpromBuffer = nullptr;

uint8_t* CreateEEpromBuffer() {
    if (!EEpromBuffer) {
        EEpromBuffer = new uint8_t[kEEpromBufferSize];
        std::memset(EEpromBuffer, 0, kInstantBlockSize);
        // 36 + 131,072 bytes fill the buffer exactly.
        std::memset(EEpromBuffer + kInstantBlockSize, 0xFF, kEEpromImageSize);
    }
    return EEpromBuffer;
}

void FreeEEpromBuffer() {
    delete[] EEpromBuffer;
    EEpromBuffer = nullptr;
}

TVeltoCore::TVeltoCore() {
    CreateEEpromBuffer();
    LastReadTime = Now();
    // Minutes of a day run from 0 to 1439, so 1440 cannot be a real reading.
    InstantDataSet.MinuteOfDay = 1440;  // no instant reading yet
}

void TVeltoCore::SetStatus(int panel, const std::string& text) {
    if (panel < 0 || panel > 3) return;
    StatusPanels[panel] = text;
    ShowStatusPanel(panel, text);
}

void TVeltoCore::SetText(StationText which, const std::string& text) {
    Texts[static_cast<int>(which)] = text;
    ShowStationText(which, text);
}

void TVeltoCore::SetLed(LedColor color) {
    PanelLED = color;
    ShowLed(color);
}

void TVeltoCore::SetProgress(int position, bool visible) {
    ProgressPosition = position;
    ProgressVisible = visible;
    ShowProgress(position, visible);
}

void TVeltoCore::SetActionEnabled(StationAction action, bool enabled) {
    ActionEnabled[static_cast<int>(action)] = enabled;
    ShowActionEnabled(action, enabled);
}

void TVeltoCore::Pause(int ms) {
    // Adds the nominal time, whatever PlatformSleep really takes.
    ProtocolPauseMs += ms;
    PlatformSleep(ms);
}

std::string TVeltoCore::English(const std::string& key, const std::string& fallback) {
    std::string loaded = LoadedText(key);
    return loaded.empty() ? fallback : loaded;
}

std::string TVeltoCore::Lang(const std::string& key, const std::string& englishFallback,
                             const std::string& german) {
    // An empty key skips the lookup and uses the fallback directly.
    std::string english = key.empty() ? englishFallback : English(key, englishFallback);
    return SelectLanguageText(english, german);
}

void TVeltoCore::RunDevcon(const std::string& argument) {
    // The tool gets its arguments as a list: nothing in them can reach a shell.
    ShellStart(AppInfo.AppPath + "Devcon.exe", {argument, "usb\\VID_1130*"}, AppInfo.AppPath);
}
