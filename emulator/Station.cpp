#include "Station.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CivilTime.h"
#include "FieldCodings.h"
#include "FileStore.h"
#include "StationRecord.h"
#include "StationState.h"
#include "TruthFile.h"

namespace emu {

namespace {

constexpr uint8_t kReadCommand = 0xAF;
constexpr uint8_t kWriteCommand = 0xAE;
constexpr int kBlock = 32;
constexpr uint8_t kReplyStatus = 0x00;
constexpr uint8_t kWriteAck = 0x00;
constexpr size_t kOutputLimit = 4096;  // the device's buffer; more is lost
constexpr int kVendorId = 0x1130;
constexpr int kProductId = 0x6801;

uint8_t Xor(const uint8_t* p, int n) {
    uint8_t x = 0;
    for (int i = 0; i < n; ++i) x ^= p[i];
    return x;
}

int64_t FloorTo(int64_t t, int64_t step) { return t - ((t % step) + step) % step; }

// The clock in the header (minute, second, day, hour, year, month, tens in the low nibble);
// nothing when its digits do not make a date.
std::optional<int64_t> HeaderClock(const uint8_t* mem) {
    int v[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const uint8_t b = mem[hdr::kClock + i];
        v[i] = FromPlainBcd(static_cast<uint8_t>(b << 4 | b >> 4), ok);
        if (!ok) return std::nullopt;
    }
    const int year = 2000 + v[4], month = v[5], day = v[2];
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || v[3] > 23 ||
        v[0] > 59)
        return std::nullopt;
    return ToSeconds({year, month, day, v[3], v[0], 0});
}

std::string Hex(const uint8_t* p, int n) {
    std::string s;
    char buf[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", p[i]);
        s += buf;
    }
    return s;
}

}  // namespace

Station::Station(EmulatorConfig config, Clock::time_point loaded)
    : config_(std::move(config)),
      geo_(GeometryOf(config_.model)),
      weather_(config_.seed),
      garbling_(config_),
      loaded_(loaded) {
    fixedStart_ = config_.startTimeGiven ? config_.startTime : LocalNowSeconds();
    for (const std::string& p : config_.problems) {
        std::fprintf(stderr, "StationEmulator.ini: %s\n", p.c_str());
        Log("config: " + p);
    }
    Start();
}

double Station::SecondsSinceLoad() const {
    return std::chrono::duration<double>(Clock::now() - loaded_).count();
}

int64_t Station::StationNow() const {
    if (config_.clock == ClockMode::Real) return LocalNowSeconds();
    return fixedStart_ + static_cast<int64_t>(std::floor(SecondsSinceLoad() * config_.speed));
}

int64_t Station::Shown(int64_t clock) const {
    const int64_t step = int64_t{config_.clockStepMinutes} * 60;
    return step != 0 && clock >= config_.clockStepAt ? clock + step : clock;
}

int64_t Station::Unstepped(int64_t stamp, bool steppedBack) const {
    const int64_t step = int64_t{config_.clockStepMinutes} * 60;
    if (step == 0) return stamp;
    const int64_t at = config_.clockStepAt;
    // After a step forward no stamp lies in [at, at + step); after a step back the stamps of
    // [at + step, at) occur twice, and only a ring that shows the step back holds later ones.
    const bool after =
        step > 0 ? stamp >= at + step : stamp >= at || (steppedBack && stamp >= at + step);
    return after ? stamp - step : stamp;
}

int Station::IntervalSeconds() const {
    // The station records at the interval its header holds; a code it cannot use (the program
    // may have written one) leaves it at the scenario's interval.
    int minutes = IntervalMinutes(mem_[hdr::kInterval] & 0x0F);
    if (minutes == 0) minutes = IntervalMinutes(config_.intervalCode);
    return minutes * 60;
}

