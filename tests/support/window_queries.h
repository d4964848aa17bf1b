// What the tests of forms read back from their real windows: the position a
// mouse message carries, a client area's size, a child window's place, and
// whether a window stands at the centre of the screen.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "platform/core/layout/layout_scaling.h"

// The lParam of a mouse message at (X, Y); negative coordinates as the
// system packs them.
inline LPARAM At(int X, int Y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(X)), static_cast<WORD>(static_cast<short>(Y)));
}

// Width and height of a window's client area.
inline std::pair<int, int> ClientSize(HWND Window)
{
    RECT Client;
    GetClientRect(Window, &Client);
    return {Client.right, Client.bottom};
}

// A window's place in its parent's client area.
inline TBounds ChildBounds(HWND Child)
{
    RECT Rect;
    GetWindowRect(Child, &Rect);
    MapWindowPoints(nullptr, GetParent(Child), reinterpret_cast<POINT*>(&Rect), 2);
    return {Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top};
}

// Whether the window's outer rectangle lies where the screen's centre puts
// a window of its size.
inline testing::AssertionResult IsCentredOnScreen(HWND Window)
{
    RECT Outer;
    GetWindowRect(Window, &Outer);
    const LONG Left = (GetSystemMetrics(SM_CXSCREEN) - (Outer.right - Outer.left)) / 2;
    const LONG Top = (GetSystemMetrics(SM_CYSCREEN) - (Outer.bottom - Outer.top)) / 2;
    if (Outer.left == Left && Outer.top == Top)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << Outer.left << ", " << Outer.top << "), centred it would be at ("
                                       << Left << ", " << Top << ")";
}
