/*
 * Opens the USB library with dlopen and fills a UsbLibrary with its entry points, or with the
 * loader's reason when something at that path does not load.
 */
#include "platform/UsbLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

template <typename Fn>
void Bind(void* module, const char* name, Fn& entry) {
    entry = reinterpret_cast<Fn>(dlsym(module, name));
}

}  // namespace

bool LoadUsbLibrary(const std::string& path, UsbLibrary& library) {
    // Clears the entries of an earlier load, so none survive a failed one.
    library = UsbLibrary{};
    // RTLD_NOW resolves the library's symbols here, so an unresolved function fails the load and
    // not a later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        // A bare name is looked up by the loader's search path: only a path names a file.
        struct stat info {};
        library.present = path.find('/') != std::string::npos && ::stat(path.c_str(), &info) == 0;
        if (library.present) library.loadError = reason != nullptr ? reason : "";
        return false;
    }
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
