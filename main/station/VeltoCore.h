#pragma once
// The station-side state of the main program, shared by the station road and the main window.
// TFormVeltoMain derives from TVeltoCore, so every member here is a member of the main window,
// while the station road itself needs no widget and is tested without one. What the road needs
// from the window (log line, status texts, refreshes) it asks through the virtual hooks, which
// the main window overrides.
#include <cstdint>
#include <string>

#include "platform/DateTime.h"
#include "platform/UsbLibrary.h"

// Program name and paths. AppPath has a trailing '/'; the other full paths start with it.
struct AppStructure {
    std::string AppName;
    std::string AppPath;
    std::string IniFile;
    std::string GeoDataFile;
    std::string MirrorFile;
    std::string DbfFile;
    std::string CityCodeFile;     // relative to AppPath
    std::string UpdateLogFile;    // relative to AppPath
    std::string LanguageLogFile;  // relative to AppPath
    std::string SunriseFile;
    std::string SunsetFile;
};

// 36 bytes of instant block, then the station EEPROM image (address a at byte 36 + a).
constexpr int kInstantBlockSize = 36;
constexpr int kEEpromImageSize = 0x20000;
constexpr int kEEpromBufferSize = kInstantBlockSize + kEEpromImageSize;  // 131,108
extern uint8_t* EEpromBuffer;

class TVeltoCore {
public:
    virtual ~TVeltoCore() = default;

    AppStructure AppInfo;

    // The USB library and the link.
    UsbLibrary Usb;                  // module and the seven entry points
    void* UsbDeviceHandle = nullptr;
    int CommandLength = 5;
    unsigned BytesToRead = 0;
    unsigned BytesRead = 0;

    // Station memory geometry.
    int RecordIndexWidth = 0;
    int RingRecordCount = 0x20000;  // placeholder until a connection start sets the real count
    int EEpromSize = 0;
    int InstantAddress = 0;
    uint8_t EEpromMatchBuffer[38] = {};
    uint8_t PreviousHeader[256] = {};

    int PreviousReadRecordPosition = -1;
    bool MirrorValid = false;
    bool LinkIdle = true;
    bool ReadBusy = false;
    TDateTime LastReadTime = 0;
    bool DevconPresent = false;
    bool FirstPaintDone = false;
    bool OnlineLayoutActive = true;
    bool DeviceIdentityOk = true;

    // Hooks the main window fills in; the defaults do nothing, so the road runs headless.
    virtual void LogMessage(const std::string& text) { (void)text; }
};
