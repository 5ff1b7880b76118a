#pragma once
// The seven entry points of the USB access library, as the program calls them and as the
// station emulator exports them (C linkage). On 64-bit Linux the device handle is a pointer;
// every other argument is a 32-bit integer.
#include <cstdint>

extern "C" {
typedef void* (*USBOpenFn)(int32_t flags, int32_t vendorId, int32_t productId, int32_t inSize,
                           int32_t outSize, int32_t reserved);
typedef int32_t (*USBCheckFn)(void* handle);
typedef int32_t (*USBGetErrorFn)(void* handle);
typedef int32_t (*USBGetStatusFn)(void* handle, int32_t* bytesReady, int32_t* bytesSent);
typedef int32_t (*USBWriteFn)(void* handle, const uint8_t* buffer, int32_t length, int32_t flags);
typedef int32_t (*USBReadFn)(void* handle, uint8_t* buffer, int32_t maxLength);
typedef void (*USBCloseFn)(void* handle, int32_t flags);
}

// Byte offset of the 32-bit product id in the record a handle points to.
constexpr int kUsbHandleProductIdOffset = 28;
