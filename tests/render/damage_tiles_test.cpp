/*
 * Checks how TDamageTiles keeps track of the parts of a view that drawing touches. A view is
 * divided into tiles of 8 x 8 view pixels, while boxes and shapes come in drawing pixels, Factor
 * of which make one view pixel in each direction. Mark, MarkShape and MarkAll add to the marked
 * tiles, and Runs() reports neighbouring tiles of a row in the same state as one box in view
 * pixels. Picture turns these runs into text, so that the tables can show the expected tiles as
 * they lie.
 */
#include "render/damage_tiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/pixel_box.h"

namespace {

// The marked tiles as text, one line per tile row: '#' marked, '.' not.
std::string Picture(const TDamageTiles& Tiles)
{
    std::string Text;
    // The first run starts at 0, so no line break comes before it; later breaks rely on the runs
    // coming row by row.
    int32_t Top = 0;
    for (const TDamageTiles::TRun& Run : Tiles.Runs()) {
        if (Run.Box.Top != Top) {
            Text += '\n';
            Top = Run.Box.Top;
        }
        // Rounds up, as the last tile may be cut: a run over 16..20 is 4 pixels wide and counts as
        // (4 + 8 - 1) / 8 = 1 tile.
        const int32_t Count = (Run.Box.Right - Run.Box.Left + TDamageTiles::TileSize - 1) / TDamageTiles::TileSize;
        Text.append(Count, Run.Marked ? '#' : '.');
    }
    return Text;
}

TEST(DamageTiles, BoxesMarkTheTilesTheyMeetAtTheirFactor)
{
    constexpr int64_t Min = std::numeric_limits<int32_t>::min();
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* What;
        int32_t Factor;
        int64_t X1, Y1, X2, Y2;
        const char* Expected;
    };
    // A 32 x 24 view: 4 x 3 tiles of 8 view pixels.
    const Case Cases[] = {
        {"one pixel", 1, 9, 17, 10, 18, "....\n....\n.#.."},
        {"right and bottom excluded", 1, 0, 0, 8, 8, "#...\n....\n...."},
        {"one past the edge", 1, 0, 0, 9, 9, "##..\n##..\n...."},
        {"corners in either order", 1, 24, 16, 7, 15, "....\n###.\n...."},
        {"empty", 1, 12, 12, 12, 30, "....\n....\n...."},
        {"factor 4 scales the tiles", 4, 31, 31, 33, 64, "##..\n##..\n...."},
        {"wholly left of the view", 2, -50, 0, 0, 48, "....\n....\n...."},
        {"reaching in from the left", 2, -50, 0, 1, 1, "#...\n....\n...."},
        {"beyond the right and bottom", 2, 64, 48, 1000, 1000, "....\n....\n...."},
        {"the whole 32-bit range", 4, Min, Min, Max, Max, "####\n####\n####"},
        {"inflated past the 32-bit range", 4, Min - 40, 0, Max + 40, 1, "####\n....\n...."},
    };
    for (const Case& C : Cases) {
        // At factor 4 a tile spans 32 drawing pixels, so a box over columns 31 and 32 meets tiles
        // 0 and 1.
        TDamageTiles Tiles(32, 24, C.Factor);
        Tiles.Mark(C.X1, C.Y1, C.X2, C.Y2);
        EXPECT_EQ(Picture(Tiles), C.Expected) << C.What;
    }
}

TEST(DamageTiles, ShapesReachPastTheirPointsByTheirPenAndEverywhereBeyondGdisCoordinates)
{
    // A shape with a coordinate beyond this on either side must mark every tile, even if its box
    // lies off the view.
    constexpr int64_t Limit = (int64_t{1} << 27) - 1;
    struct Case {
        const char* What;
        int64_t X1, Y1, X2, Y2;
        int32_t PenWidth;
        const char* Expected;
    };
    // A 32 x 24 view at factor 1.
    const Case Cases[] = {
        {"a 1-pixel outline inside a tile", 10, 10, 13, 13, 1, "....\n.#..\n...."},
        {"a 1-pixel outline reaching a pixel past the tile", 10, 10, 15, 15, 1, "....\n.##.\n.##."},
        {"a point on a tile's edge", 16, 16, 16, 16, 1, "....\n.##.\n.##."},
        {"a wide pen reaches its width and one more", 3, 3, 13, 13, 3, "###.\n###.\n###."},
        {"labels without a pen", 9, 9, 14, 14, 0, "....\n.#..\n...."},
        {"corners in either order", 20, 12, 10, 4, 1, ".##.\n.##.\n...."},
        {"just inside the coordinate space", -Limit, 0, 0, 1, 1, "#...\n....\n...."},
        {"beyond it, whatever the box meets", Limit + 1, 100, Limit + 2, 101, 1, "####\n####\n####"},
        {"beyond it on the negative side", 0, -Limit - 1, 1, 1, 1, "####\n####\n####"},
    };
    for (const Case& C : Cases) {
        TDamageTiles Tiles(32, 24, 1);
        // With a 1-pixel pen, points up to 13 stay in the tile 8..15, while a point at 15 reaches
        // 16 and so the next tile.
        Tiles.MarkShape(C.X1, C.Y1, C.X2, C.Y2, C.PenWidth);
        EXPECT_EQ(Picture(Tiles), C.Expected) << C.What;
    }
}

