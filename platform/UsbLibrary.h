#pragma once
// Loading the USB access library: the file "USB.DLL" (an ELF shared object under that name)
// with its seven entry points bound by name; a missing entry point stays null.
#include <string>

#include "platform/UsbEntryPoints.h"

struct UsbLibrary {
    void* module = nullptr;  // null = not loaded
    USBOpenFn USBOpen = nullptr;
    USBCheckFn USBCheck = nullptr;
    USBGetErrorFn USBGetError = nullptr;
    USBGetStatusFn USBGetStatus = nullptr;
    USBWriteFn USBWrite = nullptr;
    USBReadFn USBRead = nullptr;
    USBCloseFn USBClose = nullptr;
};

// Loads the library at path; false (and an empty record) when it does not load. The library is
// never unloaded.
bool LoadUsbLibrary(const std::string& path, UsbLibrary& library);
