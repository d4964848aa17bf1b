/*
 * Keeps one byte per square tile of a view, row by row, and turns marked shapes into boxes to
 * draw. Marks come in as drawing coordinates and are divided by the tile span, while the runs come
 * out in view pixels, so the drawing factor matters only on the way in. Marks are added and never
 * cleared, so their order is irrelevant, but the runs are a snapshot and must be taken after the
 * last mark.
 */
#include "render/damage_tiles.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace {

// Division in C++ truncates towards zero, so a negative Value with a remainder is corrected
// downwards: -1 by 16 gives 0, then -1. Divisor must be positive.
int64_t FloorDivide(int64_t Value, int64_t Divisor)
{
    const int64_t Quotient = Value / Divisor;
    return Quotient * Divisor > Value ? Quotient - 1 : Quotient;
}

int32_t TilesFor(int32_t Pixels)
{
    // Rounds up so a partial last tile counts: 17 pixels give 3 tiles. The sum is 64-bit because
    // adding 7 to the largest int32_t would overflow.
    return static_cast<int32_t>((int64_t{Pixels} + TDamageTiles::TileSize - 1) / TDamageTiles::TileSize);
}

int32_t CheckedSize(int32_t Pixels)
{
    if (Pixels < 0)
        throw std::invalid_argument("a view's width and height are at least 0");
    return Pixels;
}

int64_t CheckedTileSpan(int32_t Factor)
{
    if (Factor < 1)
        throw std::invalid_argument("a view's drawing factor is at least 1");
    return int64_t{Factor} * TDamageTiles::TileSize;
}

} // namespace

// Members initialise in declaration order, so the size checks throw before FMarked is sized from
// the tile counts.
TDamageTiles::TDamageTiles(int32_t Width, int32_t Height, int32_t Factor)
    : FWidth(CheckedSize(Width)), FHeight(CheckedSize(Height)), FTileSpan(CheckedTileSpan(Factor)),
      FColumns(TilesFor(Width)), FRows(TilesFor(Height)), FMarked(static_cast<size_t>(FColumns) * FRows, 0)
{
}

int32_t TDamageTiles::TileAt(int64_t Value, int32_t Count) const
{
    return static_cast<int32_t>(std::clamp<int64_t>(FloorDivide(Value, FTileSpan), 0, Count));
}

int32_t TDamageTiles::TileAfter(int64_t Value, int32_t Count) const
{
    // Value - 1 is the last coordinate included: with a span of 16, an edge at 16 gives 1 and one
    // at 17 gives 2.
    return static_cast<int32_t>(std::clamp<int64_t>(FloorDivide(Value - 1, FTileSpan) + 1, 0, Count));
}

void TDamageTiles::Mark(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2)
{
    // Without this, an empty box inside a tile would still mark it.
    if (X1 == X2 || Y1 == Y2)
        return;
    const int32_t Left = TileAt(std::min(X1, X2), FColumns);
    const int32_t Right = TileAfter(std::max(X1, X2), FColumns);
    const int32_t Top = TileAt(std::min(Y1, Y2), FRows);
    const int32_t Bottom = TileAfter(std::max(Y1, Y2), FRows);
    for (int32_t Row = Top; Row < Bottom; ++Row)
        std::fill_n(FMarked.begin() + static_cast<ptrdiff_t>(Row) * FColumns + Left, std::max(Right - Left, 0),
                    uint8_t{1});
}

void TDamageTiles::MarkShape(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int32_t PenWidth)
{
    if (PenWidth < 0)
        throw std::invalid_argument("a pen's width is at least 0");
    // Beyond GDI's coordinate space, what Wine draws is not bounded by the
    // shape's points: a polygon reaching 2^30 away filled pixels far from
    // all of its points.
    constexpr int64_t GdiCoordinateLimit = (int64_t{1} << 27) - 1;
    for (const int64_t Coordinate : {X1, Y1, X2, Y2}) {
        if (Coordinate < -GdiCoordinateLimit || Coordinate > GdiCoordinateLimit) {
            MarkAll();
            return;
        }
    }
    // Wide pens are centred on the outline, and lines' round ends and joins
    // reach half the width past their points; one pixel more covers a
    // line's last pixel.
    const int64_t Reach = int64_t{PenWidth} + 1;
    Mark(std::min(X1, X2) - Reach, std::min(Y1, Y2) - Reach, std::max(X1, X2) + Reach, std::max(Y1, Y2) + Reach);
}

void TDamageTiles::MarkAll()
{
    std::fill(FMarked.begin(), FMarked.end(), uint8_t{1});
}

std::vector<TDamageTiles::TRun> TDamageTiles::Runs() const
{
    std::vector<TRun> Runs;
    // A tile's far edge can lie past the largest int32_t; the view's edge
    // does not.
    const auto Edge = [](int32_t Tile, int32_t ViewEdge) {
        return static_cast<int32_t>(std::min<int64_t>(int64_t{Tile} * TileSize, ViewEdge));
    };
    for (int32_t Row = 0; Row < FRows; ++Row) {
        const auto Tiles = FMarked.begin() + static_cast<ptrdiff_t>(Row) * FColumns;
        const int32_t Top = Row * TileSize;
        const int32_t Bottom = Edge(Row + 1, FHeight);
        // For a view 20 wide with only the middle tile marked, the runs are 0..8, 8..16 and
        // 16..20.
        for (int32_t First = 0; First < FColumns;) {
            const bool Marked = Tiles[First] != 0;
            int32_t End = First + 1;
            while (End < FColumns && (Tiles[End] != 0) == Marked)
                ++End;
            Runs.push_back({{First * TileSize, Top, Edge(End, FWidth), Bottom}, Marked});
            First = End;
        }
    }
    return Runs;
}
