// The screen the program's windows appear on: its size in pixels and its
// resolution, to which forms scale their stored layouts while loading.
#pragma once

class TScreen {
public:
    // The primary monitor's size in pixels, as the system reports it now.
    int Width() const;
    int Height() const;

    // Read from the system at first use; settable, as for loading a layout
    // as if on another screen.
    int PixelsPerInch() const;
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

private:
    mutable int FPixelsPerInch = 0;
};

extern TScreen* const Screen;
