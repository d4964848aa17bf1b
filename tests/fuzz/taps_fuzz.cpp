// The calibrator's tap logic on any event sequence: any types, codes and
// values in any order, slots far out of range, releases with no touch. It
// never fails, and a touch it takes keeps the rules: samples there, the tap
// within their range, their spread within 2 % of each axis; a drag spreads
// beyond it. The session takes every touch without failing.
#include <cstdint>

#include "calibrate/taps/calibration_session.h"
#include "calibrate/taps/tap_reader.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace InputCodes;

// Mostly the codes the reader looks at, so that touches happen; sometimes
// any code at all.
uint16_t CodeOf(uint8_t Choice, uint16_t Any)
{
    static const uint16_t Codes[] = {SynReport, SynDropped, BtnTouch, AbsX, AbsY, AbsMtSlot,
                                     AbsMtPositionX, AbsMtPositionY, AbsMtTrackingId};
    return Choice < 9 * 24 ? Codes[Choice % 9] : Any;
}

uint16_t TypeOf(uint8_t Choice)
{
    static const uint16_t Types[] = {EvSyn, EvKey, EvAbs, 0x02, 0x04, 0x1f};
    return Types[Choice % 6];
}

// Values near the axes, so that taps stay within the drag limit; sometimes
// anything.
int32_t ValueOf(uint8_t Choice, int32_t Any)
{
    return Choice < 200 ? Any % 64 : Any;
}

bool Spreads(int32_t Low, int32_t High, const TDeviceAxis& Axis)
{
    return (static_cast<double>(High) - Low) * 50 > Axis.Range();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TFuzzInput Input(Data, Size);
    const int32_t MinimumX = Input.Take<int16_t>(), MinimumY = Input.Take<int16_t>();
    const TDeviceAxes Axes{{MinimumX, MinimumX + 1 + Input.Take<uint16_t>()},
                           {MinimumY, MinimumY + 1 + Input.Take<uint16_t>()}};
    const TTouchProtocol Protocol =
        Input.Take<uint8_t>() % 2 ? TTouchProtocol::MultiTouch : TTouchProtocol::SingleTouch;
    const TScreenSize Screen{1 + Input.Take<uint8_t>() * 8, 1 + Input.Take<uint8_t>() * 8};
    const TRawReadings Readings = RawReadingsOf(Axes);
    TTapReader Reader(Axes, Protocol);
    TCalibrationSession Session(Screen, 9, Axes, Readings.RawSize());
    while (!Input.Rest().empty()) {
        const uint16_t Type = TypeOf(Input.Take<uint8_t>());
        const uint8_t CodeChoice = Input.Take<uint8_t>();
        const uint16_t Code = CodeOf(CodeChoice, Input.Take<uint16_t>());
        const uint8_t ValueChoice = Input.Take<uint8_t>();
        const int32_t Value = ValueOf(ValueChoice, Input.Take<int32_t>());
        const std::optional<TTouch> Touch = Reader.Take({Type, Code, Value});
        if (!Touch)
            continue;
        if (Touch->FFault == TTouchFault::None || Touch->FFault == TTouchFault::Drag) {
            FuzzCheck(Touch->FSamples > 0, "a tap has samples");
            FuzzCheck(Touch->FLow.X <= Touch->FTap.X && Touch->FTap.X <= Touch->FHigh.X &&
                          Touch->FLow.Y <= Touch->FTap.Y && Touch->FTap.Y <= Touch->FHigh.Y,
                      "the tap lies within its samples' range");
        }
        if (Touch->FFault == TTouchFault::None)
            FuzzCheck(!Spreads(Touch->FLow.X, Touch->FHigh.X, Axes.FX) &&
                          !Spreads(Touch->FLow.Y, Touch->FHigh.Y, Axes.FY),
                      "a tap taken spreads over no more than 2 % of each axis");
        if (Touch->FFault == TTouchFault::Drag)
            FuzzCheck(Spreads(Touch->FLow.X, Touch->FHigh.X, Axes.FX) ||
                          Spreads(Touch->FLow.Y, Touch->FHigh.Y, Axes.FY),
                      "a drag spreads over more than 2 % of an axis");
        if (Touch->FFault == TTouchFault::NoPosition)
            FuzzCheck(Touch->FSamples == 0, "a touch without a position has no samples");
        if (!Session.Done()) {
            const size_t Taken = Session.Taken().size(), Refused = Session.Refusals().size();
            Session.Take({Touch->FFault, Touch->FTap, Readings.RawReading(Touch->FTap)});
            FuzzCheck(Session.Taken().size() + Session.Refusals().size() == Taken + Refused + 1,
                      "every touch is taken or refused");
            FuzzCheck(Touch->FFault == TTouchFault::None || Session.Refusals().size() == Refused + 1,
                      "a faulty touch is refused");
        }
    }
    return 0;
}
