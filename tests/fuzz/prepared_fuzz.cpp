// The prepared correction for any setup, usable or not, and any raw points:
// the fault EckenrichterPrepare names is the first of the header's order; a
// usable setup gives the reference's bits at the clamped point (for
// perspective, its exact map in wide integers), a faulty one the faulty
// result; a copy of the correction, and the method's own calls, give what
// the original gives.
//
// The input: one byte saying which fields follow as whole 32-bit values
// (bits 0 to 3: method, rounding, raw size, source corners), whether the
// source corners are the raw square (bit 4), and whether perspective's
// target corners stay whole (bit 5) or are read within +-2^25, so that most
// pass its check; the fields, each read small where not whole, so that most
// inputs make usable setups; the target corners; then points, each a byte
// saying whether it follows whole (bit 0) or as two 16-bit values laid over
// the raw square and a reading beyond each side.
#include <cstdint>
#include <cstring>
#include <optional>

#include "model/eckenrichter_c.h"
#include "model/perspective.h"
#include "model/source_corners.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/model/setup_reference.h"

namespace {

using namespace Eckenrichter;

constexpr int MaxPoints = 64;

bool InRawSizeRange(int32_t RawSize)
{
    return RawSize >= ECKENRICHTER_RAW_SIZE_MIN && RawSize <= ECKENRICHTER_RAW_SIZE_MAX;
}

// The first fault in the order the C header lists them.
TEckenrichterSourceCheck ExpectedCheck(const TEckenrichterSetup& Setup)
{
    if (Setup.Method != ECKENRICHTER_BILINEAR && Setup.Method != ECKENRICHTER_BARYCENTRIC &&
        Setup.Method != ECKENRICHTER_PERSPECTIVE)
        return {ECKENRICHTER_UNKNOWN_METHOD, ECKENRICHTER_NO_CORNER};
    if (Setup.Rounding != ECKENRICHTER_TRUNCATE && Setup.Rounding != ECKENRICHTER_NEAREST)
        return {ECKENRICHTER_UNKNOWN_ROUNDING, ECKENRICHTER_NO_CORNER};
    if (!InRawSizeRange(Setup.RawSize))
        return {ECKENRICHTER_RAW_SIZE_OUT_OF_RANGE, ECKENRICHTER_NO_CORNER};
    const TEckenrichterSourceCheck Source = CheckSourceCorners(Setup.SourceCorners, Setup.RawSize);
    if (Source.Fault != ECKENRICHTER_USABLE)
        return Source;
    TPoint Square[CornerCount];
    SetRawSquare(Square, Setup.RawSize);
    if (Setup.Method == ECKENRICHTER_BILINEAR) {
        for (int Corner = 0; Corner < CornerCount; ++Corner) {
            if (!(Setup.SourceCorners[Corner] == Square[Corner]))
                return {ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE, ECKENRICHTER_NO_CORNER};
        }
    }
    if (Setup.Method == ECKENRICHTER_PERSPECTIVE)
        return CheckPerspectiveTargets(Setup.TargetCorners);
    return {ECKENRICHTER_USABLE, ECKENRICHTER_NO_CORNER};
}

// Each method's own calls, in the order of the methods' values.
struct TOwnCalls {
    TEckenrichterSourceCheck (*Prepare)(const TEckenrichterSetup*, TEckenrichterCorrection*);
    TEckenrichterPoint (*Correct)(const TEckenrichterCorrection*, int32_t, int32_t);
};
const TOwnCalls OwnCalls[] = {
    {EckenrichterPrepareBilinear, EckenrichterCorrectBilinear},
    {EckenrichterPrepareBarycentric, EckenrichterCorrectBarycentric},
    {EckenrichterPreparePerspective, EckenrichterCorrectPerspective},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TFuzzInput Input(Data, Size);
    const auto Whole = Input.Take<uint8_t>();
    TEckenrichterSetup Setup{};
    Setup.Method = (Whole & 1) != 0 ? Input.Take<int32_t>() : Input.Take<uint8_t>() % 3;
    Setup.Rounding = (Whole & 2) != 0 ? Input.Take<int32_t>() : Input.Take<uint8_t>() % 2;
    Setup.RawSize = (Whole & 4) != 0 ? Input.Take<int32_t>()
                                     : ECKENRICHTER_RAW_SIZE_MIN + Input.Take<uint16_t>() % 32767;
    // Small corners lie within the raw square where it has a usable size.
    const uint32_t Span = InRawSizeRange(Setup.RawSize) ? static_cast<uint32_t>(Setup.RawSize) : 65536;
    if ((Whole & 16) != 0 && InRawSizeRange(Setup.RawSize)) {
        SetRawSquare(Setup.SourceCorners, Setup.RawSize);
    } else {
        for (TPoint& Corner : Setup.SourceCorners) {
            if ((Whole & 8) != 0)
                Corner = {Input.Take<int32_t>(), Input.Take<int32_t>()};
            else
                Corner = {static_cast<int32_t>(Input.Take<uint16_t>() % Span),
                          static_cast<int32_t>(Input.Take<uint16_t>() % Span)};
        }
    }
    // Perspective takes targets within +-2^24 only: most are read within it.
    for (TPoint& Corner : Setup.TargetCorners) {
        Corner = {Input.Take<int32_t>(), Input.Take<int32_t>()};
        if (Setup.Method == ECKENRICHTER_PERSPECTIVE && (Whole & 32) == 0)
            Corner = {Corner.X % (1 << 25), Corner.Y % (1 << 25)};
    }

    TEckenrichterCorrection Correction;
    const TEckenrichterSourceCheck Check = EckenrichterPrepare(&Setup, &Correction);
    const TEckenrichterSourceCheck Expected = ExpectedCheck(Setup);
    FuzzCheck(Check.Fault == Expected.Fault, "the first fault of the header's order");
    FuzzCheck(Check.Corner == Expected.Corner, "the fault's corner");
    TEckenrichterCorrection Copy;
    std::memcpy(&Copy, &Correction, sizeof Copy);
    // The method's own calls prepare it as the call that chooses it does.
    const TOwnCalls* Own = Setup.Method >= 0 && Setup.Method < 3 ? &OwnCalls[Setup.Method] : nullptr;
    TEckenrichterCorrection Alone;
    if (Own != nullptr) {
        const TEckenrichterSourceCheck OwnCheck = Own->Prepare(&Setup, &Alone);
        FuzzCheck(OwnCheck.Fault == Check.Fault && OwnCheck.Corner == Check.Corner, "the method's own check");
    }
    // Prepared once: perspective's exact map is dear.
    std::optional<TFormulas<TExtended>> Reference;
    if (Check.Fault == ECKENRICHTER_USABLE)
        Reference.emplace(Setup);

    // At least one point, however short the input.
    for (int Count = 0; Count < MaxPoints && (Count == 0 || !Input.Rest().empty()); ++Count) {
        TPoint Point;
        if ((Input.Take<uint8_t>() & 1) != 0)
            Point = {Input.Take<int32_t>(), Input.Take<int32_t>()};
        else
            Point = {static_cast<int32_t>(Input.Take<uint16_t>() % (Span + 2)) - 1,
                     static_cast<int32_t>(Input.Take<uint16_t>() % (Span + 2)) - 1};
        const TPoint Corrected = EckenrichterCorrect(&Correction, Point.X, Point.Y);
        if (Check.Fault == ECKENRICHTER_USABLE)
            FuzzCheck(Corrected == Reference->At(Point.X, Point.Y),
                      "a usable setup gives the reference's result at the clamped point");
        else
            FuzzCheck(Corrected == TPoint{ECKENRICHTER_FAULTY_RESULT, ECKENRICHTER_FAULTY_RESULT},
                      "a faulty setup gives the faulty result");
        FuzzCheck(EckenrichterCorrect(&Copy, Point.X, Point.Y) == Corrected, "a copy gives the same result");
        if (Own != nullptr)
            FuzzCheck(Own->Correct(&Alone, Point.X, Point.Y) == Corrected, "the method's own call gives the same");
    }
    return 0;
}
