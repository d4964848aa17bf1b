// The supersampling filters of the views: the oversampled bitmap reduced
// into the display bitmap, whose size bounds the loops.
#pragma once

#include "platform/win32/graphics/bitmap.h"
#include "render/pixel_box.h"

// The top-left (2 x display width) x (2 x display height) of Oversampled,
// by 2 x 2 block means.
void Antialiasing4x(TBitmap& Oversampled, TBitmap& Display);

// The top-left (4 x display width) x (4 x display height), by 4 x 4 block
// means.
void Antialiasing16x(TBitmap& Oversampled, TBitmap& Display);

// The same, for the display pixels of Box alone.
void Antialiasing4x(TBitmap& Oversampled, TBitmap& Display, const TPixelBox& Box);
void Antialiasing16x(TBitmap& Oversampled, TBitmap& Display, const TPixelBox& Box);
