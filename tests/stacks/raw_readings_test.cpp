// A device's axes as the correction's raw readings: the shift that brings
// the larger range within 32768, the raw size, and the readings both ways,
// for axes anywhere in the kernel's 32-bit range.
#include <gtest/gtest.h>

#include <string>

#include "stacks/device_axes.h"

namespace {

// Builds the raw readings of literal axis ranges and checks the shift, the raw size and the
// conversion from device to raw reading and back. One shift serves both axes, so the larger range
// sets it and the raw size, while each axis keeps its own raw maximum. The later tests feed in
// readings outside the axes, where results stop at the 32-bit limits, and axes whose maximum lies
// below their minimum, which count as one reading.
TEST(RawReadings, TheLargerRangeIsHalvedUntilItFitsAndEachAxisKeepsItsOwn)
{
    struct Case {
        const char* Name;
        TDeviceAxes Axes;
        int32_t Shift;
        int32_t RawSize;
        // Each axis's last raw reading, (maximum - minimum) >> shift: for 0..65535 and
        // -1000..39999 at shift 1 that is 65535 >> 1 = 32767 and 40999 >> 1 = 20499.
        TEckenrichterPoint RawMaximum;
    };
    const Case Cases[] = {
        {"range 1", {{5, 5}, {5, 5}}, 0, 1, {0, 0}},
        {"range 32768", {{0, 32767}, {0, 99}}, 0, 32768, {32767, 99}},
        {"range 32769", {{-1, 32767}, {7, 7}}, 1, 16385, {16384, 0}},
        {"range 65536, unequal", {{0, 65535}, {-1000, 39999}}, 1, 32768, {32767, 20499}},
        {"range 2^31 + 1", {{-1, INT32_MAX}, {0, 100}}, 17, 16385, {16384, 0}},
        {"the whole 32-bit range", {{INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX}}, 17, 32768, {32767, 32767}},
        {"a huge negative minimum", {{INT32_MIN, INT32_MIN + 4095}, {INT32_MIN, -1}}, 16, 32768, {0, 32767}},
        {"a non-zero minimum, unequal", {{100, 4195}, {-50, 2997}}, 0, 4096, {4095, 3047}},
    };
    for (const Case& C : Cases) {
        const TRawReadings Readings = RawReadingsOf(C.Axes);
        EXPECT_EQ(Readings.FShift, C.Shift) << C.Name;
        EXPECT_EQ(Readings.RawSize(), C.RawSize) << C.Name;
        EXPECT_EQ(Readings.RawMaximum().X, C.RawMaximum.X) << C.Name;
        EXPECT_EQ(Readings.RawMaximum().Y, C.RawMaximum.Y) << C.Name;
        // Each axis's minimum is raw 0 and its maximum the raw maximum; the
        // raw maximum's lowest device reading lies within the last step.
        const TEckenrichterPoint Minimum = {C.Axes.FX.FMinimum, C.Axes.FY.FMinimum};
        const TEckenrichterPoint Maximum = {C.Axes.FX.FMaximum, C.Axes.FY.FMaximum};
        EXPECT_EQ(Readings.RawReading(Minimum).X, 0) << C.Name;
        EXPECT_EQ(Readings.RawReading(Minimum).Y, 0) << C.Name;
        EXPECT_EQ(Readings.RawReading(Maximum).X, C.RawMaximum.X) << C.Name;
        EXPECT_EQ(Readings.RawReading(Maximum).Y, C.RawMaximum.Y) << C.Name;
        const TEckenrichterPoint Last = Readings.DeviceReading(C.RawMaximum);
        // 64 bits wide so that Maximum.X - Step is too: with the huge negative minimum, X ends at
        // INT32_MIN + 4095 and the step is 65536, so the difference falls below INT32_MIN.
        const int64_t Step = int64_t{1} << C.Shift;
        EXPECT_LE(Last.X, Maximum.X) << C.Name;
        EXPECT_GT(Last.X, Maximum.X - Step) << C.Name;
        EXPECT_LE(Last.Y, Maximum.Y) << C.Name;
        EXPECT_GT(Last.Y, Maximum.Y - Step) << C.Name;
        EXPECT_EQ(Readings.DeviceReading({0, 0}).X, Minimum.X) << C.Name;
        EXPECT_EQ(Readings.DeviceReading({0, 0}).Y, Minimum.Y) << C.Name;
    }
}

TEST(RawReadings, ReadingsBeyondTheAxesStopAtTheEdgeOf32Bits)
{
    const TRawReadings Readings = RawReadingsOf({{100, 4195}, {-50, 2997}});
    // Below the minimum the raw reading goes negative, rounded down.
    EXPECT_EQ(Readings.RawReading({99, -51}).X, -1);
    EXPECT_EQ(Readings.RawReading({99, -51}).Y, -1);
    // INT32_MIN - 100 and INT32_MAX + 50 both leave 32 bits; the result must stop at the limit on
    // its own side, not wrap to the other.
    EXPECT_EQ(Readings.RawReading({INT32_MIN, INT32_MAX}).X, INT32_MIN);
    EXPECT_EQ(Readings.RawReading({INT32_MIN, INT32_MAX}).Y, INT32_MAX);
    EXPECT_EQ(Readings.DeviceReading({INT32_MAX, INT32_MIN}).X, INT32_MAX);
    EXPECT_EQ(Readings.DeviceReading({INT32_MAX, INT32_MIN}).Y, INT32_MIN);
    // Shift 17 makes a raw step 131072 device readings: offset 131071 is still raw 0, and 131072
    // is the first of raw 1.
    const TRawReadings Shifted = RawReadingsOf({{INT32_MIN, INT32_MAX}, {0, 1}});
    EXPECT_EQ(Shifted.RawReading({INT32_MIN + (1 << 17) - 1, 1}).X, 0);
    EXPECT_EQ(Shifted.RawReading({INT32_MIN + (1 << 17), 1}).X, 1);
    EXPECT_EQ(Shifted.DeviceReading({INT32_MAX, 0}).X, INT32_MAX);
    EXPECT_EQ(Shifted.DeviceReading({-1, 0}).X, INT32_MIN);
}

TEST(RawReadings, AnAxisWhoseMaximumLiesBelowItsMinimumIsOneReading)
{
    const TRawReadings Readings = RawReadingsOf({{100, 0}, {0, 99}});
    EXPECT_EQ(Readings.FShift, 0);
    EXPECT_EQ(Readings.RawSize(), 100);
    EXPECT_EQ(Readings.RawMaximum().X, 0);
    EXPECT_EQ(Readings.RawMaximum().Y, 99);
    const TRawReadings Both = RawReadingsOf({{INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}});
    EXPECT_EQ(Both.RawSize(), 1);
    EXPECT_EQ(Both.RawMaximum().X, 0);
    EXPECT_EQ(Both.RawMaximum().Y, 0);
    // Readings still count from FMinimum, here INT32_MAX; INT32_MIN less that is far below 32 bits
    // and stops at INT32_MIN.
    EXPECT_EQ(Both.RawReading({INT32_MIN, INT32_MIN}).X, INT32_MIN);
}

}  // namespace
