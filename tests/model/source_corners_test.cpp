#include "model/source_corners.h"

#include <gtest/gtest.h>

#include "model/eckenrichter_c.h"

namespace {

struct TQuadrilateral {
    TPoint Corners[CornerCount];
};

TEST(SourceCorners, ProperQuadrilateralsInAnyRotationOrMirroredPass)
{
    const TQuadrilateral Usable[] = {
        {{{0, 0}, {255, 0}, {255, 255}, {0, 255}}},
        // Measured readings, a little off the square.
        {{{12, 9}, {243, 15}, {250, 248}, {6, 239}}},
        // Mounted upside down, mirrored, turned a quarter.
        {{{255, 255}, {0, 255}, {0, 0}, {255, 0}}},
        {{{255, 0}, {0, 0}, {0, 255}, {255, 255}}},
        {{{0, 255}, {0, 0}, {255, 0}, {255, 255}}},
        // Thin but not flat.
        {{{0, 0}, {255, 0}, {255, 1}, {0, 1}}},
    };
    for (const TQuadrilateral& Q : Usable) {
        const TSourceCornersCheck Check = CheckSourceCorners(Q.Corners);
        EXPECT_EQ(Check.Fault, SourceCornersUsable) << "corner " << Check.Corner;
    }
}

TEST(SourceCorners, FaultsAreNamedWithTheirCorner)
{
    struct Case {
        TQuadrilateral Q;
        TSourceCornersFault Fault;
        TCorner Corner;
    };
    const Case Cases[] = {
        {{{{0, 0}, {256, 0}, {255, 255}, {0, 255}}}, SourceCornerOutsideRawSquare, CornerRO},
        {{{{0, 0}, {255, 0}, {255, 255}, {0, -1}}}, SourceCornerOutsideRawSquare, CornerLU},
        // RO on the line from LO to RU: triangle A has zero area.
        {{{{0, 0}, {128, 128}, {255, 255}, {0, 255}}}, SourceCornersOnOneLine, CornerRO},
        // LO on the edge from LU to RO: a triangle in disguise.
        {{{{50, 0}, {100, 0}, {255, 255}, {0, 0}}}, SourceCornersOnOneLine, CornerLO},
        // Two readings the same.
        {{{{0, 0}, {0, 0}, {255, 255}, {0, 255}}}, SourceCornersOnOneLine, CornerLO},
        {{{{7, 7}, {7, 7}, {7, 7}, {7, 7}}}, SourceCornersOnOneLine, CornerLO},
        // RU and LU swapped: a bow tie.
        {{{{0, 0}, {255, 0}, {0, 255}, {255, 255}}}, SourceCornersCrossing, CornerLO},
        {{{{0, 0}, {0, 255}, {255, 0}, {255, 255}}}, SourceCornersCrossing, CornerLO},
        // RU pushed inside the triangle of the other three.
        {{{{0, 0}, {255, 0}, {60, 60}, {0, 255}}}, SourceCornersNotConvex, CornerRU},
        {{{{255, 255}, {0, 255}, {200, 200}, {255, 0}}}, SourceCornersNotConvex, CornerRU},
        {{{{200, 200}, {255, 0}, {255, 255}, {0, 255}}}, SourceCornersNotConvex, CornerLO},
    };
    for (const Case& C : Cases) {
        const TSourceCornersCheck Check = CheckSourceCorners(C.Q.Corners);
        EXPECT_EQ(Check.Fault, C.Fault) << "expected at corner " << C.Corner;
        EXPECT_EQ(Check.Corner, C.Corner) << "fault " << C.Fault;
    }
}

// The C entry point gives the same answers as the C++ functions it wraps.
TEST(SourceCorners, TheCEntryPointAgrees)
{
    const TEckenrichterPoint Square[4] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
    const TEckenrichterPoint Measured[4] = {{12, 9}, {243, 15}, {250, 248}, {6, 239}};
    const TEckenrichterPoint Dented[4] = {{0, 0}, {255, 0}, {60, 60}, {0, 255}};
    const TEckenrichterPoint Skewed[4] = {{20, 30}, {230, 10}, {240, 250}, {5, 200}};

    const TEckenrichterSourceCheck Check = EckenrichterCheckSourceCorners(Dented);
    EXPECT_EQ(Check.Fault, EckenrichterSourceNotConvex);
    EXPECT_EQ(Check.Corner, 2);
    EXPECT_EQ(EckenrichterCheckSourceCorners(Measured).Fault, EckenrichterSourceUsable);

    const TPoint CppSquare[4] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
    const TPoint CppMeasured[4] = {{12, 9}, {243, 15}, {250, 248}, {6, 239}};
    const TPoint CppSkewed[4] = {{20, 30}, {230, 10}, {240, 250}, {5, 200}};
    for (const TBytePoint Probe : {TBytePoint{127, 127}, TBytePoint{200, 50}, TBytePoint{0, 255}, TBytePoint{3, 254}}) {
        const TEckenrichterPoint Bilinear = EckenrichterBilinear(Skewed, Probe.X, Probe.Y);
        EXPECT_EQ((TPoint{Bilinear.X, Bilinear.Y}), BilinearPoint<TExtended>(CppSkewed, Probe));
        const TEckenrichterPoint FromSquare = EckenrichterBarycentric(Square, Skewed, Probe.X, Probe.Y);
        EXPECT_EQ((TPoint{FromSquare.X, FromSquare.Y}), BarycentricPoint<TExtended>(CppSquare, CppSkewed, Probe));
        const TEckenrichterPoint FromMeasured = EckenrichterBarycentric(Measured, Skewed, Probe.X, Probe.Y);
        EXPECT_EQ((TPoint{FromMeasured.X, FromMeasured.Y}), BarycentricPoint<TExtended>(CppMeasured, CppSkewed, Probe));
    }
    // The known point on the diagonal.
    const TEckenrichterPoint OnDiagonal = EckenrichterBarycentric(Square, Skewed, 127, 127);
    EXPECT_EQ(OnDiagonal.X, 129);
    EXPECT_EQ(OnDiagonal.Y, 139);
}

}  // namespace
