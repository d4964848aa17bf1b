// The mapping over any 32-bit target corners, probe point and method index:
// the same result on every call, whatever precision and rounding the
// caller's x87 control word asks for, and the caller's word back afterwards.
#include <cstdint>

#include "model/mapping.h"
#include "model/x87_control.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

TPoint Mapped(TCalibration State, int32_t Method)
{
    MapByMethodIndex(State, Method);
    return State.FCorrectedPoint;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TFuzzInput Input(Data, Size);
    TCalibration State;
    InitCalibration(State);
    for (TPoint& Corner : State.FTargetCorners)
        Corner = {Input.Take<int32_t>(), Input.Take<int32_t>()};
    State.FSourcePoint = {Input.Take<uint8_t>(), Input.Take<uint8_t>()};
    State.FCorrectedPoint = {Input.Take<int32_t>(), Input.Take<int32_t>()};
    // Both methods, and indexes that select none.
    const int32_t Method = Input.Take<uint8_t>() % 4 - 1;
    // All exceptions masked; precision 24, 53 or 64 bits; any rounding.
    constexpr uint16_t Precisions[] = {X87Precision24, X87Precision53, X87PrecisionMask /* 64 */};
    const auto Choice = Input.Take<uint8_t>();
    const uint16_t Caller = static_cast<uint16_t>((X87ExtendedNearest & ~(X87PrecisionMask | X87RoundingMask)) |
                                                  Precisions[Choice % 3] | ((Choice >> 2 & 3) << 10));

    const uint16_t Original = ReadX87ControlWord();
    WriteX87ControlWord(X87ExtendedNearest);
    const TPoint Reference = Mapped(State, Method);
    WriteX87ControlWord(Caller);
    const TPoint First = Mapped(State, Method);
    const uint16_t After = ReadX87ControlWord();
    const TPoint Second = Mapped(State, Method);
    WriteX87ControlWord(Original);

    FuzzCheck(After == Caller, "the caller's control word comes back");
    FuzzCheck(First == Reference && Second == Reference, "the result does not depend on the caller's control word");
    if (Method != MethodBilinear && Method != MethodBarycentric)
        FuzzCheck(Reference == State.FCorrectedPoint, "no method leaves the corrected point as it was");
    return 0;
}
