// Speed of the main program on the station road, measured on whole processes against the
// station emulator, each beside its floor, a whole process too, started the same way and timed
// the same way in the same run (program and floor in turn):
//   - a complete Velto read with the protocol's pauses at 0, from the start of the process to
//     the "Updated records" line of its update log (floor: bench_station_floor velto);
//   - a complete Kavra read at real timing, the same span, beside the pauses the protocol
//     prescribes for it (summed from its steps, StationPauses.h) and beside a floor that makes
//     exactly those frames and pauses (bench_station_floor kavra);
//   - the start of the process to the first paint of its main window, saved as a picture
//     (floor: bench_paint_floor, a plain Qt main window).
// Usage: bench_station [runs] [program folder]; the folder defaults to ../bin beside this
// program, the floors are beside this program. Prints `name value unit` lines (medians).
#include <fstream>
#include <thread>

#include "BenchFigures.h"
#include "ChildProcess.h"
#include "StationPauses.h"
#include "StationScenario.h"
#include "main/station/VeltoCore.h"
#include "platform/MessageBox.h"
#include "platform/UsbLibrary.h"
#include "shared/dbf/Unitdbf3.h"

namespace {

namespace fs = std::filesystem;

size_t CountUpdated(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) n += line.find("Updated records") != std::string::npos;
    return n;
}