TEST(DamageTiles, RunsAlternateAndCoverAViewCutAtItsEdges)
{
    // 20 x 11 view pixels: the last column and row of tiles are partial.
    TDamageTiles Tiles(20, 11, 2);
    Tiles.Mark(0, 0, 2, 2);
    // At factor 2 this is view pixel (17, 10), in the last tile, which is cut to 4 x 3 pixels.
    Tiles.Mark(34, 20, 36, 22);
    const std::vector<TDamageTiles::TRun> Expected = {
        {{0, 0, 8, 8}, true},   {{8, 0, 20, 8}, false},   {{0, 8, 16, 11}, false},
        {{16, 8, 20, 11}, true},
    };
    const std::vector<TDamageTiles::TRun> Runs = Tiles.Runs();
    ASSERT_EQ(Runs.size(), Expected.size());
    for (size_t I = 0; I < Runs.size(); ++I) {
        EXPECT_EQ(Runs[I].Box, Expected[I].Box) << "run " << I;
        EXPECT_EQ(Runs[I].Marked, Expected[I].Marked) << "run " << I;
    }

    Tiles.MarkAll();
    EXPECT_EQ(Picture(Tiles), "###\n###");
}

TEST(DamageTiles, AnEmptyViewHasNoRuns)
{
    TDamageTiles Tiles(0, 0, 4);
    // A size of 0 is allowed, unlike a negative one, and marking such a view does nothing.
    Tiles.Mark(0, 0, 100, 100);
    Tiles.MarkAll();
    EXPECT_TRUE(Tiles.Runs().empty());
}

TEST(DamageTiles, ArgumentsOutsideThePreconditionsAreRefused)
{
    EXPECT_THROW(TDamageTiles(-1, 8, 1), std::invalid_argument);
    EXPECT_THROW(TDamageTiles(8, -8, 1), std::invalid_argument);
    EXPECT_THROW(TDamageTiles(8, 8, 0), std::invalid_argument);
    EXPECT_THROW(TDamageTiles(8, 8, std::numeric_limits<int32_t>::min()), std::invalid_argument);
    TDamageTiles Tiles(8, 8, 1);
    EXPECT_THROW(Tiles.MarkShape(0, 0, 1, 1, -1), std::invalid_argument);
}

TEST(DamageTiles, HoldTheirArithmeticAtTheEndsOfTheInt32Range)
{
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    // Tile spans of 2^31 and more drawing pixels: one tile covers the view.
    for (const int32_t Factor : {int32_t{1} << 28, Max}) {
        TDamageTiles Tiles(16, 8, Factor);
        // The first drawing pixel of the second tile. Factor is widened before the multiplication,
        // as 2^28 * 8 = 2^31 no longer fits an int32_t.
        Tiles.Mark(int64_t{Factor} * 8, 0, int64_t{Factor} * 8 + 1, 1);
        EXPECT_EQ(Picture(Tiles), ".#") << Factor;
    }

    // A pen as wide as an int32_t reaches everywhere.
    TDamageTiles Wide(32, 24, 1);
    Wide.MarkShape(100, 100, 100, 100, Max);
    EXPECT_EQ(Picture(Wide), "####\n####\n####");

    // A view as wide as an int32_t: the last tile is cut at the view's edge.
    TDamageTiles Long(Max, 1, 4);
    // The last drawing pixel of the view's last column. Max % 8 is 7, so the last tile is 7 pixels
    // wide.
    Long.Mark(int64_t{Max} * 4 - 1, 0, int64_t{Max} * 4, 1);
    // Read directly, as Picture would write a character for each of 2^28 tiles.
    const std::vector<TDamageTiles::TRun> Runs = Long.Runs();
    ASSERT_EQ(Runs.size(), 2u);
    EXPECT_EQ(Runs[0].Box, (TPixelBox{0, 0, Max - Max % 8, 1}));
    EXPECT_FALSE(Runs[0].Marked);
    EXPECT_EQ(Runs[1].Box, (TPixelBox{Max - Max % 8, 0, Max, 1}));
    EXPECT_TRUE(Runs[1].Marked);
}

} // namespace
