// The instant block: where the connection start finds it, and the ring of recent wind samples.
#include <gtest/gtest.h>

#include "road_support.h"

using namespace roadtest;

TEST(RoadInstant, AddressOfTheDisplayValuesByModel) {
    for (auto [model, address] :
         {std::pair<const char*, int>{"Velto", 0x20000}, {"Kavra", 0x2000}}) {
        SCOPED_TRACE(model);
        BoxRecorder boxes;
        ProgramDir dir;
        dir.Scenario(model, 20, "2025-03-01 12:00");
        RoadCore core(dir.Path());
        ASSERT_TRUE(LoadUsbLibrary(dir.NewLibraryCopy(), core.Usb));
        core.StartStationConnection();
        EXPECT_EQ(core.InstantAddress, address);
        EXPECT_TRUE(core.InstantDataSet.Valid);
        // A sample is taken from the values of the instant read before: the Kavra's address test
        // is one such read.
        EXPECT_EQ(core.InstantWindSamples.Count, address == 0x2000 ? 1 : 0);
        EXPECT_TRUE(core.ActionEnabled[static_cast<int>(StationAction::FileUsbReadInstant)]);
    }
}

TEST(RoadInstant, WindSampleRing) {
    ProgramDir dir;
    RoadCore core(dir.Path());
    auto sample = [&](int minute, bool valid = true) {
        core.InstantDataSet.Valid = valid;
        core.InstantDataSet.MinuteOfDay = static_cast<uint16_t>(minute);
        core.InstantDataSet.Direction = static_cast<uint16_t>(minute % 16);
        core.InstantDataSet.Speed = minute / 10.0;
        core.StoreInstantWindSample();
    };
    sample(1440);        // no instant reading yet
    sample(100, false);  // not valid
    EXPECT_EQ(core.InstantWindSamples.Count, 0);
    sample(100);
    sample(100);  // the same minute again
    EXPECT_EQ(core.InstantWindSamples.Count, 1);
    for (int m = 101; m <= 107; ++m) sample(m);
    EXPECT_EQ(core.InstantWindSamples.Count, 6);
    const auto& newest = core.InstantWindSamples.Entries[core.InstantWindSamples.Newest];
    EXPECT_EQ(newest.MinuteOfDay, 107);
    EXPECT_DOUBLE_EQ(newest.Speed, 10.7);
    EXPECT_EQ(core.InstantWindSamples.Entries[(core.InstantWindSamples.Newest + 1) % 6].MinuteOfDay,
              102);
}
