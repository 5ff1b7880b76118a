#pragma once
// Loading the USB access library: the file "USB.DLL" (an ELF shared object under that name)
// with its seven entry points bound by name; a missing entry point stays null.
#include <string>

#include "platform/UsbEntryPoints.h"

struct UsbLibrary {
    void* module = nullptr;  // null = not loaded
    // Not loaded although something of that name exists (a text, an empty file, a folder):
    // the loader's reason. Empty when it loaded or when there is nothing of that name.
    bool present = false;
    std::string loadError;
    USBOpenFn USBOpen = nullptr;
    USBCheckFn USBCheck = nullptr;
    USBGetErrorFn USBGetError = nullptr;
    USBGetStatusFn USBGetStatus = nullptr;
    USBWriteFn USBWrite = nullptr;
    USBReadFn USBRead = nullptr;
    USBCloseFn USBClose = nullptr;
};

// Loads the library at path; false (and a record without module) when it does not load. The
// library is never unloaded.
bool LoadUsbLibrary(const std::string& path, UsbLibrary& library);
