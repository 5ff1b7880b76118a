#pragma once
// One emulated weather station behind the USB access library: its memory (header, record ring,
// display RAM), its clock and its recording (with its own account of what it recorded, kept
// beside the memory), the request/reply protocol, and the faults the scenario asks for. Not
// thread-safe by itself; the library's entry points serialise calls.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "DateGarbling.h"
#include "EmulatorConfig.h"
#include "StationGeometry.h"
#include "StationHeader.h"
#include "StationState.h"
#include "SyntheticWeather.h"

namespace emu {

class Station {
  public:
    using Clock = std::chrono::steady_clock;
    Station(EmulatorConfig config, Clock::time_point loaded);

    // USBOpen: false when the ids are not this device's.
    bool Open(int vendorId, int productId);
    bool IsOpen() const { return open_; }
    void Close();
    // USBCheck: the device is attached (false once the link was lost).
    bool Attached();
    // USBWrite: one request frame; returns the bytes accepted.
    int Write(const uint8_t* data, int length);
    // USBRead: takes at most `maxLength` bytes of the pending reply bytes.
    int Read(uint8_t* out, int maxLength);
    void GetStatus(int32_t& bytesReady, int32_t& bytesSent);
    int LastError();

  private:
    // The clock as it runs on without a step (records are taken on its interval grid), and
    // what the station shows and stamps at such a time.
    int64_t StationNow() const;
    int64_t Shown(int64_t clock) const;
    // The unstepped time of a stamp; `steppedBack` tells an ambiguous stamp after a step back.
    int64_t Unstepped(int64_t stamp, bool steppedBack) const;
    double SecondsSinceLoad() const;
    int IntervalSeconds() const;

    void Start();
    void FillFresh(int64_t clock);
    // A memory kept from an earlier load: the state file beside it tells what the station
    // recorded and when its next record is due; without one (or where the bytes are no longer
    // what it wrote) the records are dated from their bytes.
    void ResumeFromMemory(int64_t clock);
    std::string StateFile() const;
    // Whether a slot still holds the record the account names.
    bool Vouches(const SlotAccount& account, int slot) const;
    // Takes over the slots `account` vouches for and dates the others from their bytes;
    // `readClock`: the recording clock and rain counter are read from the ring too.
    void DateRing(const std::vector<SlotAccount>& account, int64_t clock, bool readClock);
    // The next record is due one interval (the one the header holds now) after the last.
    int64_t NextRecordTime() const;
    bool CatchUp(int64_t clock);
    void AddRecord(int64_t time);
    // GarbleAge: the memory fault in a record already held.
    void GarbleHeldRecord(int age);
    std::vector<HeldRecord> Held() const;
    // Brings clock and records up to date; writes the files when something changed.
    void Advance();
    void Persist(bool truthToo);
    void PersistMemory();  // the memory file and the state file

    void AnswerRead(int address);
    void AnswerWrite(int address, const uint8_t* data);
    void Queue(const uint8_t* data, int length);
    void Log(const std::string& line);

    EmulatorConfig config_;
    StationGeometry geo_;
    SyntheticWeather weather_;
    DateGarbling garbling_;
    Clock::time_point loaded_;
    int64_t fixedStart_ = 0;

    std::vector<uint8_t> mem_;
    std::vector<SlotAccount> slots_;  // what the station wrote into each slot, and when
    // The recording clock: when the newest record was made, on the clock as it runs on
    // without this load's step (a garbled record changes nothing here).
    int64_t lastRecordTime_ = 0;
    int rainCounter_ = 0;
    int64_t rainTime_ = 0;
    bool persistMemory_ = true;
    std::string stateWritten_;  // the state file's content as last written

    bool open_ = false;
    std::optional<Clock::time_point> firstOpen_;
    bool linkLost_ = false;
    std::deque<uint8_t> output_;
    int lastSent_ = 0;
    long long dropped_ = 0;
    long long replies_ = 0;
    long long readReplies_ = 0;
    long long readsOfWatched_ = 0;  // read requests of config_.recordOnReadOf
    long long recordsOnRead_ = 0;
};

}  // namespace emu
