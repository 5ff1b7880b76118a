// Synchronising the station memory with the mirror: the match check, the incremental and the
// complete read, the record update with its append, and the record searches.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "HistoryTableAppend.h"
#include "MirrorFile.h"
#include "StationGeometry.h"
#include "Unitdecode.h"
#include "VeltoCore.h"
#include "platform/LanguageSelect.h"

namespace {
// Minutes since 30.12.1899: record times are whole minutes, stored ones may carry a rounding
// error of the table's nine decimals, so they are compared as minutes.
long long Minutes(TDateTime t) { return std::llround(t * 1440.0); }
}  // namespace

bool TVeltoCore::CheckMirrorEEpromPreviousMatched(int& n) {
    n = 0;
    LogMessage("CheckMirrorEEpromPreviousMatched");
    if (RingRecordCount <= 0 || PreviousReadRecordPosition < 0 ||
        PreviousReadRecordPosition >= RingRecordCount) {
        // A mirror whose pointer lies outside the ring matches nothing.
        n = kRecordSize;
        AppendUpdateMessage("No match in mirror file!");
        return false;
    }
    const int a = RecordAddress(PreviousReadRecordPosition);
    uint8_t fromFile[kRecordSize] = {};
    size_t inFile =
        ReadFileBytes(AppInfo.MirrorFile, static_cast<size_t>(a), fromFile, kRecordSize);
    for (int trial = 0; trial < 6 && n < kRecordSize && PanelLED != LedColor::Red; ++trial) {
        LogMessage("D_MirrorEEpromDataMatched");
        ResetReadProgress();
        AddBytesToRead(kRecordSize);
        n = ReadEEpromDataToBuffer(1, static_cast<uint32_t>(a), kRecordSize);
        AddBytesRead(kRecordSize);
    }
    bool match = n == kRecordSize && inFile == static_cast<size_t>(kRecordSize) &&
                 std::memcmp(fromFile, EEpromMatchBuffer, kRecordSize) == 0;
    if (!match && n == kRecordSize) AppendUpdateMessage("No match in mirror file!");
    MirrorMatched = match;
    return match;
}

void TVeltoCore::RefreshAfterRecordUpdate() {
    ShowDynamicRecords();
    UpdatePressure24hChart();
    UpdateUV7DayChart();
    UpdateRainHistoryBars();
    UpdateWindRose();
    Update24hMinMax();
    UpdateOutdoorSensorChart();
    UpdateIndoorSensorChart();
    UpdateSunMoonPanel();
}

bool TVeltoCore::TryToReadIncremental() {
    bool result = true;
    LogMessage("TryToReadIncremental");
    LogMessage("PreviousReadRecordPosition = " + std::to_string(PreviousReadRecordPosition));
    if (InstantAddress != 0)
        ReadInstantToBuffer();
    else
        SetActionEnabled(StationAction::FileUsbReadInstant, false);
    ShowCurrentValues();
    if (PanelLED == LedColor::Red) {
        SetStatus(3, " ");
        return false;
    }
    ReadHeaderToBuffer();
    if (!HeaderReadOk || PanelLED == LedColor::Red) {
        SetStatus(3, " ");
        return false;
    }
    const int n = RingRecordCount;
    const int cur = NewestRecordOfHeader(EEpromBuffer, RecordIndexWidth, n);
    RingPointerOk = cur >= 0;
    if (!RingPointerOk) {
        LogMessage(
            "Bad header: ring pointer " +
            std::to_string(DecodeNextRecordIndex(EEpromBuffer, RecordIndexWidth, 0xFD, 0xFF)) +
            " outside the ring of " + std::to_string(n) + " records");
        SetStatus(3, " ");
        return false;
    }
    CurrentRecordIndex = cur;
    SetText(StationText::NewPos, std::to_string(cur));
    const int prev = PreviousReadRecordPosition;
    if (prev < 0 || prev >= n) {
        // Nothing is known about what was taken over: read everything the station holds.
        return ReadCompleteToBuffer();
    }
    if (prev == cur) {
        LogMessage("No Changes To Dynamic Buffer");
    } else {
        LogMessage("Read Incremental Changes To Dynamic Buffer");
        LogMessage("NewReadRecordPosition: " + std::to_string(cur));
        result = UpdateRecords(prev, cur);
        // Only records that reached the table count as taken over; after a failure the next
        // read starts again from the same place.
        if (result) PreviousReadRecordPosition = cur;
        SetText(StationText::PreviousPos, std::to_string(PreviousReadRecordPosition));
        if (PanelLED == LedColor::Red) {
            SetStatus(3, " ");
            return false;
        }
        if (result) RefreshAfterRecordUpdate();
    }
    SetStatus(3, " ");
    return result;
}

