// The window's pixel of a touch that SDL hands over normalised to the
// window, in float: SDL's x11 driver divides XInput2's event position, a
// multiple of 1/65536 (FP16.16), by the width less one, its wayland driver
// wl_fixed's, a multiple of 1/256, by the width. The pixel is the one the
// display server placed the touch in, found again among the positions that
// SDL's division takes to the same float; only where those straddle a
// pixel's edge (at most one position in tens of thousands) is it the one of
// the nearer.
#pragma once

#include <cstdint>

enum class TTouchNormalising { X11, Wayland };

// Normalised is SDL's x (or y) of a touch in a window of Side pixels.
int32_t TouchPixel(float Normalised, int32_t Side, TTouchNormalising Normalising);
