// The link check at every connection start, the address-width probe and the small link
// operations around them.
#include <cstring>
#include <vector>

#include "StationFrames.h"
#include "VeltoCore.h"
#include "platform/LanguageSelect.h"
#include "platform/MessageBox.h"
#include "platform/Wait.h"

namespace {
constexpr int32_t kVendorId = 0x1130;
constexpr int32_t kProductId = 0x6801;
}  // namespace

bool TVeltoCore::DeviceAttached() {
    if (!Usb.module || !Usb.USBCheck || !UsbDeviceHandle) return false;
    return Usb.USBCheck(UsbDeviceHandle) != 0;
}

void TVeltoCore::EmptyLibraryInput(int maxLength) {
    if (!Usb.USBRead || !UsbDeviceHandle) return;
    std::vector<uint8_t> sink(1024);
    // The cap keeps the library from writing past the 1024 bytes of sink.
    if (maxLength > 1024) maxLength = 1024;
    // A reply that came late is dropped here, so it is never taken for the next request's.
    for (int i = 0; i < 8; ++i) {
        if (Usb.USBRead(UsbDeviceHandle, sink.data(), maxLength) <= 0) break;
    }
}

// Returns the number of reply bytes the library holds, not the data, which the caller still has to
// fetch. 0 means no library, no handle or no answer; a count below kReplySize means the wait ran
// out partway.
int TVeltoCore::SendReadRequest(uint32_t address, int count) {
    (void)count;  // the station always answers with 32 data bytes
    if (!Usb.USBWrite || !Usb.USBGetStatus || !UsbDeviceHandle) return 0;
    uint8_t frame[8];
    BuildReadCommand(address, CommandLength, frame);
    int32_t ready = 0;
    int32_t sent = Usb.USBWrite(UsbDeviceHandle, frame, CommandLength, 0);
    // USBWrite may report fewer bytes than the frame has, so the status is polled up to 25 times
    // until the count matches. The code goes on to wait for a reply even when it never does.
    for (int i = 0; i < 25 && sent != CommandLength; ++i) {
        ProcessMessages();
        Usb.USBGetStatus(UsbDeviceHandle, &ready, &sent);
    }
    ProcessMessages();
    Pause(25);
    Usb.USBGetStatus(UsbDeviceHandle, &ready, &sent);
    // At most 100 rounds of 15 ms, so a silent station costs about 1.5 s of nominal pauses;
    // messages are handled in each round to keep the window responsive.
    for (int i = 0; i < 100 && ready < kReplySize; ++i) {
        ProcessMessages();
        Pause(15);
        Usb.USBGetStatus(UsbDeviceHandle, &ready, &sent);
    }
    return ready;
}

// Finds the command length by trial: the decrement comes before the send, so starting at 6 tries
// 5, 4 and then 3 bytes. The first length that brings any reply bytes stays in CommandLength,
// which SendReadRequest uses from then on; with no answer it ends at 3.
bool TVeltoCore::CheckDeviceConnection() {
    LogMessage("CheckDeviceConnection");
    CommandLength = 6;
    int answer = 0;
    while (answer <= 0 && CommandLength > 3) {
        EmptyLibraryInput();
        ProcessMessages();
        Pause(250);
        --CommandLength;
        answer = SendReadRequest(0xE0, 32);
    }
    // The probe looked only at the byte count, so its reply still waits in the library.
    if (answer > 0) EmptyLibraryInput();
    return true;
}

