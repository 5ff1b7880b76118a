#pragma once
// A small stand-in for the USB library with one station memory, for poll-level cases the
// emulator does not produce: replies that come late, garbled replies, stale input, and a count
// of every call with its handle.
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "VeltoCore.h"
#include "platform/UsbEntryPoints.h"

namespace fakeusb {

struct Device {
    uint8_t record[32] = {};  // the handle points here; product id at byte 28
};

struct State {
    Device device;
    Device otherDevice;
    std::vector<uint8_t> memory = std::vector<uint8_t>(0x20000);
    int width = 3;              // address bytes the station understands
    int readyAfterQueries = 1;  // a reply is ready at this status query after its request
    int failFirstTrials = 0;    // requests that get no reply at all
    int badChecksums = 0;       // replies with a wrong XOR before good ones
    bool attached = true;
    bool openFails = false;
    int32_t productId = 0x6801;
    int queriesSinceWrite = 0;
    bool replyPending = false;
    std::vector<uint8_t> pendingReply;
    std::deque<uint8_t> input;  // bytes ready to read
    int32_t lastSent = 0;
    std::vector<std::vector<uint8_t>> writes;
    int calls = 0;
    int callsWithBadHandle = 0;
    int closes = 0;
    void* closedHandle = nullptr;
    int opens = 0;
};

inline State& S() {
    static State s;
    return s;
}

inline bool GoodHandle(void* h) {
    State& s = S();
    ++s.calls;
    bool good = h == &s.device || h == &s.otherDevice;
    if (!good || h == s.closedHandle) ++s.callsWithBadHandle;
    return good;
}

inline void* Open(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    State& s = S();
    ++s.opens;
    if (s.openFails) return nullptr;
    Device& d = s.opens % 2 ? s.device : s.otherDevice;  // a new record for every open
    std::memcpy(d.record + kUsbHandleProductIdOffset, &s.productId, 4);
    if (s.closedHandle == &d) s.closedHandle = nullptr;
    return &d;
}
inline int32_t Check(void* h) { return GoodHandle(h) && S().attached ? 1 : 0; }
inline int32_t GetError(void*) { return 0; }
inline void Deliver(State& s) {
    if (s.replyPending && ++s.queriesSinceWrite >= s.readyAfterQueries) {
        s.input.insert(s.input.end(), s.pendingReply.begin(), s.pendingReply.end());
        s.replyPending = false;
    }
}
inline int32_t GetStatus(void* h, int32_t* ready, int32_t* sent) {
    State& s = S();
    if (!GoodHandle(h)) return 0;
    Deliver(s);
    *ready = static_cast<int32_t>(s.input.size());
    *sent = s.lastSent;
    return 1;
}
inline int32_t Write(void* h, const uint8_t* b, int32_t n, int32_t) {
    State& s = S();
    if (!GoodHandle(h)) return 0;
    s.writes.emplace_back(b, b + n);
    s.lastSent = n;
    if (b[0] == 0xAF && n == s.width + 2) {
        if (s.failFirstTrials > 0) {
            --s.failFirstTrials;
            return n;
        }
        uint32_t a = 0;
        for (int i = 0; i < s.width; ++i) a |= static_cast<uint32_t>(b[1 + i]) << (8 * i);
        std::vector<uint8_t> reply(34);
        reply[0] = 0x01;
        for (int i = 0; i < 32; ++i) reply[1 + i] = s.memory[(a + i) % s.memory.size()];
        uint8_t x = 0;
        for (int i = 0; i < 33; ++i) x ^= reply[i];
        reply[33] = s.badChecksums > 0 ? static_cast<uint8_t>(x ^ 0xFF) : x;
        if (s.badChecksums > 0) --s.badChecksums;
        s.pendingReply = reply;
        s.replyPending = true;
        s.queriesSinceWrite = 0;
        if (s.readyAfterQueries <= 0) Deliver(s);
    } else if (b[0] == 0xAE) {
        s.input.push_back(0x01);
    }
    return n;
}
inline int32_t Read(void* h, uint8_t* b, int32_t max) {
    State& s = S();
    if (!GoodHandle(h)) return 0;
    int32_t n = 0;
    while (n < max && !s.input.empty()) {
        b[n++] = s.input.front();
        s.input.pop_front();
    }
    return n;
}
inline void Close(void* h, int32_t) {
    State& s = S();
    GoodHandle(h);
    ++s.closes;
    s.closedHandle = h;
}

// A fresh fake (memory bytes = low byte of the address + 1) bound into the core's library.
inline State& Install(TVeltoCore& core, int width = 3) {
    S() = State();
    State& s = S();
    s.width = width;
    for (size_t i = 0; i < s.memory.size(); ++i) s.memory[i] = static_cast<uint8_t>(i * 7 + 1);
    static int module;
    core.Usb.module = &module;
    core.Usb.USBOpen = Open;
    core.Usb.USBCheck = Check;
    core.Usb.USBGetError = GetError;
    core.Usb.USBGetStatus = GetStatus;
    core.Usb.USBWrite = Write;
    core.Usb.USBRead = Read;
    core.Usb.USBClose = Close;
    return s;
}

}  // namespace fakeusb
