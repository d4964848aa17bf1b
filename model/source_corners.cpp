#include "source_corners.h"

TSourceCornersCheck CheckSourceCorners(const TPoint* SourceCorners)
{
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        const TPoint P = SourceCorners[Corner];
        if (P.X < 0 || P.X > 255 || P.Y < 0 || P.Y > 255)
            return {SourceCornerOutsideRawSquare, static_cast<TCorner>(Corner)};
    }
    // The turn at each corner, the cross product of the edge coming in and
    // the edge going out: coordinates within 0..255 keep it exact in 32 bits.
    // A convex quadrilateral turns the same way at every corner; one that
    // crosses itself turns each way twice.
    bool TurnsLeft[CornerCount];
    int LeftTurns = 0;
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        const TPoint Previous = SourceCorners[(Corner + CornerCount - 1) % CornerCount];
        const TPoint Here = SourceCorners[Corner];
        const TPoint Next = SourceCorners[(Corner + 1) % CornerCount];
        const int32_t Turn = (Here.X - Previous.X) * (Next.Y - Here.Y) - (Here.Y - Previous.Y) * (Next.X - Here.X);
        if (Turn == 0)
            return {SourceCornersOnOneLine, static_cast<TCorner>(Corner)};
        TurnsLeft[Corner] = Turn > 0;
        LeftTurns += TurnsLeft[Corner];
    }
    if (LeftTurns == 0 || LeftTurns == CornerCount)
        return {SourceCornersUsable, CornerLO};
    if (LeftTurns == 2)
        return {SourceCornersCrossing, CornerLO};
    // Three turns one way and one the other: that one is the inward bend.
    const bool Minority = LeftTurns == 1;
    int Corner = 0;
    while (TurnsLeft[Corner] != Minority)
        ++Corner;
    return {SourceCornersNotConvex, static_cast<TCorner>(Corner)};
}