bool TVeltoCore::ReadCompleteToBuffer() {
    if (InstantAddress != 0)
        ReadInstantToBuffer();
    else
        SetActionEnabled(StationAction::FileUsbReadInstant, false);
    ShowCurrentValues();
    SetStatus(
        3, SelectLanguageText("Read mirror file completely ...", "Mirror komplett einlesen ..."));
    AppendUpdateMessage("Performing complete read - missing mirror file!");
    std::memcpy(RingPointerBeforeRead, EEpromBuffer + kInstantBlockSize + 0xFD,
                sizeof RingPointerBeforeRead);
    ReadHeaderToBuffer();
    if (!HeaderReadOk || PanelLED == LedColor::Red) {
        SetStatus(3, " ");
        LogMessage("Missing records on complete data read!");
        return false;
    }
    ValidateStaticValues();
    ReadCurrentRecordToBuffer();
    LogMessage("Read Complete(Type1) To Buffer");
    if (!RingPointerOk || PanelLED == LedColor::Red) {
        SetStatus(3, " ");
        LogMessage("Missing records on complete data read!");
        return false;
    }
    const int n = RingRecordCount;
    const int cur = CurrentRecordIndex;
    const int before = PreviousReadRecordPosition;
    SetText(StationText::NewPos, std::to_string(cur));
    PreviousReadRecordPosition = cur;
    SetText(StationText::PreviousPos, std::to_string(cur));
    int first = (cur + 1) % n;
    int last = cur;
    FindRecordBounds(first, last);
    bool result = PanelLED != LedColor::Red && UpdateRecords(first, last, true);
    SetStatus(3, " ");
    if (result) {
        // The station may have stored records while it was read: they were read too.
        PreviousReadRecordPosition = CurrentRecordIndex;
        SetText(StationText::NewPos, std::to_string(CurrentRecordIndex));
        SetText(StationText::PreviousPos, std::to_string(CurrentRecordIndex));
        RefreshAfterRecordUpdate();
    } else {
        LogMessage("Missing records on complete data read!");
        PreviousReadRecordPosition = before;
        SetText(StationText::PreviousPos, std::to_string(before));
    }
    return result;
}

bool TVeltoCore::MatchRecordWritten() {
    for (uint8_t b : EEpromMatchBuffer)
        if (b != 0xFF) return true;
    return false;
}

bool TVeltoCore::RecordWritten(int index) {
    std::memset(EEpromMatchBuffer, 0xFF, sizeof EEpromMatchBuffer);
    if (ReadEEpromDataToBuffer(1, static_cast<uint32_t>(RecordAddress(index)), kRecordSize) !=
        kRecordSize)
        return false;
    return MatchRecordWritten();
}

void TVeltoCore::FindRecordBounds(int& first, int& last) {
    const int n = RingRecordCount;
    if (n <= 0) return;
    // A full ring: the slot after the newest (the oldest), the one after it and the last slot
    // are written. The slot after the oldest wraps to 0 when the oldest is the last slot.
    if (RecordWritten(first) && RecordWritten((first + 1) % n) && RecordWritten(n - 1)) return;
    if (PanelLED == LedColor::Red) return;
    if (RecordWritten(0)) {
        first = 0;
        return;
    }
    if (PanelLED == LedColor::Red) return;
    // The written run ends at the newest record; find where it begins. With the newest record
    // in slot 0 there is nothing below it to search, and no first slot may lie past the last.
    if (last < 1) {
        first = last;
        return;
    }
    int lo = 1, hi = last;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (RecordWritten(mid))
            hi = mid;
        else
            lo = mid + 1;
        if (PanelLED == LedColor::Red) return;
    }
    first = lo;
}

