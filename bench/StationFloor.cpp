// The floor of the station benchmark: the simplest program that does the work of a complete
// Velto read against the emulator with the pauses at 0. It loads the emulator, asks for every
// 32-byte block of the memory with the program's read frame, checks each reply's checksum,
// and writes the mirror and a history table of the ring's records with one write each. The
// time runs from loading the emulator to the table written (a process of its own adds about
// 2 ms on this kind of machine, a Qt program's start to its first paint far more).
// Usage: bench_station_floor [runs] [program folder]; prints `name value unit` lines (median).
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "BenchFigures.h"
#include "BenchRecords.h"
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

void CompleteRead(const fs::path& dir) {
    UsbLibrary usb;
    if (!LoadUsbLibrary((dir / "USB.DLL").string(), usb)) bench::Fail("load USB.DLL");
    void* handle = usb.USBOpen(0, 0x1130, 0x6801, 0x800, 0x800, 0);
    if (handle == nullptr) bench::Fail("open");
    constexpr int kCommandLength = 5;  // the command, three address bytes, the checksum
    const size_t size = bench::MemorySize("Velto");
    std::vector<char> memory(size);
    uint8_t frame[8], reply[1024];
    for (uint32_t address = 0; address < size; address += 32) {
        BuildReadCommand(address, kCommandLength, frame);
        for (;;) {
            usb.USBWrite(handle, frame, kCommandLength, 0);
            int32_t ready = 0, sent = 0;
            for (int poll = 0; poll < 100 && ready < 34; ++poll)
                usb.USBGetStatus(handle, &ready, &sent);
            if (ready >= 34 && usb.USBRead(handle, reply, sizeof reply) >= 34 &&
                ReplyChecksumGood(reply))
                break;
        }
        std::memcpy(memory.data() + address, reply + 1, 32);
    }
    usb.USBClose(handle, 0);
    fs::create_directories(dir / "Data");
    WriteFile(dir / "Mirror" / "Mirror.mem", memory.data(), memory.size());
    // The table: the header of the module's creator and the ring's records, one write.
    std::ifstream empty(dir / "empty.dbf", std::ios::binary);
    std::string table((std::istreambuf_iterator<char>(empty)), std::istreambuf_iterator<char>());
    table.resize(HistoryHeaderLength);
    const int records = bench::RingRecords("Velto");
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
    WriteFile(dir / "Data" / "VeltoOrg.dbf", table.data(), table.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv);
    const fs::path bin =
        argc > 2 ? fs::path(argv[2]) : fs::canonical("/proc/self/exe").parent_path() / ".." / "bin";
    bench::ScratchFolder scratch("station_floor");
    int serial = 0;
    fs::path dir;
    const double took = bench::MedianSeconds(
        runs, [&] { CompleteRead(dir); },
        [&] {
            dir = scratch.File("run" + std::to_string(++serial));
            bench::PrepareStation(bin, dir, "Velto");
            if (!CreateHistoryTable((dir / "empty.dbf").string())) bench::Fail("create");
        });
    bench::Figure("floor_velto_complete_read_pause0", took, "s");
    return 0;
}
