// Speed of the main program on the station road, measured on whole processes against the
// station emulator: a complete Velto read with the protocol's pauses at 0 (start of the
// program to the "Updated records" line of its update log), a complete Kavra read at real
// timing beside the pauses its protocol prescribes, and the start of the program to the first
// paint of its main window; beside them the Velto read of the station side alone (no window).
// Usage: bench_station [runs] [program folder]; the folder defaults to ../bin beside this
// program. Prints `name value unit` lines (medians of the runs).
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "BenchFigures.h"
#include "StationScenario.h"
#include "main/station/VeltoCore.h"
#include "platform/MessageBox.h"
#include "platform/UsbLibrary.h"
#include "platform/Wait.h"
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

// Starts the program in dir with the given environment, waits until done() (polled every
// millisecond, at most limit seconds) and ends it. The seconds from the start until done().
double RunProgram(const fs::path& dir, const std::vector<std::string>& environment,
                  const std::function<bool()>& done, double limit) {
    const double began = bench::Now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        for (const auto& e : environment) ::putenv(const_cast<char*>(e.c_str()));
        const std::string out = (dir / "run.out").string();
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        ::execl("./Zev_Velto", "Zev_Velto", nullptr);
        ::_exit(121);
    }
    double took = -1;
    while (bench::Now() - began < limit) {
        if (done()) {
            took = bench::Now() - began;
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (done()) took = bench::Now() - began;
            return took >= 0 ? took : (bench::Fail("the program ended early: " + dir.string()), 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    if (took < 0) bench::Fail("no result within the limit: " + (dir / "run.out").string());
    return took;
}

// A headless station side: what the protocol prescribes, without any window.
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
    const fs::path bin =
        argc > 2 ? fs::path(argv[2]) : fs::canonical("/proc/self/exe").parent_path() / ".." / "bin";
    if (!fs::exists(bin / "Zev_Velto") || !fs::exists(bin / "USB.DLL"))
        bench::Fail("no Zev_Velto and USB.DLL in " + bin.string());
    bench::ScratchFolder scratch("station");
    // The station side alone answers its questions as a user who wants every record: a
    // complete read at the first start.
    SetMessageBoxAnswerer([](const MessageBoxRequest& r) {
        return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel
                   ? MsgResult::Yes
                   : MsgResult::Ok;
    });
    const fs::path root = scratch.File("");
    int serial = 0;

    // A complete read: a full, wrapped ring and a mirror of zeros that matches nothing.
    const auto completeRead = [&](const std::string& model, const char* scale) {
        const fs::path dir = root / ("run" + std::to_string(++serial));
        bench::PrepareStation(bin, dir, model);
        const fs::path log = dir / "Data" / "UpdtMsgs.log";
        return RunProgram(
            dir, {std::string("ZEV_TIME_SCALE=") + scale, "QT_QPA_PLATFORM=offscreen"},
            [&] { return CountUpdated(log) > 0; }, 120);
    };
    std::vector<double> velto;
    for (int i = 0; i < runs; ++i) velto.push_back(completeRead("Velto", "0"));
    std::sort(velto.begin(), velto.end());
    bench::Figure("velto_complete_read_pause0", velto[velto.size() / 2], "s");
    {
        // The same read by the station side alone, in this process: no window, no start-up.
        ::setenv("ZEV_TIME_SCALE", "0", 1);
        fs::path dir;
        bench::Figure("velto_complete_read_pause0_headless",
                      bench::MedianSeconds(
                          runs,
                          [&] {
                              HeadlessStation core((dir / "").string(), "Velto");
                              if (!LoadUsbLibrary((dir / "USB.DLL").string(), core.Usb))
                                  bench::Fail("load USB.DLL");
                              core.StartStationConnection();
                              TDBF table;
                              table.ReadStructure(core.AppInfo.DbfFile);
                              if (table.RecordCount != 3442u)
                                  bench::Fail("headless read incomplete");
                          },
                          [&] {
                              dir = root / ("headless" + std::to_string(++serial));
                              bench::PrepareStation(bin, dir, "Velto");
                          }),
                      "s");
    }

    std::vector<double> kavra;
    for (int i = 0; i < std::min(runs, 3); ++i) kavra.push_back(completeRead("Kavra", "1"));
    std::sort(kavra.begin(), kavra.end());
    bench::Figure("kavra_complete_read_real", kavra[kavra.size() / 2], "s");
    {
        // The pauses of the same read, summed by the station side without sleeping them.
        const fs::path dir = root / ("pauses" + std::to_string(++serial));
        bench::PrepareStation(bin, dir, "Kavra");
        ::setenv("ZEV_TIME_SCALE", "0", 1);
        HeadlessStation core((dir / "").string(), "Kavra");
        if (!LoadUsbLibrary((dir / "USB.DLL").string(), core.Usb)) bench::Fail("load USB.DLL");
        core.ResetProtocolPauses();
        core.StartStationConnection();
        bench::Figure("kavra_prescribed_pauses", core.ProtocolPauseMs / 1000.0, "s");
        bench::Figure("kavra_ratio_to_pauses",
                      kavra[kavra.size() / 2] / (core.ProtocolPauseMs / 1000.0), "x");
        // The same read by the station side alone at real timing: what sleeping itself adds.
        const fs::path alone = root / ("alone" + std::to_string(++serial));
        bench::PrepareStation(bin, alone, "Kavra");
        ::setenv("ZEV_TIME_SCALE", "1", 1);
        HeadlessStation real((alone / "").string(), "Kavra");
        if (!LoadUsbLibrary((alone / "USB.DLL").string(), real.Usb)) bench::Fail("load USB.DLL");
        const double began = bench::Now();
        real.StartStationConnection();
        bench::Figure("kavra_complete_read_real_headless", bench::Now() - began, "s");
        ::setenv("ZEV_TIME_SCALE", "0", 1);
    }

    // Start to the first paint: the program saves its window as a picture at its first chance.
    std::vector<double> starts;
    for (int i = 0; i < runs; ++i) {
        const fs::path dir = root / ("start" + std::to_string(++serial));
        bench::PrepareStation(bin, dir, "Velto");
        const fs::path picture = dir / "first.png";
        starts.push_back(RunProgram(
            dir,
            {"ZEV_TIME_SCALE=0", "QT_QPA_PLATFORM=offscreen", "ZEV_DEMO_SECONDS=0",
             "ZEV_DEMO_SCREENSHOT=" + picture.string()},
            [&] { return fs::exists(picture); }, 60));
    }
    std::sort(starts.begin(), starts.end());
    bench::Figure("start_to_first_paint", 1000 * starts[starts.size() / 2], "ms");
    return 0;
}
