// The update log "Data\UpdtMsgs.log": one line per history-update event.
#include <cstdio>

#include "VeltoCore.h"
#include "platform/AnsiText.h"
#include "platform/ProgramFolder.h"

void TVeltoCore::AppendUpdateMessage(const std::string& text) {
    std::string relative =
        AppInfo.UpdateLogFile.empty() ? "Data\\UpdtMsgs.log" : AppInfo.UpdateLogFile;
    std::string path = AppInfo.AppPath + NativePath(relative);
    std::string line = Utf8ToAnsi(DateTimeToStr(Now()) + " " + text) + "\r\n";
    // Appended; created when missing. Without the folder the line is lost, as the log is only
    // a record of events, never a source of data.
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}
