// The program's main cycle, run on every tick of the refresh timer: draws
// the left view ("Original") into the oversampled bitmap and presents it,
// maps the probe point with the method the list shows, then draws the right
// view ("Korrigiert") through the same bitmaps and presents it.
#pragma once

#include <cstdint>
#include <functional>

#include "model/calibration.h"
#include "platform/win32/graphics/bitmap.h"
#include "platform/win32/graphics/canvas.h"

// The method list's item index. A tick reads it twice: for the mapping, and
// again for the diagonal of the barycentric method.
using TMethodIndexReader = std::function<int32_t()>;

// How much of each view a tick draws and reduces at factors 2 and 4: only
// the tiles its shapes reach, filling the rest of the view with the
// background colour directly (what the program does), or every pixel (the
// plain way, which gives the same image more slowly).
enum class TViewRedraw { ReachedTiles, WholeView };

// One tick. Oversampled is 4 x the views' size and Display the views' size
// (1024 x 1024 and 256 x 256); with the factor f of Calibration the drawing
// uses Oversampled's top-left f / 4 of each side, and view pixels are scaled
// by f. Each view receives a plain copy (BitBlt, SRCCOPY) of the finished
// image at (0, 0) in the source bitmap's full size: Oversampled for f = 1,
// where the view's clipping shows its top-left corner, otherwise Display
// after the reduction. The only state written is FCorrectedPoint, the two
// bitmaps and Oversampled's canvas settings.
void RefreshViews(TBitmap& Oversampled, TBitmap& Display, TCalibration& Calibration,
                  const TMethodIndexReader& MethodIndex, TCanvas& SourceView, TCanvas& CorrectedView,
                  TViewRedraw Redraw = TViewRedraw::ReachedTiles);
