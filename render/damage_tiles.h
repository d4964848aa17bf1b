// The parts of a view that one tick's shapes reach.
//
// A view is drawn at Factor drawing pixels per view pixel and reduced to
// view pixels by block means. Where no shape reaches, the drawing holds the
// background fill alone, and its block means are the background colour
// exactly: the cycle can skip drawing and reducing there and write that
// colour straight into the view's image. The view is cut into square tiles;
// a shape marks every tile that a box around all the pixels it can set
// meets.
#pragma once

#include <cstdint>
#include <vector>

#include "render/pixel_box.h"

class TDamageTiles {
public:
    // In view pixels. Small enough to follow a disc or a label closely, large
    // enough that a tick gives the clip region some tens of boxes.
    static constexpr int32_t TileSize = 8;

    // A view of Width x Height view pixels at Factor drawing pixels per view
    // pixel. Throws std::invalid_argument unless Width and Height are at
    // least 0 and Factor at least 1; every such value works, up to the
    // largest int32_t, as far as memory holds a byte per tile. No tile is
    // marked.
    TDamageTiles(int32_t Width, int32_t Height, int32_t Factor);

    // The tiles that meet the box X1..X2, Y1..Y2 in drawing coordinates
    // (corners in either order, right and bottom excluded).
    void Mark(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2);
    void MarkAll();

    // A shape that GDI draws with its corners, or its points, within
    // X1..X2, Y1..Y2 (corners in either order, the far ones included) and
    // outlined by a pen of PenWidth pixels (0 for none; std::invalid_argument
    // below that). A shape with a coordinate beyond GDI's 27-bit coordinate
    // space marks every tile.
    void MarkShape(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int32_t PenWidth);

    struct TRun {
        TPixelBox Box; // in view pixels, cut at the view's edges
        bool Marked;
    };

    // The view as runs of neighbouring tiles in one row that are all marked
    // or all unmarked: row by row from the top, left to right, so that the
    // runs of a row alternate and together cover it.
    std::vector<TRun> Runs() const;

private:
    // The tile that holds drawing coordinate Value, and the first tile past
    // an excluded right or bottom edge Value; both clamped to 0..Count.
    int32_t TileAt(int64_t Value, int32_t Count) const;
    int32_t TileAfter(int64_t Value, int32_t Count) const;

    int32_t FWidth;
    int32_t FHeight;
    int64_t FTileSpan; // drawing pixels per tile side
    int32_t FColumns;
    int32_t FRows;
    std::vector<uint8_t> FMarked; // row by row
};
