// The seven entry points of the USB access library. Every call is serialised; the station is
// set up at the first call from StationEmulator.ini in the folder of this library.
#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "EmulatorConfig.h"
#include "Station.h"
#include "platform/UsbEntryPoints.h"

#define ZEV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The record a device handle points to: the program reads the product id at byte 28.
struct DeviceRecord {
    uint8_t bytes[32];
};
static_assert(kUsbHandleProductIdOffset + 4 <= static_cast<int>(sizeof(DeviceRecord)));

std::mutex g_mutex;
const std::chrono::steady_clock::time_point g_loaded = std::chrono::steady_clock::now();
std::unique_ptr<emu::Station> g_station;
DeviceRecord g_device{};

std::string LibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || !info.dli_fname) return ".";
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

emu::Station& TheStation() {
    if (!g_station) {
        const std::string folder = LibraryFolder();
        const emu::IniText ini = emu::IniText::Load(folder + "/StationEmulator.ini");
        g_station = std::make_unique<emu::Station>(emu::ReadEmulatorConfig(ini, folder), g_loaded);
        const uint32_t vendor = 0x1130, product = 0x6801;
        std::memcpy(g_device.bytes + kUsbHandleProductIdOffset - 4, &vendor, 4);
        std::memcpy(g_device.bytes + kUsbHandleProductIdOffset, &product, 4);
    }
    return *g_station;
}

// A handle this library gave out and that is still open.
emu::Station* Device(void* handle) {
    if (handle != &g_device) return nullptr;
    emu::Station& s = TheStation();
    return s.IsOpen() ? &s : nullptr;
}

}  // namespace

ZEV_EXPORT void* USBOpen(int32_t /*flags*/, int32_t vendorId, int32_t productId, int32_t /*inSize*/,
                         int32_t /*outSize*/, int32_t /*reserved*/) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return TheStation().Open(vendorId, productId) ? &g_device : nullptr;
}

ZEV_EXPORT int32_t USBCheck(void* handle) {
    std::lock_guard<std::mutex> lock(g_mutex);
    emu::Station* s = Device(handle);
    return s && s->Attached() ? 1 : 0;
}

ZEV_EXPORT int32_t USBGetError(void* handle) {
    std::lock_guard<std::mutex> lock(g_mutex);
    emu::Station* s = Device(handle);
    return s ? s->LastError() : 0;
}

ZEV_EXPORT int32_t USBGetStatus(void* handle, int32_t* bytesReady, int32_t* bytesSent) {
    std::lock_guard<std::mutex> lock(g_mutex);
    int32_t ready = 0, sent = 0;
    emu::Station* s = Device(handle);
    if (s) s->GetStatus(ready, sent);
    if (bytesReady) *bytesReady = ready;
    if (bytesSent) *bytesSent = sent;
    return s ? 1 : 0;
}

ZEV_EXPORT int32_t USBWrite(void* handle, const uint8_t* buffer, int32_t length,
                            int32_t /*flags*/) {
    std::lock_guard<std::mutex> lock(g_mutex);
    emu::Station* s = Device(handle);
    return s ? s->Write(buffer, length) : 0;
}

ZEV_EXPORT int32_t USBRead(void* handle, uint8_t* buffer, int32_t maxLength) {
    std::lock_guard<std::mutex> lock(g_mutex);
    emu::Station* s = Device(handle);
    return s ? s->Read(buffer, maxLength) : 0;
}

ZEV_EXPORT void USBClose(void* handle, int32_t /*flags*/) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (emu::Station* s = Device(handle)) s->Close();
}
