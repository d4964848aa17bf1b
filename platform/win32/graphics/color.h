// Colours as the component layer names them. A TColor is either a fixed RGB
// value, laid out as GDI's COLORREF (0x00BBGGRR), or a system colour: the
// index of a Windows display element with the top bit set, whose RGB value
// is read from the system each time the colour is used.
#pragma once

#include <windows.h>

#include <cstdint>

enum TColor : uint32_t {
    clBlack = 0x000000,
    clRed = 0x0000FF,
    clYellow = 0x00FFFF,
    clWhite = 0xFFFFFF,

    // The inactive title bar, the face of buttons and dialogs, and the text
    // in windows.
    clInactiveCaption = 0x80000000 | COLOR_INACTIVECAPTION,
    clBtnFace = 0x80000000 | COLOR_BTNFACE,
    clWindowText = 0x80000000 | COLOR_WINDOWTEXT,
};

// A colour's RGB value now: system colours as the system shows them at the
// moment of the call.
COLORREF ColorToRGB(TColor Color);
