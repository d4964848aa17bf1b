#include "source_corners.h"

namespace Eckenrichter {

TSourceCheck CheckSourceCorners(const TPoint* SourceCorners, int32_t RawSize)
{
    for (int32_t Corner = 0; Corner < CornerCount; ++Corner) {
        const TPoint P = SourceCorners[Corner];
        if (P.X < 0 || P.X >= RawSize || P.Y < 0 || P.Y >= RawSize)
            return {ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE, Corner};
    }
    // Two readings at one place: the later of them names the fault, as the
    // tap to take again.
    for (int32_t Corner = CornerCount - 1; Corner > 0; --Corner)
        for (int32_t Earlier = 0; Earlier < Corner; ++Earlier)
            if (SourceCorners[Corner] == SourceCorners[Earlier])
                return {ECKENRICHTER_SOURCE_ON_ONE_LINE, Corner};
    // The turn at each corner, the cross product of the edge coming in and
    // the edge going out: coordinates within 0..32767 keep it exact in 32
    // bits. A convex quadrilateral turns the same way at every corner; one
    // that crosses itself turns each way twice.
    bool TurnsLeft[CornerCount];
    int LeftTurns = 0;
    for (int32_t Corner = 0; Corner < CornerCount; ++Corner) {
        const TPoint Previous = SourceCorners[(Corner + CornerCount - 1) % CornerCount];
        const TPoint Here = SourceCorners[Corner];
        const TPoint Next = SourceCorners[(Corner + 1) % CornerCount];
        const int32_t Turn = (Here.X - Previous.X) * (Next.Y - Here.Y) - (Here.Y - Previous.Y) * (Next.X - Here.X);
        if (Turn == 0)
            return {ECKENRICHTER_SOURCE_ON_ONE_LINE, Corner};
        TurnsLeft[Corner] = Turn > 0;
        LeftTurns += TurnsLeft[Corner];
    }
    if (LeftTurns == 0 || LeftTurns == CornerCount)
        return {ECKENRICHTER_USABLE, ECKENRICHTER_NO_CORNER};
    if (LeftTurns == 2)
        return {ECKENRICHTER_SOURCE_CROSSING, ECKENRICHTER_NO_CORNER};
    // Three turns one way and one the other: that one is the inward bend.
    const bool Minority = LeftTurns == 1;
    int32_t Corner = 0;
    while (TurnsLeft[Corner] != Minority)
        ++Corner;
    return {ECKENRICHTER_SOURCE_NOT_CONVEX, Corner};
}

}  // namespace Eckenrichter