void Station::Start() {
    mem_.assign(static_cast<size_t>(geo_.eepromSize), 0xFF);
    slots_.assign(static_cast<size_t>(geo_.ringRecords), {});
    const int64_t clock = StationNow();

    bool fresh = true;
    if (auto file = ReadWholeFile(config_.memoryFile)) {
        if (file->size() == mem_.size()) {
            mem_ = std::move(*file);
            fresh = false;
        } else {
            // Not this station's memory (another model, or cut short): keep it, start afresh.
            const bool moved = SetFileAside(config_.memoryFile);
            Log("memory file has " + std::to_string(file->size()) + " bytes, not " +
                std::to_string(mem_.size()) + (moved ? "; set aside as .bad" : "; left alone"));
            std::fprintf(stderr, "StationEmulator: %s is no %d-byte station memory%s\n",
                         config_.memoryFile.c_str(), geo_.eepromSize,
                         moved ? "; set aside as .bad" : "; it is left alone and not written");
            persistMemory_ = moved;
        }
    }
    if (fresh) {
        WriteFreshHeader(mem_.data(), geo_, config_.intervalCode);
        FillFresh(clock);
    } else {
        ResumeFromMemory(clock);
        CatchUp(clock);
    }
    if (config_.garbleAge >= 0) GarbleHeldRecord(config_.garbleAge);
    ApplyHardwareFacts(mem_.data(), config_);
    RefreshDerivedHeader(mem_.data(), geo_, Held(), weather_, Shown(clock), IntervalSeconds() / 60);
    WriteClock(mem_.data(), Shown(clock));
    Persist(true);
}

void Station::FillFresh(int64_t clock) {
    const int64_t step = IntervalSeconds();
    const int64_t end = FloorTo(clock, step);
    const int64_t stored = config_.storedRecords;
    const int64_t keep = std::min<int64_t>(stored, geo_.ringRecords);
    rainCounter_ = weather_.InitialRainCount();
    // Rain is counted from the first record, but over no more than a month before the ring.
    rainTime_ =
        std::max(end - (stored > 0 ? stored - 1 : 0) * step, end - keep * step - 30 * 86400);
    lastRecordTime_ = end;  // an empty ring records first at the next interval
    int next = 0;
    for (int64_t k = stored - keep; k < stored; ++k) {
        WriteRingPointer(mem_.data(), geo_, static_cast<int>(k % geo_.ringRecords));
        AddRecord(end - (stored - 1 - k) * step);
        next = static_cast<int>((k + 1) % geo_.ringRecords);
    }
    WriteRingPointer(mem_.data(), geo_, next);
}

std::string Station::StateFile() const { return config_.memoryFile + ".state"; }

void Station::ResumeFromMemory(int64_t clock) {
    const int n = geo_.ringRecords;
    int pointer = ReadRingPointer(mem_.data(), geo_);
    if (pointer >= n) {
        Log("ring pointer " + std::to_string(pointer) + " lies outside the ring; taken modulo");
        pointer %= n;
        WriteRingPointer(mem_.data(), geo_, pointer);
    }
    std::optional<StationState> state;
    if (const auto file = ReadWholeFile(StateFile()))
        state = ParseState(std::string(file->begin(), file->end()), n);
    if (!state) {
        Log("no state file that fits this ring: the records are dated from their bytes");
        DateRing(std::vector<SlotAccount>(static_cast<size_t>(n)), clock, true);
        return;
    }
    const size_t newest = static_cast<size_t>((pointer + n - 1) % n);
    const bool newestKept =
        state->slots[newest].recorded == 0
            ? !DecodeSlotDate(mem_.data() + SlotAddress(static_cast<int>(newest)))
            : Vouches(state->slots[newest], static_cast<int>(newest));
    // The station's clock goes on from where it recorded last, unless the memory is no longer
    // the one it recorded (another pointer or newest record): then it is read from the ring.
    const bool clockKept = state->pointer == pointer && newestKept;
    DateRing(state->slots, clock, !clockKept);
    if (!clockKept) {
        Log("the memory is not the one the state file describes: the recording clock is read "
            "from the ring");
        return;
    }
    // A load repeating the step of the last one runs on the same clock line; any other runs on
    // the clock as it was shown when the last one ended.
    const bool sameStep = state->stepMinutes == config_.clockStepMinutes &&
                          (state->stepMinutes == 0 || state->stepAt == config_.clockStepAt);
    const int64_t moved = sameStep ? 0 : state->shownOffset;
    lastRecordTime_ = state->recording + moved;
    rainTime_ = state->rainTime + moved;
    rainCounter_ = state->rainCounter;
}

