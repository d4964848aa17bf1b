#include "stacks/device_axes.h"

#include <algorithm>

namespace {

// The kernel's axes may span all of int32_t: their ranges reach 2^32.
constexpr int64_t RawRangeMax = 32768;

// maximum - minimum, at least 0.
int64_t Span(const TDeviceAxis& Axis)
{
    return std::max<int64_t>(static_cast<int64_t>(Axis.FMaximum) - Axis.FMinimum, 0);
}

int64_t LargerRange(const TDeviceAxes& Axes)
{
    return std::max(Span(Axes.FX), Span(Axes.FY)) + 1;
}

int32_t Saturated(int64_t Value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(Value, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t TDeviceAxis::ReadingAtPixel(int32_t Pixel, int32_t Side) const
{
    const int64_t Range = Span(*this) + 1;
    if (Pixel < 0)
        return FMinimum;
    if (Pixel >= Side)
        return static_cast<int32_t>(FMinimum + Range - 1);
    // The pixel's readings are the offsets from the minimum First..Last,
    // those whose Offset * Side / Range falls in it; its centre lies at
    // (2 Pixel + 1) Range / (2 Side), rounded to the nearest offset, a tie
    // up. Products below 2^48: exact.
    const int64_t Twice = (2 * int64_t{Pixel} + 1) * Range;
    const int64_t Nearest = (Twice + Side) / (2 * int64_t{Side});
    const int64_t First = (Pixel * Range + Side - 1) / Side;
    const int64_t Last = ((Pixel + 1) * Range + Side - 1) / Side - 1;
    const int64_t Offset = First <= Last ? std::clamp(Nearest, First, Last) : Nearest;
    return static_cast<int32_t>(FMinimum + std::min(Offset, Range - 1));
}

int32_t TRawReadings::RawSize() const
{
    const int64_t Step = int64_t{1} << FShift;
    return static_cast<int32_t>((LargerRange(FAxes) + Step - 1) / Step);
}

TEckenrichterPoint TRawReadings::RawMaximum() const
{
    return {static_cast<int32_t>(Span(FAxes.FX) >> FShift), static_cast<int32_t>(Span(FAxes.FY) >> FShift)};
}

TEckenrichterPoint TRawReadings::DeviceReading(TEckenrichterPoint Raw) const
{
    const int64_t Step = int64_t{1} << FShift;
    return {Saturated(Raw.X * Step + FAxes.FX.FMinimum), Saturated(Raw.Y * Step + FAxes.FY.FMinimum)};
}

TEckenrichterPoint TRawReadings::RawReading(TEckenrichterPoint Device) const
{
    // C++20 shifts a negative value arithmetically: a reading below the
    // minimum rounds down, as it does above.
    return {Saturated((static_cast<int64_t>(Device.X) - FAxes.FX.FMinimum) >> FShift),
            Saturated((static_cast<int64_t>(Device.Y) - FAxes.FY.FMinimum) >> FShift)};
}

TRawReadings RawReadingsOf(const TDeviceAxes& Axes)
{
    const int64_t Range = LargerRange(Axes);
    int32_t Shift = 0;
    while ((Range + (int64_t{1} << Shift) - 1) >> Shift > RawRangeMax)
        ++Shift;
    return {Axes, Shift};
}