bool TVeltoCore::RingPointerMoved() {
    // The ring pointer lies at the end of the header's last block; the station moves it with
    // every record it stores. A block that cannot be read tells nothing: read all.
    constexpr uint32_t kPointerBlock = 0xE0, kPointer = 0xFD;
    if (ReadEEpromDataToBuffer(1, kPointerBlock, kBlockSize) < kBlockSize) return true;
    return std::memcmp(EEpromMatchBuffer + (kPointer - kPointerBlock), RingPointerBeforeRead,
                       sizeof RingPointerBeforeRead) != 0;
}

bool TVeltoCore::ReadRecordsStoredMeanwhile(int& b) {
    const int n = RingRecordCount;
    // Mostly the station stored nothing: one block says so, where the whole header takes eight.
    if (!RingPointerMoved()) return PanelLED != LedColor::Red;
    // A reading of the whole ring takes long enough for the station to store a record or
    // two: the header is read again, and the slots the station wrote since, until the ring
    // pointer stands still. The image then is the station's memory at the end of the read.
    for (int round = 0; round < 4; ++round) {
        ReadHeaderToBuffer();
        if (!HeaderReadOk || PanelLED == LedColor::Red) return false;
        const int cur = NewestRecordOfHeader(EEpromBuffer, RecordIndexWidth, n);
        if (cur < 0) return false;
        if (cur == b) return true;
        const int added = (cur - b + n) % n;
        const int from = (b + 1) % n;
        if (cur < from && !ReadRecordRange(from, n - 1)) return false;
        if (!ReadRecordRange(cur < from ? 0 : from, cur)) return false;
        LogMessage("Records stored during the read: " + std::to_string(added));
        b = cur;
        CurrentRecordIndex = cur;
    }
    return true;
}

bool TVeltoCore::UpdateRecords(int a, int b, bool followStored) {
    const int n = RingRecordCount;
    if (n <= 0 || a < 0 || b < 0 || a >= n || b >= n) return false;
    bool result = true;
    int from = a;
    if (b < from) {
        result = ReadRecordRange(from, n - 1);
        if (PanelLED == LedColor::Red) return false;
        from = 0;
    }
    if (result) result = ReadRecordRange(from, b);
    if (result && followStored) result = ReadRecordsStoredMeanwhile(b);
    if (PanelLED == LedColor::Red) return false;
    if (!result) {
        LogMessage("Records update not complete!");
        return false;
    }
    int appended = 0;
    bool written = true;
    std::error_code ec;
    int c = b;
    if (!std::filesystem::exists(AppInfo.DbfFile, ec))
        written =
            AppendRecordsToDbf(static_cast<unsigned>(b + 1), static_cast<unsigned>(b), &appended);
    else if (std::vector<TDateTime> ring; FindContinueRecord(c, b, ring)) {
        // The ring is dated once: the append takes the continue search's times from c on.
        // (An empty table gives no dating: every slot is new, and the append dates them.)
        const size_t taken = static_cast<size_t>((b - c + n) % n + 1);
        std::vector<TDateTime> fromC;
        if (ring.size() == static_cast<size_t>(n)) fromC.assign(ring.end() - taken, ring.end());
        written = AppendRecordsToDbf(static_cast<unsigned>(c), static_cast<unsigned>(b), &appended,
                                     fromC.empty() ? nullptr : &fromC);
    }
    if (!written) {
        // The table did not take the records: the mirror keeps the old state, so the next read
        // offers them again.
        LogMessage("Records update not complete!");
        return false;
    }
    if (!WriteCompleteEEpromBufferToFile(AppInfo.MirrorFile)) {
        LogMessage("Records update not complete!");
        return false;
    }
    MirrorValid = true;
    AppendUpdateMessage(UpdatedRecordsLine(b, appended));
    return true;
}

