// The six settings writers: read-modify-write of one 32-byte header block, then the re-read of
// header and newest record, and the comparison of what was sent with what the station holds.
#include "DeviceWriters.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "FieldEncoders.h"
#include "VeltoCore.h"
#include "platform/Wait.h"

namespace {

// The bytes of the image at the given EEPROM address spans (first and last, inclusive).
std::vector<uint8_t> ImageBytes(const TAddressSpans& spans) {
    // Returns a copy, so the bytes can still be compared after the image has been read anew.
    std::vector<uint8_t> bytes;
    for (const auto& [first, last] : spans)
        for (uint32_t a = first; a <= last; ++a) bytes.push_back(EEpromBuffer[kInstantBlockSize + a]);
    return bytes;
}

// Addresses in this file are EEPROM addresses; the image starts behind the instant block, so the
// offset is added here. The reference writes straight into EEpromBuffer.
uint8_t& ImageByte(uint32_t address) { return EEpromBuffer[kInstantBlockSize + address]; }

// A value the station cannot hold is refused before anything is sent.
bool Refuse(bool refused, const TWriteDone& done) {
    // The refusal is reported here, so a caller that gets true just returns and must not call done
    // again.
    if (refused && done) done(TWriteOutcome::Refused);
    return refused;
}

}  // namespace

bool RecordIntervalCodeSendable(int code) { return code >= 1 && code <= 11; }

// The limits themselves are allowed. A NaN fails both comparisons and is refused.
bool StationAltitudeSendable(double altitude) {
    return altitude >= kMinStationAltitude && altitude <= kMaxStationAltitude;
}

// Only edited fields are checked. A value the user did not touch may be out of range without
// blocking the write, since RunSettingsWrite passes the block as read to KeepUneditedBits.
bool RainWindAlarmSendable(const TRainWindAlarmSetting& s, const TEditedFields& edited) {
    auto fits = [&](TSettingField field, int v, int hi) {
        return !IsEdited(edited, field) || (v >= 0 && v <= hi);
    };
    return fits(TSettingField::RainAlarm, s.Rain, kMaxRainAlarm) &&
           fits(TSettingField::WindAlarm, s.WindMph, kMaxSpeedAlarmMph) &&
           fits(TSettingField::GustAlarm, s.GustMph, kMaxSpeedAlarmMph);
}

// As with the rain and wind alarms, unedited fields pass unchecked. Limits are inclusive: an
// edited hour of 23 passes and 24 is refused, and a snooze of 0 is refused because its range
// starts at 1.
bool AlarmTimesSendable(const TAlarmTimesSetting& s, const TEditedFields& edited) {
    auto fits = [&](TSettingField field, int v, int lo, int hi) {
        return !IsEdited(edited, field) || (v >= lo && v <= hi);
    };
    using F = TSettingField;
    return fits(F::WeekdayAlarmHours, s.WeekdayHours, 0, 23) &&
           fits(F::WeekdayAlarmMinutes, s.WeekdayMinutes, 0, 59) &&
           fits(F::SingleAlarmHours, s.SingleHours, 0, 23) &&
           fits(F::SingleAlarmMinutes, s.SingleMinutes, 0, 59) &&
           fits(F::PreAlarmPeriod, s.PreAlarmCode, 0, 6) &&
           fits(F::SnoozeDuration, s.Snooze, 1, 15);
}

// The common frame.
void TVeltoCore::RunSettingsWrite(uint32_t blockStart, bool pauseBeforeReRead,
                                  const TAddressSpans& settingSpans,
                                  std::function<bool(TWriteOutcome&)> ready,
                                  std::function<void()> encode, std::optional<TEditedFields> edited,
                                  TWriteDone done) {
    // Everything is captured by value, so the job does not depend on the caller's variables
    // whenever RunWithLink runs it.
    RunWithLink([this, blockStart, pauseBeforeReRead, settingSpans, ready, encode, edited, done] {
        // The starting value is what the first exit reports; each later exit sets its own outcome
        // before finish, which reads the variable at the moment it is called.
        TWriteOutcome outcome = TWriteOutcome::NoDevice;
        auto finish = [&] {
            if (done) done(outcome);
        };
        if (!DeviceAttached()) {
            ShowDisconnected();
            finish();
            return;
        }
        // The station is written in whole blocks, so the neighbours of a setting must be fresh in
        // the image: they are sent back along with it.
        if (ReadEEpromDataToBuffer(0, blockStart, kBlockSize) <= 0) {
            outcome = TWriteOutcome::BlockReadFailed;
            finish();
            return;
        }
        // The hook sets the outcome itself when it says no. It may read the block again, so it has
        // to run before the copy below is taken.
        if (ready && !ready(outcome)) {
            finish();
            return;
        }
        uint8_t* image = EEpromBuffer + kInstantBlockSize + blockStart;
        uint8_t asRead[kBlockSize];
        // encode changes the image in place; this copy is the only record of what the station held
        // before.
        std::memcpy(asRead, image, kBlockSize);
        encode();
        if (edited) KeepUneditedBits(image, asRead, blockStart, kBlockSize, *edited);
        // Taken after the unedited bits are settled, so it is what really goes out, and before the
        // re-read, which overwrites the same image.
        const std::vector<uint8_t> sent = ImageBytes(settingSpans);
        uint8_t block[kBlockSize];
        std::memcpy(block, image, kBlockSize);
        // The returned value is not used: whether the setting arrived is judged by the comparison
        // after the re-read.
        WriteDataToEEprom(blockStart, block, kBlockSize);
        if (pauseBeforeReRead) {
            // The station stores the block before it answers the re-read.
            ProcessMessages();
            Pause(2500);
            ProcessMessages();
        }
        FileUsbReadCurrentExecute();
        // This must be tested before the comparison. After a failed read the image may still hold
        // the bytes encoded above, which would match themselves and look like a verified write.
        const bool readBack = HeaderReadOk && PanelLED != LedColor::Red;
        if (!readBack)
            outcome = TWriteOutcome::ReadBackFailed;
        else
            outcome = ImageBytes(settingSpans) == sent ? TWriteOutcome::Verified : TWriteOutcome::Mismatch;
        finish();
    });
}

