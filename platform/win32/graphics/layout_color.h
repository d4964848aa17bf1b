// Colours as a stored layout writes them: a named colour (clBtnFace) or an
// RGB value as an integer (0x00BBGGRR).
#pragma once

#include "platform/win32/graphics/color.h"
#include "platform/core/layout_binding.h"

// Throws ELayoutError for an unknown name or a value out of range.
TColor LayoutColor(const TLayoutValue& Value);