// Starts program (with its arguments) in dir with the given environment, waits until done()
// (polled every 200 microseconds, at most limit seconds) and ends it. The seconds from the
// start until done().
double RunProcess(const fs::path& dir, const std::vector<std::string>& command,
                  const std::vector<std::string>& environment, const std::function<bool()>& done,
                  double limit) {
    const double began = bench::Now();
    const pid_t pid = bench::StartProcess(dir, command, environment);
    double took = -1;
    while (bench::Now() - began < limit) {
        if (done()) {
            took = bench::Now() - began;
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (done()) took = bench::Now() - began;
            return took >= 0 ? took : (bench::Fail("the process ended early: " + dir.string()), 0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    bench::StopProcess(pid);
    if (took < 0) bench::Fail("no result within the limit: " + (dir / "run.out").string());
    return took;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// A headless station side, only to count the pauses the program itself adds up (for comparison
// with the prescribed ones; the ratio does not use it).
class HeadlessStation : public TVeltoCore {
  public:
    HeadlessStation(const std::string& appPath, const std::string& model) {
        AppInfo.AppPath = appPath;
        AppInfo.MirrorFile = appPath + "Mirror/" + model + "Org.mem";
        AppInfo.DbfFile = appPath + "Data/" + model + "Org.dbf";
        AppInfo.GeoDataFile = appPath + "GeoData.ini";
        AppInfo.CityCodeFile = "CityCode.dat";
        AppInfo.UpdateLogFile = "Data\\UpdtMsgs.log";
        std::fill(EEpromBuffer + kInstantBlockSize, EEpromBuffer + kEEpromBufferSize, 0xFF);
    }
    void LogMessage(const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = bench::Runs(argc, argv);
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const fs::path bin = argc > 2 ? fs::absolute(argv[2]) : here / ".." / "bin";
    if (!fs::exists(bin / "Zev_Velto") || !fs::exists(bin / "USB.DLL"))
        bench::Fail("no Zev_Velto and USB.DLL in " + bin.string());
    const std::string stationFloor = (here / "bench_station_floor").string();
    const std::string paintFloor = (here / "bench_paint_floor").string();
    bench::ScratchFolder scratch("station");
    const fs::path root = scratch.File("");
    int serial = 0;
    std::printf("# load before: %s\n", Load().c_str());
    std::fflush(stdout);

    // A complete read by the program or by its floor: a full, wrapped ring and a mirror of
    // zeros that matches nothing. The folder is kept for what the caller reads from it.
    fs::path last;
    const auto completeRead = [&](const std::string& model, const char* scale, bool floor) {
        last = root / ("run" + std::to_string(++serial));
        bench::PrepareStation(bin, last, model);
        if (floor && !CreateHistoryTable((last / "empty.dbf").string())) bench::Fail("create");
        const fs::path log = last / "Data" / "UpdtMsgs.log";
        const std::vector<std::string> command =
            floor ? std::vector<std::string>{stationFloor, model == "Velto" ? "velto" : "kavra",
                                             last.string()}
                  : std::vector<std::string>{(last / "Zev_Velto").string()};
        return RunProcess(
            last, command, {std::string("ZEV_TIME_SCALE=") + scale, "QT_QPA_PLATFORM=offscreen"},
            [&] { return CountUpdated(log) > 0; }, 120);
    };
    const auto figures = [](const std::string& name, const std::vector<double>& project,
                            const std::vector<double>& floor, double scale, const char* unit) {
        bench::Figure(name, scale * Median(project), unit);
        bench::Figure(name + "_floor", scale * Median(floor), unit);
        bench::Figure(name + "_ratio", Median(project) / Median(floor), "x");
    };

    std::vector<double> velto, veltoFloor;
    for (int i = 0; i < runs; ++i) {
        velto.push_back(completeRead("Velto", "0", false));
        veltoFloor.push_back(completeRead("Velto", "0", true));
    }
    figures("velto_complete_read_pause0", velto, veltoFloor, 1, "s");

    std::vector<double> kavra, kavraFloor;
    double prescribed = 0;
    for (int i = 0; i < runs; ++i) {
        kavra.push_back(completeRead("Kavra", "1", false));
        kavraFloor.push_back(completeRead("Kavra", "1", true));
        // The prescribed pauses of this station: its newest record decides the ring's chunks.
        std::ifstream memory(last / "StationEmulator.mem", std::ios::binary);
        unsigned char header[256] = {};
        memory.read(reinterpret_cast<char*>(header), sizeof header);
        const int newest = bench::NewestRecord(header, bench::kKavraRecords);
        std::vector<bench::ProtocolStep> steps = bench::KavraStartSteps();
        for (const auto& s : bench::KavraReadSteps(newest)) steps.push_back(s);
        prescribed = bench::PrescribedMs(steps) / 1000;
    }
    figures("kavra_complete_read_real", kavra, kavraFloor, 1, "s");
    bench::Figure("kavra_prescribed_pauses", prescribed, "s");
    bench::Figure("kavra_ratio_to_prescribed", Median(kavra) / prescribed, "x");
    bench::Figure("kavra_floor_ratio_to_prescribed", Median(kavraFloor) / prescribed, "x");
    {
        // For comparison only: the pauses the station side adds up itself for the same read.
        SetMessageBoxAnswerer([](const MessageBoxRequest& r) {
            return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel
                       ? MsgResult::Yes
                       : MsgResult::Ok;
        });
        const fs::path dir = root / ("pauses" + std::to_string(++serial));
        bench::PrepareStation(bin, dir, "Kavra");
        ::setenv("ZEV_TIME_SCALE", "0", 1);
        HeadlessStation core((dir / "").string(), "Kavra");
        if (!LoadUsbLibrary((dir / "USB.DLL").string(), core.Usb)) bench::Fail("load USB.DLL");
        core.ResetProtocolPauses();
        core.StartStationConnection();
        bench::Figure("kavra_pauses_counted_by_program", core.ProtocolPauseMs / 1000.0, "s");
    }

    // Start to the first paint: each saves its window as a picture at its first chance.
    std::vector<double> starts, startsFloor;
    for (int i = 0; i < runs; ++i) {
        for (const bool floor : {false, true}) {
            const fs::path dir = root / ("start" + std::to_string(++serial));
            bench::PrepareStation(bin, dir, "Velto");
            const fs::path picture = dir / "first.png";
            const std::vector<std::string> command =
                floor ? std::vector<std::string>{paintFloor, picture.string()}
                      : std::vector<std::string>{(dir / "Zev_Velto").string()};
            (floor ? startsFloor : starts)
                .push_back(RunProcess(
                    dir, command,
                    {"ZEV_TIME_SCALE=0", "QT_QPA_PLATFORM=offscreen", "ZEV_DEMO_SECONDS=0",
                     "ZEV_DEMO_SCREENSHOT=" + picture.string()},
                    [&] { return fs::exists(picture); }, 60));
        }
    }
    figures("start_to_first_paint", starts, startsFloor, 1000, "ms");
    std::printf("# load after: %s\n", Load().c_str());
    return 0;
}
