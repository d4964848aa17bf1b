// The calibrator's full-screen window, with SDL2 alone, so that one program
// serves X11, Wayland and the bare console (KMS/DRM).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "calibrate/cross_display.h"

// A window covering monitor Display (0 the first, in SDL's order), the mouse
// cursor hidden over it. Null, with one line in Error, when SDL finds no
// display to open or no monitor Display. Without a font it still draws the
// crosses and the marks, and says once on standard error that the words are
// missing. Under X11 and Wayland it takes the touches and left clicks it
// receives, each in its pixel (touch_pixels.h).
std::unique_ptr<TCrossDisplay> OpenCrossWindow(int32_t Display, std::string& Error);
