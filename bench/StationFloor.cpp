// The floor of the station benchmark: the simplest whole process that does the work of a
// complete read against the emulator, started by bench_station the same way as Zev_Velto and
// timed the same way, from its start to the "Updated records" line of its update log.
//   bench_station_floor velto FOLDER   the Velto read with the pauses at 0: every 32-byte block
//                                      of the memory with the program's read frame, each reply's
//                                      checksum checked, the mirror and the history table of the
//                                      ring's records written with one write each
//   bench_station_floor kavra FOLDER   the Kavra read at real timing: the frames and pauses the
//                                      protocol prescribes (StationPauses.h), slept exactly, then
//                                      the mirror and the table
// FOLDER is a program folder prepared by bench_station (the emulator beside an empty table).
#include <fcntl.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "BenchFigures.h"
#include "BenchRecords.h"
#include "StationPauses.h"
#include "StationScenario.h"
#include "main/station/StationFrames.h"
#include "platform/UsbLibrary.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const char* bytes, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes, size) != static_cast<ssize_t>(size)) bench::Fail("write");
    ::close(fd);
}

// Sleeps to an absolute deadline that advances by each pause: no pause is lengthened by the
// work between them beyond what that work itself takes.
class Pauses {
  public:
    Pauses() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }
    void Sleep(int ms) {
        if (ms <= 0) return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long ns = now.tv_sec * 1000000000LL + now.tv_nsec + ms * 1000000LL;
        const timespec until{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
        }
    }
};

class Link {
  public:
    explicit Link(const fs::path& dir) {
        if (!LoadUsbLibrary((dir / "USB.DLL").string(), usb_)) bench::Fail("load USB.DLL");
        handle_ = usb_.USBOpen(0, 0x1130, 0x6801, 0x800, 0x800, 0);
        if (handle_ == nullptr) bench::Fail("open");
    }
    ~Link() { usb_.USBClose(handle_, 0); }
    void Empty() { usb_.USBRead(handle_, reply_, sizeof reply_); }
    // One request; true when its reply is ready, after the given pause and polls.
    bool Request(uint32_t address, int length, Pauses* pauses, int polls) {
        BuildReadCommand(address, length, frame_);
        usb_.USBWrite(handle_, frame_, length, 0);
        int32_t ready = 0, sent = 0;
        usb_.USBGetStatus(handle_, &ready, &sent);
        if (pauses) pauses->Sleep(bench::kBlockWaitMs);
        for (int poll = 0; poll < polls && ready < 34; ++poll) {
            if (pauses) pauses->Sleep(bench::kPollMs);
            usb_.USBGetStatus(handle_, &ready, &sent);
        }
        return ready >= 34;
    }
    // Reads count bytes from address into memory in 32-byte blocks (a block is asked again
    // until its checksum is good).
    void Read(uint32_t address, int count, int length, Pauses* pauses, std::vector<char>& memory) {
        for (uint32_t a = address; a < address + static_cast<uint32_t>(count); a += 32) {
            while (!Request(a, length, pauses, 35) ||
                   usb_.USBRead(handle_, reply_, sizeof reply_) < 34 || !ReplyChecksumGood(reply_)) {
            }
            const size_t n = std::min<size_t>(32, address + static_cast<uint32_t>(count) - a);
            if (a + n <= memory.size()) std::memcpy(memory.data() + a, reply_ + 1, n);
        }
    }

  private:
    UsbLibrary usb_;
    void* handle_ = nullptr;
    uint8_t frame_[8];
    uint8_t reply_[1024];
};

// The table (the header of the module's creator and `records` records, one write), the mirror
// and the update log's line.
void WriteResults(const fs::path& dir, const std::string& model, const std::vector<char>& memory) {
    fs::create_directories(dir / "Data");
    WriteFile(dir / "Mirror" / (model + "Floor.mem"), memory.data(), memory.size());
    std::ifstream empty(dir / "empty.dbf", std::ios::binary);
    std::string table((std::istreambuf_iterator<char>(empty)), std::istreambuf_iterator<char>());
    table.resize(HistoryHeaderLength);
    const int records = bench::RingRecords(model);
    for (int k = 0; k < records; ++k) {
        std::string record(HistoryRecordLength, ' ');
        int offset = 1;
        for (int f = 0; f < HistoryFieldCount; ++f) {
            double v = 0;
            if (bench::RecordValue(k, bench::RecordTime(k), f, v))
                DbfPutFixed(record.data() + offset, static_cast<size_t>(HistoryFields[f].Length),
                            HistoryFields[f].Decimals, v);
            offset += HistoryFields[f].Length;
        }
        table += record;
    }
    table += '\x1A';
    for (int i = 0; i < 4; ++i)
        table[4 + static_cast<size_t>(i)] = static_cast<char>(records >> (8 * i));
    WriteFile(dir / "Data" / (model + "Org.dbf"), table.data(), table.size());
    const std::string line = "Updated records (" + std::to_string(records) + ")\r\n";
    WriteFile(dir / "Data" / "UpdtMsgs.log", line.data(), line.size());
}

void VeltoRead(const fs::path& dir) {
    std::vector<char> memory(bench::MemorySize("Velto"));
    {
        Link link(dir);
        link.Read(0, static_cast<int>(memory.size()), 5, nullptr, memory);
    }
    WriteResults(dir, "Velto", memory);
}

void KavraRead(const fs::path& dir) {
    std::vector<char> memory(bench::MemorySize("Kavra"));
    Pauses pauses;
    {
        Link link(dir);
        const auto walk = [&](const std::vector<bench::ProtocolStep>& steps) {
            for (const bench::ProtocolStep& s : steps) {
                switch (s.kind) {
                    case bench::ProtocolStep::Sleep:
                        link.Empty();
                        pauses.Sleep(s.value);
                        break;
                    case bench::ProtocolStep::SilentProbe:
                    case bench::ProtocolStep::Probe:
                        link.Request(0xE0, s.value, &pauses, bench::kSilentPolls);
                        link.Empty();
                        break;
                    case bench::ProtocolStep::Read:
                        link.Read(static_cast<uint32_t>(s.value), s.count, 4, &pauses, memory);
                        break;
                }
            }
        };
        walk(bench::KavraStartSteps());
        // The newest record: the ring pointer of the header just read.
        walk(bench::KavraReadSteps(bench::NewestRecord(
            reinterpret_cast<const unsigned char*>(memory.data()), bench::kKavraRecords)));
    }
    WriteResults(dir, "Kavra", memory);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) bench::Fail("usage: bench_station_floor velto|kavra FOLDER");
    const std::string mode = argv[1];
    if (mode == "velto")
        VeltoRead(argv[2]);
    else if (mode == "kavra")
        KavraRead(argv[2]);
    else
        bench::Fail("no such floor: " + mode);
    return 0;
}
