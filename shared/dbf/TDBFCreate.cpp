// TDBFCreate: writes a new, empty dBase III table from a list of fields.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "Unitdbf3.h"

namespace {

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t w = ::write(fd, p + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

void ReportCreateFailure() {
    if (GetDbfGermanTexts())
        DbfShowMessage("dBase-Header konnte nicht geschrieben werden!",
                       "Fehler beim Anlegen der dBase-Datei");
    else
        DbfShowMessage("... unable to write dbase header", "Error on creating dbase file");
}

}  // namespace

TDBFCreate::TDBFCreate() { HeaderDate = 0; }

TDBFCreate::~TDBFCreate() { Close(); }

void TDBFCreate::Init() {
    Blocs.assign(1, Dbf3Bloc{});
    NextFieldOffset = 1;
    Fields.clear();
    LayoutValid = true;
}

bool TDBFCreate::AddField(const std::string& name, char type, int32_t length, int32_t decimals) {
    if (Blocs.empty()) Blocs.assign(1, Dbf3Bloc{});  // block 0 is the header's, never a field's
    const int32_t kept = type == 'N' ? decimals : 0;
    // The header length with this field must fit its two bytes as well as the record length.
    const bool fits = !name.empty() && name.size() <= 10 && name.find('\0') == std::string::npos &&
                      length >= 1 && length <= 255 && kept >= 0 && kept <= 255 &&
                      NextFieldOffset + length <= 65535 &&
                      32 * (static_cast<int64_t>(Blocs.size()) + 1) + 1 <= 65535;
    if (!fits) {
        LayoutValid = false;
        return false;
    }
    Dbf3Bloc bloc;
    std::memcpy(bloc.Bytes, name.data(), name.size());
    bloc.Bytes[11] = static_cast<uint8_t>(type);
    bloc.Bytes[16] = static_cast<uint8_t>(length);
    bloc.Bytes[17] = static_cast<uint8_t>(kept);
    Blocs.push_back(bloc);

    dbfIIIFieldDefs f;
    std::memcpy(f.Name, name.data(), name.size());
    f.Type = type;
    f.Offset = NextFieldOffset;
    f.Length = length;
    f.Decimals = kept;
    Fields.push_back(f);
    NextFieldOffset += length;
    return true;
}

void TDBFCreate::BuildHeader() {
    if (Blocs.empty()) Blocs.assign(1, Dbf3Bloc{});
    Dbf3Bloc header;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    header.Bytes[0] = 3;
    header.Bytes[1] = static_cast<uint8_t>(local.tm_year);
    header.Bytes[2] = static_cast<uint8_t>(local.tm_mon + 1);
    header.Bytes[3] = static_cast<uint8_t>(local.tm_mday);
    const int32_t headerLength = 32 * static_cast<int32_t>(Blocs.size()) + 1;
    header.Bytes[8] = static_cast<uint8_t>(headerLength);
    header.Bytes[9] = static_cast<uint8_t>(headerLength >> 8);
    header.Bytes[10] = static_cast<uint8_t>(NextFieldOffset);
    header.Bytes[11] = static_cast<uint8_t>(NextFieldOffset >> 8);
    Blocs[0] = header;
    HeaderLength = headerLength;
    RecordLength = NextFieldOffset;
    FieldCount = static_cast<int32_t>(Blocs.size()) - 1;
}

int32_t TDBFCreate::CreateFile(const std::string& path) {
    Close();
    FileName = path;
    if (!LayoutValid || Blocs.empty()) {
        ReportCreateFailure();
        return -1;
    }
    // Only a regular file is created or emptied; a FIFO or device of that name is refused.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        ReportCreateFailure();
        return -1;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0 && fd < 3) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        ::close(fd);
        fd = moved;
    }
    if (fd < 0) {
        // Nothing was created (an existing file that could not be opened is left alone).
        ReportCreateFailure();
        return -1;
    }
    bool ok = true;
    for (const Dbf3Bloc& b : Blocs)
        if (!(ok = WriteAll(fd, b.Bytes, sizeof b.Bytes))) break;
    const uint8_t terminator[2] = {0x0D, 0x00};
    if (ok) ok = WriteAll(fd, terminator, sizeof terminator);
    if (!ok) {
        // A broken header must not stay behind: the next writer would append to it.
        ::close(fd);
        ::unlink(path.c_str());
        ReportCreateFailure();
        return -1;
    }
    Blocs.clear();
    Handle = fd;
    return Handle;
}

void TDBFCreate::Close() {
    if (Handle >= 0) ::close(Handle);
    Handle = -1;
}