bool Station::Vouches(const SlotAccount& account, int slot) const {
    if (account.recorded == 0) return false;
    const uint8_t* bytes = mem_.data() + SlotAddress(slot);
    // Its values as written (the date bytes may have been garbled since), or its date bytes
    // still holding the time it was recorded at.
    return ValuesHash(bytes) == account.values || !DateBytesDiffer(bytes, account.recorded);
}

void Station::DateRing(const std::vector<SlotAccount>& account, int64_t clock, bool readClock) {
    const int n = geo_.ringRecords;
    const int pointer = ReadRingPointer(mem_.data(), geo_) % n;
    std::vector<bool> kept(static_cast<size_t>(n));
    bool allKept = true;
    for (int slot = 0; slot < n; ++slot) {
        const SlotAccount& a = account[static_cast<size_t>(slot)];
        const bool vouched = Vouches(a, slot);
        kept[static_cast<size_t>(slot)] = vouched;
        slots_[static_cast<size_t>(slot)] =
            vouched ? SlotAccount{a.recorded, ValuesHash(mem_.data() + SlotAddress(slot))}
                    : SlotAccount{};
        // A slot the account does not vouch for that holds a record is dated from its bytes.
        if (!vouched && DecodeSlotDate(mem_.data() + SlotAddress(slot))) allKept = false;
    }
    if (allKept && !readClock) return;
    if (!allKept) {
        int unknown = 0;
        for (int slot = 0; slot < n; ++slot) unknown += !kept[static_cast<size_t>(slot)];
        Log(std::to_string(unknown) + " slots are dated from their bytes");
    }

    bool yearOk = false;
    int newestYear = 2000 + FromPlainBcd(mem_[hdr::kLastYear], yearOk);
    if (!yearOk) newestYear = FromSeconds(clock).year;

    // Walk from the newest record back: each record lies before the one after it, in the latest
    // year whose calendar gives its stored weekday; after a step back of the clock by as much
    // as that step later. A record the account vouches for keeps its time.
    const int64_t backSlack =
        config_.clockStepMinutes < 0 ? -int64_t{config_.clockStepMinutes} * 60 : 0;
    const int64_t step = IntervalSeconds();
    // The newest record lies within one interval (a day at most) before the clock the header
    // kept, which is written with every request. One dated outside that holds garbled date
    // bytes: the station recorded it at its interval all the same, at the last interval of
    // that clock, and records on from there.
    const std::optional<int64_t> keptClock = HeaderClock(mem_.data());
    // The time of a slot's record, no later than `newer` (give or take a step back).
    const auto dateOf = [&](int slot, std::optional<int64_t> newer) -> std::optional<int64_t> {
        if (kept[static_cast<size_t>(slot)]) return slots_[static_cast<size_t>(slot)].recorded;
        const auto d = DecodeSlotDate(mem_.data() + SlotAddress(slot));
        if (!d) return std::nullopt;
        const int top = newer ? FromSeconds(*newer).year : newestYear;
        std::optional<int64_t> fallback, found;
        for (int y = top; y >= top - 10 && !found; --y) {
            if (d->day > DaysInMonth(y, d->month)) continue;
            const int64_t t = ToSeconds({y, d->month, d->day, d->hour, d->minute, 0});
            if (newer && t > *newer + backSlack) continue;
            if (!fallback) fallback = t;
            if (IsoWeekday(t) == d->weekday) found = t;
        }
        return found ? found : fallback;
    };
    // A newest record one interval after the record before it was recorded in the cadence,
    // also ahead of the kept clock: the records stored while the station was read lie ahead.
    const auto followsOlder = [&](int newest, int64_t t) {
        for (int k = 1; k < n; ++k) {
            const int slot = ((newest - k) % n + n) % n;
            if (const auto older = dateOf(slot, t)) return t - *older == step;
        }
        return false;
    };
    bool steppedBack = false;
    std::optional<int64_t> newer;
    for (int k = 1; k <= n; ++k) {
        const int slot = ((pointer - k) % n + n) % n;
        const auto t = dateOf(slot, newer);
        if (!t) continue;
        SlotAccount& a = slots_[static_cast<size_t>(slot)];
        const uint64_t values = ValuesHash(mem_.data() + SlotAddress(slot));
        if (!newer && keptClock && !kept[static_cast<size_t>(slot)] &&
            (*t > *keptClock || *t < *keptClock - 86400) && !followsOlder(slot, *t)) {
            a = {FloorTo(*keptClock, step), values};
            newer = a.recorded;
            continue;
        }
        a = {*t, values};
        steppedBack |= newer && *t > *newer;
        newer = t;
    }
    if (!readClock) return;

    const std::vector<HeldRecord> held = Held();
    lastRecordTime_ = held.empty() ? FloorTo(clock, step)
                                   : FloorTo(Unstepped(held.back().time, steppedBack), step);
    rainCounter_ = weather_.InitialRainCount();
    rainTime_ = lastRecordTime_;
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        const StationRecord r = DecodeRecordValues(mem_.data() + SlotAddress(it->slot));
        if (r.rainValid) {
            rainCounter_ = r.rainCount;
            rainTime_ = Unstepped(it->time, steppedBack);
            break;
        }
    }
}

