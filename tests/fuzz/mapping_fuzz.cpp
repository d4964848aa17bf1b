// The mapping over any 32-bit target corners, probe point and method index:
// the same result on every call. On x86 also whatever precision, rounding
// and exception masks the caller's x87 control word holds, with the
// caller's control word and exception flags untouched afterwards.
#include <cstdint>

#include "model/mapping.h"
#include "tests/fuzz/fuzz_support.h"

#if defined(__i386__) || defined(__x86_64__)
#include "tests/model/x87_control.h"
#endif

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

    const TPoint Reference = Mapped(State, Method);
    FuzzCheck(Mapped(State, Method) == Reference, "the same result on every call");
    if (Method != MethodBilinear && Method != MethodBarycentric)
        FuzzCheck(Reference == State.FCorrectedPoint,
                  "an index that selects no method leaves the corrected point as it was");

#if defined(__i386__) || defined(__x86_64__)
    // Precision 24, 53 or 64 bits, any rounding, and the precision exception
    // unmasked or not: with it unmasked, any x87 arithmetic of the mapping
    // would leave it pending and fault at the next x87 instruction.
    constexpr uint16_t Precisions[] = {X87Precision24, X87Precision53, X87PrecisionMask /* 64 */};
    const auto Choice = Input.Take<uint8_t>();
    uint16_t Caller = static_cast<uint16_t>((X87ExtendedNearest & ~(X87PrecisionMask | X87RoundingMask)) |
                                            Precisions[Choice % 3] | ((Choice >> 2 & 3) << 10));
    if ((Choice & 0x10) != 0)
        Caller = static_cast<uint16_t>(Caller & ~X87PrecisionException);

    const uint16_t Original = ReadX87ControlWord();
    ClearX87Exceptions();
    WriteX87ControlWord(Caller);
    const TPoint First = Mapped(State, Method);
    const uint16_t ControlAfter = ReadX87ControlWord();
    const uint16_t StatusAfter = ReadX87StatusWord();
    WriteX87ControlWord(Original);

    FuzzCheck(ControlAfter == Caller, "the caller's control word stays");
    FuzzCheck((StatusAfter & (X87ExceptionBits | X87ErrorSummary)) == 0, "no x87 exception raised");
    FuzzCheck(First == Reference, "the result does not depend on the caller's control word");
#endif
    return 0;
}
