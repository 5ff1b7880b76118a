#pragma once
// The protocol steps of a complete read of a Kavra station (a full ring, a mirror file whose
// saved record does not match) at real timing, as the protocol prescribes them: each step is a
// pause, a read of station memory in 32-byte blocks (each block waits 25 ms for its reply), or a
// probe request that no station answers (its 100 polls of 15 ms run out). The floor program
// walks these steps; their pauses summed are the prescribed time of the read.
#include <vector>

namespace bench {

struct ProtocolStep {
    enum Kind { Sleep, Read, SilentProbe, Probe } kind;
    int value;  // Sleep: milliseconds; Read: address; probes: the command length
    int count = 0;  // Read: bytes
};

constexpr int kKavraRecords = 208;
constexpr int kBlockWaitMs = 25;
constexpr int kPollMs = 15;
constexpr int kSilentPolls = 100;

inline int RecordAddress(int index) { return 257 + 38 * index; }

// The connection start up to the header: the address-width probe (5-byte requests unanswered,
// then 4-byte), the memory geometry and the instant test read, the header and the current
// record, and the mirror's match record.
inline std::vector<ProtocolStep> KavraStartSteps() {
    using S = ProtocolStep;
    return {{S::Sleep, 250},      {S::SilentProbe, 5}, {S::Sleep, 250},      {S::Probe, 4},
            {S::Sleep, 250},      {S::Read, 0xE0, 32}, {S::Read, 0x2000, 4}, {S::Read, 0x2001, 32},
            {S::Read, 0, 256}};
}

// What follows the header once the newest record's index is known: the current record, the
// mirror's saved record (the last slot for a mirror of zeros), the complete read's instant,
// header and current record, the ring's bounds (a full ring: the record after the newest, the
// one after it and the last slot) and the ring itself in chunks of at most 1024 bytes.
inline std::vector<ProtocolStep> KavraReadSteps(int newest) {
    using S = ProtocolStep;
    const int n = kKavraRecords;
    const int first = (newest + 1) % n;
    std::vector<ProtocolStep> steps = {
        {S::Read, RecordAddress(newest), 38}, {S::Read, RecordAddress(n - 1), 38},
        {S::Read, 0x2000, 4},                 {S::Read, 0x2001, 32},
        {S::Read, 0, 256},                    {S::Read, RecordAddress(newest), 38},
        {S::Read, RecordAddress(first), 38}};
    if (first + 1 <= n - 1) steps.push_back({S::Read, RecordAddress(first + 1), 38});
    steps.push_back({S::Read, RecordAddress(n - 1), 38});
    const auto range = [&](int from, int to) {
        for (int a = RecordAddress(from), end = RecordAddress(to) + 38; a < end; a += 1024)
            steps.push_back({S::Read, a, std::min(1024, end - a)});
    };
    if (newest < first) range(first, n - 1);
    range(newest < first ? 0 : first, newest);
    return steps;
}

// The newest record's ring index from the station header's pointer bytes (0xFC says whether
// 0xFD is its high byte).
inline int NewestRecord(const unsigned char* header, int records) {
    const int pointer = header[0xFC] != 0 ? header[0xFD] * 256 + header[0xFF] : header[0xFF];
    return pointer == 0 ? records - 1 : (pointer - 1) % records;
}

inline double PrescribedMs(const std::vector<ProtocolStep>& steps) {
    double ms = 0;
    for (const ProtocolStep& s : steps) {
        if (s.kind == ProtocolStep::Sleep) ms += s.value;
        if (s.kind == ProtocolStep::Read) ms += kBlockWaitMs * ((s.count + 31) / 32);
        if (s.kind == ProtocolStep::Probe) ms += kBlockWaitMs;
        if (s.kind == ProtocolStep::SilentProbe) ms += kBlockWaitMs + kSilentPolls * kPollMs;
    }
    return ms;
}

}  // namespace bench