int64_t Station::NextRecordTime() const { return lastRecordTime_ + IntervalSeconds(); }

bool Station::CatchUp(int64_t clock) {
    const int64_t step = IntervalSeconds();
    int64_t next = NextRecordTime();
    if (next > clock) return false;
    int64_t count = (clock - next) / step + 1;
    if (count > geo_.ringRecords) {  // a ring's worth at most; the older ones are overwritten
        next += (count - geo_.ringRecords) * step;
        count = geo_.ringRecords;
    }
    for (int64_t k = 0; k < count; ++k) AddRecord(next + k * step);
    return true;
}

void Station::AddRecord(int64_t time) {
    const int slot = ReadRingPointer(mem_.data(), geo_) % geo_.ringRecords;
    StationRecord r = weather_.Sample(time);
    r.time = Shown(r.time);  // stamped with the clock as the station shows it
    rainCounter_ =
        static_cast<int>((rainCounter_ + weather_.RainTipsBetween(rainTime_, time)) % 65535);
    rainTime_ = time;
    r.rainValid = !weather_.RainDropout(time);
    r.rainCount = rainCounter_;
    const auto bytes = EncodeRecord(r);
    uint8_t* at = mem_.data() + SlotAddress(slot);
    std::memcpy(at, bytes.data(), bytes.size());
    if (garbling_.TakesRecord(r.time, slot)) {
        const auto date = garbling_.Bytes(r.time);
        std::memcpy(at, date.data(), date.size());
        Log("garbled the date bytes of the record of " + FormatCivilMinute(r.time) + " in slot " +
            std::to_string(slot));
    }
    slots_[static_cast<size_t>(slot)] = {r.time, ValuesHash(at)};
    WriteRingPointer(mem_.data(), geo_, (slot + 1) % geo_.ringRecords);
    lastRecordTime_ = time;
}

void Station::GarbleHeldRecord(int age) {
    const std::vector<HeldRecord> held = Held();
    if (age >= static_cast<int>(held.size())) {
        Log("GarbleAge=" + std::to_string(age) + ": the ring holds " + std::to_string(held.size()) +
            " records; none garbled");
        return;
    }
    const HeldRecord& h = held[held.size() - 1 - static_cast<size_t>(age)];
    const auto date = garbling_.Bytes(h.time);
    std::memcpy(mem_.data() + SlotAddress(h.slot), date.data(), date.size());
    Log("garbled the date bytes of the held record of " + FormatCivilMinute(h.time) + " in slot " +
        std::to_string(h.slot));
}

std::vector<HeldRecord> Station::Held() const {
    std::vector<HeldRecord> held;
    const int n = geo_.ringRecords;
    const int pointer = ReadRingPointer(mem_.data(), geo_) % n;
    for (int k = 0; k < n; ++k) {
        const int slot = (pointer + k) % n;
        if (slots_[static_cast<size_t>(slot)].recorded != 0)
            held.push_back({slot, slots_[static_cast<size_t>(slot)].recorded});
    }
    return held;
}

