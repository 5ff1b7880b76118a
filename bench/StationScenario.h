#pragma once
// The station the station benchmarks read: a copy of the program folder with the emulator
// configured for a full, wrapped ring of the model and a mirror of zeros that matches nothing,
// so that the program reads the station completely.
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

inline int RingRecords(const std::string& model) { return model == "Velto" ? 3442 : 208; }
inline size_t MemorySize(const std::string& model) { return model == "Velto" ? 131072 : 8192; }

inline void PrepareStation(const std::filesystem::path& bin, const std::filesystem::path& dir,
                           const std::string& model) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    fs::copy(bin, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(dir / "StationEmulator.ini", std::ios::binary)
        << "[Station]\nModel=" << model << "\nSeed=7\nStoredRecords=" << 2 * RingRecords(model)
        << "\nIntervalCode=1\nStartTime=2025-03-01 12:00\nClock=fixed\nSpeed=0\n"
        << "[Files]\nMemory=StationEmulator.mem\nTruth=StationEmulator.csv\n";
    fs::create_directories(dir / "Mirror");
    std::ofstream(dir / "Mirror" / (model + "Org.mem"), std::ios::binary)
        << std::string(MemorySize(model), '\0');
}

}  // namespace bench
