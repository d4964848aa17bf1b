#include "stacks/perspective_map.h"

namespace {

using TMatrix = TProjectiveMap;

// The map from the unit square's corners (0, 0), (1, 0), (1, 1), (0, 1) onto
// the quadrilateral P, after Heckbert's "Fundamentals of Texture Mapping and
// Image Warping" (1989), section 2.2.3.
TMatrix FromUnitSquare(const TScreenPosition P[4])
{
    const double SumX = P[0].FX - P[1].FX + P[2].FX - P[3].FX;
    const double SumY = P[0].FY - P[1].FY + P[2].FY - P[3].FY;
    if (SumX == 0 && SumY == 0) {
        // A parallelogram: the map is affine.
        return {{{P[1].FX - P[0].FX, P[3].FX - P[0].FX, P[0].FX},
                 {P[1].FY - P[0].FY, P[3].FY - P[0].FY, P[0].FY},
                 {0, 0, 1}}};
    }
    const double DX1 = P[1].FX - P[2].FX, DX2 = P[3].FX - P[2].FX;
    const double DY1 = P[1].FY - P[2].FY, DY2 = P[3].FY - P[2].FY;
    const double Denominator = DX1 * DY2 - DX2 * DY1;
    const double G = (SumX * DY2 - DX2 * SumY) / Denominator;
    const double H = (DX1 * SumY - SumX * DY1) / Denominator;
    return {{{P[1].FX - P[0].FX + G * P[1].FX, P[3].FX - P[0].FX + H * P[3].FX, P[0].FX},
             {P[1].FY - P[0].FY + G * P[1].FY, P[3].FY - P[0].FY + H * P[3].FY, P[0].FY},
             {G, H, 1}}};
}

// The adjugate: the inverse up to a factor, which a projective map ignores.
TMatrix Adjugate(const TMatrix& M)
{
    const auto& F = M.F;
    return {{{F[1][1] * F[2][2] - F[1][2] * F[2][1], F[0][2] * F[2][1] - F[0][1] * F[2][2],
              F[0][1] * F[1][2] - F[0][2] * F[1][1]},
             {F[1][2] * F[2][0] - F[1][0] * F[2][2], F[0][0] * F[2][2] - F[0][2] * F[2][0],
              F[0][2] * F[1][0] - F[0][0] * F[1][2]},
             {F[1][0] * F[2][1] - F[1][1] * F[2][0], F[0][1] * F[2][0] - F[0][0] * F[2][1],
              F[0][0] * F[1][1] - F[0][1] * F[1][0]}}};
}

TMatrix Product(const TMatrix& L, const TMatrix& R)
{
    TMatrix P{};
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            P.F[Row][Column] =
                L.F[Row][0] * R.F[0][Column] + L.F[Row][1] * R.F[1][Column] + L.F[Row][2] * R.F[2][Column];
    return P;
}

}  // namespace

TProjectiveMap PerspectiveThroughCorners(const TEckenrichterPoint Source[4], const TScreenPosition Target[4])
{
    TScreenPosition Raw[4];
    for (int Corner = 0; Corner < 4; ++Corner)
        Raw[Corner] = {static_cast<double>(Source[Corner].X), static_cast<double>(Source[Corner].Y)};
    TMatrix Map = Product(FromUnitSquare(Target), Adjugate(FromUnitSquare(Raw)));
    // Scaled so that the third row's constant is 1 where it can be: the
    // numbers read as an affine matrix with a perspective part.
    const double Scale = Map.F[2][2] != 0 ? Map.F[2][2] : 1;
    for (auto& Row : Map.F)
        for (double& Value : Row)
            Value /= Scale;
    return Map;
}
