#include "platform/UsbLibrary.h"

#include <dlfcn.h>

namespace {

template <typename Fn>
void Bind(void* module, const char* name, Fn& entry) {
    entry = reinterpret_cast<Fn>(dlsym(module, name));
}

}  // namespace

bool LoadUsbLibrary(const std::string& path, UsbLibrary& library) {
    library = UsbLibrary{};
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return false;
    library.module = module;
    Bind(module, "USBOpen", library.USBOpen);
    Bind(module, "USBCheck", library.USBCheck);
    Bind(module, "USBGetError", library.USBGetError);
    Bind(module, "USBGetStatus", library.USBGetStatus);
    Bind(module, "USBWrite", library.USBWrite);
    Bind(module, "USBRead", library.USBRead);
    Bind(module, "USBClose", library.USBClose);
    return true;
}