// Only the interval byte is compared afterwards, because the other bytes of the block may change
// by themselves when the station stores a record.
void TVeltoCore::WriteRecordInterval(int code, TWriteDone done, const TEditedFields& edited) {
    const bool changed = IsEdited(edited, TSettingField::RecordInterval);
    if (Refuse(changed && !RecordIntervalCodeSendable(code), done)) return;
    RunSettingsWrite(
        kRecordIntervalBlock, false, {{0xFE, 0xFE}},
        [this](TWriteOutcome& outcome) {
            // The block also carries the ring pointer and the start of ring record 0, which
            // go back as read. The station may store a record between the read and the write:
            // the block is read again and sent only when those bytes stayed as they were.
            constexpr uint32_t kKeptFirst = 0xFF;
            constexpr uint32_t kKeptLast = kRecordIntervalBlock + kBlockSize - 1;
            // The first baseline is the block RunSettingsWrite has just read, so a quiet station
            // needs only one more read here.
            std::vector<uint8_t> baseline = ImageBytes({{kKeptFirst, kKeptLast}});
            // Two reads in a row must agree on the kept bytes. Each difference makes the newer
            // read the baseline; when the tries run out, StationBusy is reported and nothing has
            // been written.
            for (int attempt = 0; attempt < kIntervalWriteTries; ++attempt) {
                if (ReadEEpromDataToBuffer(0, kRecordIntervalBlock, kBlockSize) <= 0) {
                    outcome = TWriteOutcome::BlockReadFailed;
                    return false;
                }
                const std::vector<uint8_t> now = ImageBytes({{kKeptFirst, kKeptLast}});
                if (now == baseline) return true;
                LogMessage("WriteRecordInterval: the station stored a record; block read again");
                baseline = now;
            }
            outcome = TWriteOutcome::StationBusy;
            return false;
        },
        [code] { ImageByte(kRecordIntervalBlock) = EncodeRecordInterval(code); }, edited,
        std::move(done));
}

void TVeltoCore::WriteStationAltitude(int32_t altitude, TWriteDone done,
                                      const TEditedFields& edited) {
    const bool changed = IsEdited(edited, TSettingField::Altitude);
    if (Refuse(changed && !StationAltitudeSendable(altitude), done)) return;
    RunSettingsWrite(
        kAltitudeBlock, true, {{0x5A, 0x5C}}, nullptr,
        [altitude] {
            // The station holds the amount and the sign apart: -300 is stored as 300 in the two
            // bytes at 0x5A and 0x5B, with 8 at 0x5C; +300 differs only in the 0 there.
            const unsigned magnitude = static_cast<unsigned>(altitude < 0 ? -altitude : altitude);
            SplitWordToBytes(magnitude, ImageByte(0x5A), ImageByte(0x5B));
            ImageByte(0x5C) = altitude < 0 ? 8 : 0;
        },
        edited, std::move(done));
}