void Station::Advance() {
    const int64_t clock = StationNow();
    const bool added = CatchUp(clock);
    uint8_t before[6];
    std::memcpy(before, mem_.data(), 6);
    if (added)
        RefreshDerivedHeader(mem_.data(), geo_, Held(), weather_, Shown(clock),
                             IntervalSeconds() / 60);
    WriteClock(mem_.data(), Shown(clock));
    if (added || std::memcmp(before, mem_.data(), 6) != 0) Persist(added);
}

void Station::Persist(bool truthToo) {
    if (persistMemory_) PersistMemory();
    if (truthToo) {
        const std::string csv = TruthCsv(mem_.data(), Held());
        if (!ReplaceFile(config_.truthFile, csv.data(), csv.size()))
            Log("truth file " + config_.truthFile + " could not be written");
    }
}

void Station::PersistMemory() {
    if (!ReplaceFile(config_.memoryFile, mem_.data(), mem_.size()))
        Log("memory file " + config_.memoryFile + " could not be written");
    StationState state;
    state.pointer = ReadRingPointer(mem_.data(), geo_) % geo_.ringRecords;
    state.recording = lastRecordTime_;
    state.rainTime = rainTime_;
    state.rainCounter = rainCounter_;
    state.stepAt = config_.clockStepAt;
    state.stepMinutes = config_.clockStepMinutes;
    const int64_t clock = StationNow();
    state.shownOffset = Shown(clock) - clock;
    state.slots = slots_;
    std::string text = StateText(state);
    if (text != stateWritten_) {
        if (ReplaceFile(StateFile(), text.data(), text.size()))
            stateWritten_ = std::move(text);
        else
            Log("state file " + StateFile() + " could not be written");
    }
}

bool Station::Open(int vendorId, int productId) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "USBOpen vendor=%04X product=%04X", vendorId, productId);
    if (vendorId != kVendorId || productId != kProductId) {
        Log(std::string(buf) + " -> no such device");
        return false;
    }
    Log(std::string(buf) + " -> open");
    open_ = true;
    if (!firstOpen_) firstOpen_ = Clock::now();
    Advance();
    return true;
}

void Station::Close() {
    Log("USBClose");
    open_ = false;
    output_.clear();
}

bool Station::Attached() {
    const bool attached = open_ && !linkLost_;
    if (attached) Advance();
    Log(std::string("USBCheck -> ") + (attached ? "1" : "0"));
    return attached;
}

int Station::LastError() {
    Log("USBGetError -> 0");
    return 0;
}

void Station::GetStatus(int32_t& bytesReady, int32_t& bytesSent) {
    bytesReady = static_cast<int32_t>(output_.size());
    bytesSent = lastSent_;
    Log("USBGetStatus -> ready=" + std::to_string(bytesReady) +
        " sent=" + std::to_string(bytesSent));
}

int Station::Read(uint8_t* out, int maxLength) {
    int n = 0;
    if (out && maxLength > 0) {
        n = static_cast<int>(std::min<size_t>(static_cast<size_t>(maxLength), output_.size()));
        std::copy(output_.begin(), output_.begin() + n, out);
        output_.erase(output_.begin(), output_.begin() + n);
    }
    Log("USBRead max=" + std::to_string(maxLength) + " -> " + std::to_string(n) +
        (n ? " [" + Hex(out, n) + "]" : ""));
    return n;
}

int Station::Write(const uint8_t* data, int length) {
    if (!data || length <= 0 || !open_ || linkLost_) {
        lastSent_ = 0;
        Log("USBWrite len=" + std::to_string(length) + " -> 0 (no device)");
        return 0;
    }
    Log("USBWrite len=" + std::to_string(length) + " [" + Hex(data, length) + "]");
    Advance();
    lastSent_ = length;
    if (config_.mute) return length;

    const int head = geo_.addressBytes + 1;  // command and address
    int address = 0;
    for (int i = 0; i < geo_.addressBytes && i + 1 < length; ++i) address |= data[1 + i] << (8 * i);
    const bool isRead =
        length == head + 1 && data[0] == kReadCommand && Xor(data, head) == data[head];
    const bool isWrite = length == head + kBlock + 1 && data[0] == kWriteCommand &&
                         Xor(data, head + kBlock) == data[head + kBlock];
    if (!isRead && !isWrite) {
        Log("  not a request of this station; no answer");
        return length;
    }
    if (dropped_ < config_.dropReplies) {
        ++dropped_;
        Log("  dropped");
        return length;
    }
    if (isRead && address == config_.recordOnReadOf &&
        ++readsOfWatched_ >= config_.recordOnReadFrom &&
        recordsOnRead_ < config_.recordOnReadTimes) {
        ++recordsOnRead_;
        // The station's next record arrives between two requests of the program.
        const int64_t clock = StationNow();
        AddRecord(NextRecordTime());
        RefreshDerivedHeader(mem_.data(), geo_, Held(), weather_, Shown(clock),
                             IntervalSeconds() / 60);
        Persist(true);
        Log("  stored a record before answering");
    }
    if (isRead)
        AnswerRead(address);
    else
        AnswerWrite(address, data + head);
    ++replies_;
    if (config_.linkLostAfterBlocks > 0 && replies_ >= config_.linkLostAfterBlocks) {
        linkLost_ = true;
        Log("  link lost");
    }
    return length;
}