bool TVeltoCore::FindContinueRecord(int& c, int b) {
    std::vector<TDateTime> ringTimes;
    return FindContinueRecord(c, b, ringTimes);
}

bool TVeltoCore::FindContinueRecord(int& c, int b, std::vector<TDateTime>& times) {
    times.clear();
    const int n = RingRecordCount;
    if (n <= 0 || b < 0 || b >= n) return false;
    TDateTime last = GetLastArchiveRecordTime();
    if (last < 0) {
        c = (b + 1) % n;
        return true;
    }
    c = b;
    SetText(StationText::NewPos, std::to_string(b));
    // The ring in recording order, from the slot after the newest round to the newest, dated
    // as the writer dates it. The writer stores every record newer than all stored before it,
    // starting from the table's last; the first of them is the continue record. Walking back
    // from the newest record instead would stop at a record made after a step back of the
    // station's clock and miss the records made before the step that are newer than the table.
    const unsigned count = static_cast<unsigned>(n);
    const unsigned to = static_cast<unsigned>(b) + count;
    times = RangeRecordTimes(to - count + 1, to);
    TDateTime newest = 0;
    for (unsigned k = count; k-- > 0 && newest <= 0;) newest = times[k];
    for (unsigned k = 0; k < count; ++k) {
        if (times[k] <= 0 || Minutes(times[k]) <= Minutes(last)) continue;
        c = static_cast<int>((static_cast<unsigned>(b) + 1 + k) % count);
        // Named only where the table takes them: a refused table stores nothing, and its
        // refusal says why.
        if (HistoryTableTakesRecords(AppInfo.DbfFile)) {
            AppendUpdateMessage("Previous record: " + DateTimeToStr(last));
            AppendUpdateMessage("Continue record: " + DateTimeToStr(times[k]));
        }
        return true;
    }
    // No record of the ring is newer than the table's last: nothing to store. When the
    // station's newest lies well before it, the station's clock or the table is wrong; say so.
    if (newest > 0) ReportTableAheadOfStation(last, newest);
    return false;
}

TDateTime TVeltoCore::NewestFittingRecordTime(int b, int* slot) {
    const int n = RingRecordCount;
    int i = b;
    for (unsigned behind = 0; n > 0 && behind < static_cast<unsigned>(n); ++behind) {
        // Dated as the ring's newest: in the header's year, not in one its weekday suggests.
        const TDateTime t = RecordTimeBefore(i, -1);
        if (t > 0 && NewestRecordFits(i, t, behind)) {
            if (slot) *slot = i;
            return t;
        }
        i = i == 0 ? n - 1 : i - 1;
    }
    return 0;
}

std::string TVeltoCore::UpdatedRecordsLine(int b, int appended) {
    // A newest record whose date is garbled is not stored: the line names the newest record
    // that fits, as the table holds it. An empty ring has none to name: the line gives only
    // the count.
    const TDateTime newest = NewestFittingRecordTime(b, nullptr);
    return "Updated records: " + (newest > 0 ? DateTimeToStr(newest) + " " : std::string()) + "(" +
           std::to_string(appended) + ")";
}

TDateTime TVeltoCore::GetRecordTimeFromBuffer(int index) {
    if (index < 0 || index >= RingRecordCount) return 0.0;
    DynamicDataSet record;
    if (!DecodeDynamicRecord(EEpromBuffer, index, RingRecordCount, StaticEEpromRange,
                             DeviceIdentityOk, record))
        return 0.0;
    TDateTime date = 0;
    if (!TryEncodeDate(record.Year, record.Month, record.Day, date)) return 0.0;
    return date + EncodeTime(record.Hour, record.Minute, 0, 0);
}