void TVeltoCore::WriteRainWindAlarms(const TRainWindAlarmSetting& s, TWriteDone done,
                                     const TEditedFields& edited) {
    if (Refuse(!RainWindAlarmSendable(s, edited), done)) return;
    RunSettingsWrite(
        kRainWindAlarmBlock, true, {{0xA0, 0xA8}}, nullptr,
        [s] {
            // One bit per alarm: rain and gust on with wind off gives 4 + 1 = 5.
            ImageByte(0xA0) = static_cast<uint8_t>((s.RainOn ? 4 : 0) + (s.WindOn ? 2 : 0) +
                                                   (s.GustOn ? 1 : 0));
            EncodeRainAlarm(ImageByte(0xA1), ImageByte(0xA2), s.Rain);
            EncodeSpeedAlarm(ImageByte(0xA4), ImageByte(0xA5), s.WindMph);
            // This byte and 0xA6 belong to the compared span but carry no limit from the encoders'
            // arguments; they are set to zero so that the whole span 0xA0 to 0xA8 is defined.
            ImageByte(0xA3) = 0;
            EncodeSpeedAlarm(ImageByte(0xA7), ImageByte(0xA8), s.GustMph);
            ImageByte(0xA6) = 0;
        },
        edited, std::move(done));
}

void TVeltoCore::WriteAlarmTimes(const TAlarmTimesSetting& s, TWriteDone done,
                                 const TEditedFields& edited) {
    if (Refuse(!AlarmTimesSendable(s, edited), done)) return;
    RunSettingsWrite(
        kAlarmTimesBlock, true, {{0x10, 0x14}}, nullptr,
        [s] {
            EncodeWeekdayAlarmTime(ImageByte(0x10), ImageByte(0x11), s.WeekdayMinutes,
                                   s.WeekdayHours);
            EncodeSingleAlarmTime(ImageByte(0x12), ImageByte(0x13), s.SingleMinutes,
                                  s.SingleHours);
            EncodePreAlarmAndSnooze(ImageByte(0x14), s.PreAlarmCode, s.Snooze);
            // The flags after the time encoders, which write the hour bytes whole.
            auto setBit = [](uint8_t& b, int bit, bool on) {
                // Changes one bit and keeps the other seven: bit 2 turns 0x03 into 0x07 when on,
                // and 0x07 back into 0x03 when off. The hour digits in the same byte survive this
                // way.
                b = static_cast<uint8_t>(on ? (b | (1u << bit)) : (b & ~(1u << bit)));
            };
            setBit(ImageByte(0x10), 2, s.WeekdayOn);
            setBit(ImageByte(0x10), 3, s.SingleOn);
            // The pre-alarm is sent as on only together with the weekday or the single alarm; with
            // both off its bit is cleared even if the setting asks for it.
            setBit(ImageByte(0x12), 3, s.PreAlarmOn && (s.WeekdayOn || s.SingleOn));
        },
        edited, std::move(done));
}

// The block that is written and the location's own eight bytes have separate start addresses:
// blockStart serves the transfer, b the encoders and the comparison.
void TVeltoCore::WriteLocationBlock(bool home, TWriteDone done) {
    const uint32_t blockStart = home ? kHomeLocationWriteBlock : kSecondLocationWriteBlock;
    const int b = home ? kHomeLocationBlock : kSecondLocationBlock;
    // A copy, so a later change of PendingLocation cannot alter a job that is already under way.
    const CityStructure location = PendingLocation;
    RunSettingsWrite(
        blockStart, true, {{static_cast<uint32_t>(b), static_cast<uint32_t>(b + 7)}}, nullptr,
        [b, location] {
            // The fields are packed across byte borders: b + 4 is handed to four of these
            // encoders, b + 5 and b + 7 to two each. A change to one encoder therefore has to
            // respect the bits of the others.
            uint8_t* buffer = EEpromBuffer;
            EncodeLatitude(buffer, b, b + 1, location.LatitudeNSIdx, location.LatitudeMinutes,
                           location.LatitudeDegrees, b + 4);
            EncodeLongitude(buffer, b + 2, b + 3, location.LongitudeWEIdx,
                            location.LongitudeMinutes, location.LongitudeDegrees, b + 5, b + 4);
            EncodeDstZone(buffer, b + 4, b + 5, location.strSwitchMode);
            EncodeTimeZone(buffer, b + 4, b + 7, location.strTimeOffset);
            EncodeCityCode(buffer, b + 6, b + 7, location.CityCode);
        },
        // A location is chosen whole in the location dialog.
        std::nullopt,
        [this, done](TWriteOutcome outcome) {
            // GeoData.ini follows the station only when the station was read back.
            if (outcome == TWriteOutcome::Verified || outcome == TWriteOutcome::Mismatch)
                SaveGeoData(AppInfo.GeoDataFile, HomeLocation, SecondLocation);
            // The caller is told in every case, and after the file has been saved where that
            // applies.
            if (done) done(outcome);
        });
}

// Both location writers take their values from PendingLocation, which must be filled before the
// call.
void TVeltoCore::WriteHomeLocation(TWriteDone done) { WriteLocationBlock(true, std::move(done)); }

void TVeltoCore::WriteSecondLocation(TWriteDone done) {
    WriteLocationBlock(false, std::move(done));
}