void Station::AnswerRead(int address) {
    uint8_t reply[kBlock + 2];
    reply[0] = kReplyStatus;
    std::memset(reply + 1, 0xFF, kBlock);
    const int ia = geo_.instantAddress;
    if (address >= ia && address <= ia + kInstantSize - 4) {
        // Display RAM: date and time at the instant address, the values from the next one on.
        const int64_t clock = StationNow();
        StationRecord now = weather_.Display(clock);
        now.time = Shown(now.time);
        now.rainCount =
            static_cast<int>((rainCounter_ + weather_.RainTipsBetween(rainTime_, clock)) % 65535);
        const auto block = EncodeInstant(now);
        const int from = address == ia ? 0 : 4 + (address - ia - 1);
        for (int i = 0; i < kBlock && from + i < kInstantSize; ++i) reply[1 + i] = block[from + i];
    } else {
        for (int i = 0; i < kBlock; ++i)
            if (address + i < geo_.eepromSize)
                reply[1 + i] = mem_[static_cast<size_t>(address + i)];
        const int init = hdr::kInitialising - address;
        if (init >= 0 && init < kBlock && firstOpen_ &&
            std::chrono::duration<double>(Clock::now() - *firstOpen_).count() <
                config_.initialisingSeconds)
            reply[1 + init] = 0xFF;
    }
    reply[kBlock + 1] = Xor(reply, kBlock + 1);
    ++readReplies_;
    if (config_.badChecksumEvery > 0 && readReplies_ % config_.badChecksumEvery == 0) {
        reply[kBlock + 1] ^= 0xFF;
        Log("  reply with a wrong checksum");
    }
    Queue(reply, sizeof reply);
}

void Station::AnswerWrite(int address, const uint8_t* data) {
    bool changed = false;
    for (int i = 0; i < kBlock; ++i) {
        const int a = address + i;
        if (a < 0 || a >= geo_.eepromSize) continue;  // outside the EEPROM: not stored
        changed |= mem_[static_cast<size_t>(a)] != data[i];
        mem_[static_cast<size_t>(a)] = data[i];
    }
    if (changed) {
        // The ring pointer, a record or the year may have changed: read the ring anew.
        const bool ringTouched = address + kBlock > hdr::kLastYear && address < geo_.eepromSize;
        // The ring pointer or a record may have changed: what the station recorded stays where
        // the bytes still hold it.
        if (ringTouched) DateRing(std::vector<SlotAccount>(slots_), StationNow(), false);
        Persist(ringTouched);
    }
    Queue(&kWriteAck, 1);
}

void Station::Queue(const uint8_t* data, int length) {
    for (int i = 0; i < length && output_.size() < kOutputLimit; ++i) output_.push_back(data[i]);
}

void Station::Log(const std::string& line) {
    if (config_.frameLogFile.empty()) return;
    char number[32];
    const auto res = std::to_chars(number, number + sizeof number, SecondsSinceLoad(),
                                   std::chars_format::fixed, 3);
    std::string stamp(number, res.ptr);
    if (stamp.size() < 11) stamp.insert(0, 11 - stamp.size(), ' ');
    AppendLine(config_.frameLogFile, stamp + " " + line);
}

}  // namespace emu
