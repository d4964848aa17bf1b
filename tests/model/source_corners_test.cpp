#include "model/source_corners.h"

#include <gtest/gtest.h>

#include "model/eckenrichter_c.h"

namespace {

using namespace Eckenrichter;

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
        const TSourceCheck Check = CheckSourceCorners(Q.Corners, 256);
        EXPECT_EQ(Check.Fault, ECKENRICHTER_USABLE) << "corner " << Check.Corner;
    }
}

TEST(SourceCorners, FaultsAreNamedWithTheirCorner)
{
    struct Case {
        TQuadrilateral Q;
        int32_t Fault;
        int32_t Corner;
    };
    const Case Cases[] = {
        {{{{0, 0}, {256, 0}, {255, 255}, {0, 255}}}, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE, CornerRO},
        {{{{0, 0}, {255, 0}, {255, 255}, {0, -1}}}, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE, CornerLU},
        // RO on the line from LO to RU: triangle A has zero area.
        {{{{0, 0}, {128, 128}, {255, 255}, {0, 255}}}, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerRO},
        // LO on the edge from LU to RO: a triangle in disguise.
        {{{{50, 0}, {100, 0}, {255, 255}, {0, 0}}}, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerLO},
        // Two readings the same: the later one is the tap to take again,
        // whether its twin is a neighbour or across the diagonal, and the
        // last of several.
        {{{{0, 0}, {0, 0}, {255, 255}, {0, 255}}}, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerRO},
        {{{{0, 0}, {255, 0}, {0, 0}, {0, 255}}}, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerRU},
        {{{{0, 0}, {255, 0}, {255, 255}, {255, 0}}}, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerLU},
        {{{{0, 0}, {0, 0}, {255, 255}, {255, 255}}}, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerLU},
        {{{{7, 7}, {7, 7}, {7, 7}, {7, 7}}}, ECKENRICHTER_SOURCE_ON_ONE_LINE, CornerLU},
        // Equal corners outside the raw square: that fault comes first.
        {{{{0, 0}, {300, 0}, {300, 0}, {0, 255}}}, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE, CornerRO},
        // RU and LU swapped: a bow tie.
        {{{{0, 0}, {255, 0}, {0, 255}, {255, 255}}}, ECKENRICHTER_SOURCE_CROSSING, ECKENRICHTER_NO_CORNER},
        {{{{0, 0}, {0, 255}, {255, 0}, {255, 255}}}, ECKENRICHTER_SOURCE_CROSSING, ECKENRICHTER_NO_CORNER},
        // RU pushed inside the triangle of the other three.
        {{{{0, 0}, {255, 0}, {60, 60}, {0, 255}}}, ECKENRICHTER_SOURCE_NOT_CONVEX, CornerRU},
        {{{{255, 255}, {0, 255}, {200, 200}, {255, 0}}}, ECKENRICHTER_SOURCE_NOT_CONVEX, CornerRU},
        {{{{200, 200}, {255, 0}, {255, 255}, {0, 255}}}, ECKENRICHTER_SOURCE_NOT_CONVEX, CornerLO},
    };
    for (const Case& C : Cases) {
        const TSourceCheck Check = CheckSourceCorners(C.Q.Corners, 256);
        EXPECT_EQ(Check.Fault, C.Fault) << "expected at corner " << C.Corner;
        EXPECT_EQ(Check.Corner, C.Corner) << "fault " << C.Fault;
    }
}

TEST(SourceCorners, TheRawSizeBoundsTheCorners)
{
    const TPoint Wide[CornerCount] = {{0, 0}, {32767, 0}, {32767, 32767}, {0, 32767}};
    EXPECT_EQ(CheckSourceCorners(Wide, 32768).Fault, ECKENRICHTER_USABLE);
    const TSourceCheck Narrow = CheckSourceCorners(Wide, 32767);
    EXPECT_EQ(Narrow.Fault, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE);
    EXPECT_EQ(Narrow.Corner, CornerRO);
    // The largest turns: crossed edges across the whole range still count as crossed.
    const TPoint Crossed[CornerCount] = {{0, 0}, {32767, 32767}, {32767, 0}, {0, 32767}};
    EXPECT_EQ(CheckSourceCorners(Crossed, 32768).Fault, ECKENRICHTER_SOURCE_CROSSING);
}

// The C entry point checks the demo's raw square of one byte per axis.
TEST(SourceCorners, TheCEntryPointChecksTheByteSquare)
{
    const TEckenrichterPoint Measured[4] = {{12, 9}, {243, 15}, {250, 248}, {6, 239}};
    const TEckenrichterPoint Dented[4] = {{0, 0}, {255, 0}, {60, 60}, {0, 255}};
    const TEckenrichterPoint Beyond[4] = {{0, 0}, {256, 0}, {255, 255}, {0, 255}};
    const TEckenrichterPoint BowTie[4] = {{0, 0}, {255, 0}, {0, 255}, {255, 255}};

    EXPECT_EQ(EckenrichterCheckSourceCorners(Measured).Fault, ECKENRICHTER_USABLE);
    const TEckenrichterSourceCheck Check = EckenrichterCheckSourceCorners(Dented);
    EXPECT_EQ(Check.Fault, ECKENRICHTER_SOURCE_NOT_CONVEX);
    EXPECT_EQ(Check.Corner, CornerRU);
    EXPECT_EQ(EckenrichterCheckSourceCorners(Beyond).Fault, ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE);
    EXPECT_EQ(EckenrichterCheckSourceCorners(BowTie).Corner, ECKENRICHTER_NO_CORNER);
}

}  // namespace