// Checks library, device and cable in turn. The first stage that fails fills failure and names the
// text field that shows it; an empty failure at the end means success.
bool TVeltoCore::CheckUSBOperation() {
    LogMessage("CheckUSBOperation");
    // A new start replaces the device of the one before; close that one first so no handle
    // is left open behind the program's back.
    if (UsbDeviceHandle && Usb.USBClose) Usb.USBClose(UsbDeviceHandle, 0);
    // Cleared before the checks, so a failed open leaves nullptr and DeviceAttached answers false.
    UsbDeviceHandle = nullptr;

    std::string failure;
    StationText failedControl = StationText::UsbDLL;
    if (!Usb.module && Usb.present) {
        failure = Lang("", "USB.DLL could not be loaded!", "USB DLL kann nicht geladen werden");
        failedControl = StationText::UsbDLL;
    } else if (!Usb.module) {
        failure = Lang("", "USB.DLL not found!", "USB DLL nicht gefunden");
        failedControl = StationText::UsbDLL;
    } else {
        SetText(StationText::UsbDLL, Lang("msgUsbDllLoaded", "USB DLL loaded", "USB DLL geladen"));
        void* handle =
            Usb.USBOpen ? Usb.USBOpen(0, kVendorId, kProductId, 0x800, 0x800, 0) : nullptr;
        int32_t product = 0;
        // The product id is read out of the library's own structure behind the handle, so a null
        // handle must be ruled out first.
        if (handle)
            std::memcpy(&product, static_cast<uint8_t*>(handle) + kUsbHandleProductIdOffset, 4);
        if (!handle || product != kProductId) {
            if (handle && Usb.USBClose) Usb.USBClose(handle, 0);  // a foreign device stays closed
            failure = Lang("", "USB Handler not loaded", "USB Handler nicht geladen");
            failedControl = StationText::UsbDriver;
        } else {
            UsbDeviceHandle = handle;
            SetText(StationText::UsbDriver, Lang("", "USB Handler loaded", "USB Handler geladen"));
            bool attached = Usb.USBCheck && Usb.USBCheck(UsbDeviceHandle) != 0;
            ProcessMessages();
            if (!attached) {
                // The handle stays open here, unlike after a failed open; the next connection
                // start closes it.
                failure = Lang("", "USB cable not connected!", "USB-Kabel nicht angeschlossen!");
                failedControl = StationText::UsbCable;
            } else {
                SetText(StationText::UsbCable,
                        Lang("", "USB cable connected", "USB-Kabel angeschlossen!"));
                CheckDeviceConnection();
                SetText(StationText::UsbDevice,
                        Lang("", "USB Device ready to use", "USB-Gerät betriebsbereit"));
            }
        }
    }
    if (failure.empty()) {
        // Set again so that the next loss of the link makes EnterOfflineMode switch the layout.
        OnlineLayoutActive = true;
        return true;
    }
    SetText(failedControl, failure);
    ShowMessageBox(failure,
                   SelectLanguageText("USB Error occured ...", "USB Fehler aufgetreten ..."),
                   MsgIcon::Error, MsgButtons::Ok);
    // ShowDisconnected rewrites only the UsbDevice text, so the reason just put into failedControl
    // stays readable.
    ShowDisconnected();
    return false;
}

void TVeltoCore::ToggleUsbLed() {
    SetLed(PanelLED == LedColor::Lime ? LedColor::Gray : LedColor::Lime);
}

void TVeltoCore::ShowDisconnected() {
    // Set here as well because EnterOfflineMode colours the LED only when it leaves the online
    // layout.
    SetLed(LedColor::Red);
    SetStatus(1, "    ");
    SetText(StationText::UsbDevice, Lang("msgUsbDeviceOff", "Not connected", "Nicht verbunden"));
    EnterOfflineMode();
}

void TVeltoCore::ResetReadProgress() {
    BytesToRead = 0;
    BytesRead = 0;
}

void TVeltoCore::AddBytesToRead(unsigned n) { BytesToRead += n; }

void TVeltoCore::AddBytesRead(unsigned n) {
    BytesRead += n;
    // Whole records only: 100 bytes read show as 2, since 100 / 38 is rounded down.
    SetText(StationText::ReadedRecords, std::to_string(BytesRead / kRecordSize));
}

void TVeltoCore::EnterOfflineMode() {
    // The layout switch runs once per loss of the link; the location, status and sun/moon steps
    // below run on every call.
    if (OnlineLayoutActive) {
        OnlineLayoutActive = false;
        LoadTableColumnOrder(29);
        DefineStringGrids();
        ShowOnlineLayout(false);
        OfflineGroupsShown = true;
        SetLed(LedColor::Red);
    }
    if (!MirrorValid) OfflineHomeLocation();
    SetStatus(3, SelectLanguageText("Offline operation", "Offline-Betrieb"));
    UpdateSunMoonPanel();
}

void TVeltoCore::ConnectionClearBuffer() {
    ClearUVList();
    EmptyLibraryInput();
}

void TVeltoCore::ConnectionClose() {
    // Without an attached device the handle is left as it is, and CheckUSBOperation closes it at
    // the next start.
    if (!DeviceAttached()) {
        ShowDisconnected();
        return;
    }
    if (Usb.USBClose) Usb.USBClose(UsbDeviceHandle, 0);
    UsbDeviceHandle = nullptr;  // never used again once closed
    SetText(StationText::UsbCable, Lang("msgUsbPortOff", "Not connected", "Nicht verbunden"));
    SetText(StationText::UsbDevice, Lang("msgUsbDeviceOff", "Not connected", "Nicht verbunden"));
}
