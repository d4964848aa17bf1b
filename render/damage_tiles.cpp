#include "render/damage_tiles.h"

#include <algorithm>
#include <initializer_list>

namespace {

int64_t FloorDivide(int64_t Value, int64_t Divisor)
{
    const int64_t Quotient = Value / Divisor;
    return Quotient * Divisor > Value ? Quotient - 1 : Quotient;
}

int32_t TilesFor(int32_t Pixels)
{
    return (Pixels + TDamageTiles::TileSize - 1) / TDamageTiles::TileSize;
}

} // namespace

TDamageTiles::TDamageTiles(int32_t Width, int32_t Height, int32_t Factor)
    : FWidth(Width), FHeight(Height), FTileSpan(Factor * TileSize), FColumns(TilesFor(Width)),
      FRows(TilesFor(Height)), FMarked(static_cast<size_t>(FColumns) * FRows, 0)
{
}

int32_t TDamageTiles::TileAt(int64_t Value, int32_t Count) const
{
    return static_cast<int32_t>(std::clamp<int64_t>(FloorDivide(Value, FTileSpan), 0, Count));
}

int32_t TDamageTiles::TileAfter(int64_t Value, int32_t Count) const
{
    return static_cast<int32_t>(std::clamp<int64_t>(FloorDivide(Value - 1, FTileSpan) + 1, 0, Count));
}

void TDamageTiles::Mark(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2)
{
    if (X1 == X2 || Y1 == Y2)
        return;
    const int32_t Left = TileAt(std::min(X1, X2), FColumns);
    const int32_t Right = TileAfter(std::max(X1, X2), FColumns);
    const int32_t Top = TileAt(std::min(Y1, Y2), FRows);
    const int32_t Bottom = TileAfter(std::max(Y1, Y2), FRows);
    for (int32_t Row = Top; Row < Bottom; ++Row)
        std::fill_n(FMarked.begin() + Row * FColumns + Left, std::max(Right - Left, 0), uint8_t{1});
}

void TDamageTiles::MarkShape(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int32_t PenWidth)
{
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
    const int64_t Reach = PenWidth + 1;
    Mark(std::min(X1, X2) - Reach, std::min(Y1, Y2) - Reach, std::max(X1, X2) + Reach, std::max(Y1, Y2) + Reach);
}

void TDamageTiles::MarkAll()
{
    std::fill(FMarked.begin(), FMarked.end(), uint8_t{1});
}

std::vector<TDamageTiles::TRun> TDamageTiles::Runs() const
{
    std::vector<TRun> Runs;
    for (int32_t Row = 0; Row < FRows; ++Row) {
        const auto Tiles = FMarked.begin() + Row * FColumns;
        const int32_t Top = Row * TileSize;
        const int32_t Bottom = std::min(Top + TileSize, FHeight);
        for (int32_t First = 0; First < FColumns;) {
            const bool Marked = Tiles[First] != 0;
            int32_t End = First + 1;
            while (End < FColumns && (Tiles[End] != 0) == Marked)
                ++End;
            Runs.push_back({{First * TileSize, Top, std::min(End * TileSize, FWidth), Bottom}, Marked});
            First = End;
        }
    }
    return Runs;
}
