// What each Linux input stack computes from its setting, written after the
// stacks' own sources and apart from stacks/stack_outputs.cpp, which the
// tests check against it. Names follow the sources' functions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// struct input_absinfo's range of one axis.
struct TAbsinfo {
    int32_t Minimum;
    int32_t Maximum;
};

struct TScreenPoint {
    double X;
    double Y;
};

// libinput: src/evdev.c evdev_device_calibrate with src/util-matrix.h, the
// touch as src/evdev-fallback.c passes it through matrix_mult_vec, and
// libinput_event_touch_get_x_transformed (evdev_device_transform_x).
class TLibinputSource {
public:
    // Calibration as parse_calibration_property reads it: strtod, then
    // float.
    TLibinputSource(const std::array<float, 6>& Calibration, TAbsinfo X, TAbsinfo Y);
    // The position on a screen of Width x Height, before the compositor
    // takes the pixel it falls in.
    TScreenPoint Transformed(int X, int Y, uint32_t Width, uint32_t Height) const;

private:
    struct TMatrix {
        float Val[3][3];
    };
    static TMatrix InitIdentity();
    static TMatrix InitScale(float SX, float SY);
    static TMatrix InitTranslate(float X, float Y);
    static TMatrix FromFarray6(const std::array<float, 6>& Values);
    static TMatrix Mult(const TMatrix& M1, const TMatrix& M2);
    static bool IsIdentity(const TMatrix& M);
    static double ScaleAxis(TAbsinfo Absinfo, double Value, double ToRange);

    TMatrix FCalibration;
    bool FApplyCalibration;
    TAbsinfo FX;
    TAbsinfo FY;
};

// screenInfo's desktop, the bounding box of the protocol screens
// (dix/inpututils.c update_desktop_dimensions), and the origin of the
// screen the touch lands on (ScreenRec x, y). Under RandR there is one
// protocol screen, the root window over all monitors: origin 0 for both.
struct TScreenInfo {
    int X;
    int Y;
    int Width;
    int Height;
    int ScreenX;
    int ScreenY;
};

// The X server (dix/devices.c DeviceSetTransform, dix/getevents.c
// GetTouchEvents with transformAbsolute, clipAbsolute, scale_to_desktop and
// rescaleValuatorAxis, pixman's pixman-matrix.c) under the libinput X
// driver (xf86libinput.c: touch axes 0..TOUCH_AXIS_MAX = 0xffff, each touch
// libinput_event_touch_get_x_transformed(event, TOUCH_AXIS_MAX)).
class TXServerSource {
public:
    // The property as xinput sets it: strtod, stored as float.
    TXServerSource(const std::array<float, 9>& Property, TAbsinfo X, TAbsinfo Y);
    // The root position on a desktop that is one screen of Width x Height,
    // whose pixel the server truncates it to (event_set_root_coordinates).
    TScreenPoint RootPosition(int X, int Y, int Width, int Height) const;
    // The root position on the desktop Info.
    TScreenPoint RootPosition(int X, int Y, const TScreenInfo& Info) const;

private:
    struct TPixmanTransform {
        double M[3][3];
    };
    static TPixmanTransform Multiply(const TPixmanTransform& L, const TPixmanTransform& R);

    TPixmanTransform FScaleAndTransform;
    TAbsinfo FX;
    TAbsinfo FY;
};

// tslib: plugins/linear.c linear_read on a framebuffer of ResX x ResY.
struct TTslibPixel {
    int X;
    int Y;
};
TTslibPixel TslibLinearRead(const std::array<int, 9>& Pointercal, int X, int Y, int ResX, int ResY);

// The numbers of a setting's text, read as the stack reads them
// (stacks/setting_reading.h); zeros where the stack refuses them.
std::array<float, 6> LibinputCalibrationOfRule(const std::string& Rule);
std::array<float, 9> XPropertyOfCommand(const std::string& Command);
// An xorg.conf.d section's Option "TransformationMatrix", as
// hw/xfree86/common/xf86Xinput.c ApplyTransformationMatrix reads it into
// the same property: sscanf's %f, into float, with the C library's own
// sscanf beside stacks/setting_reading.h's reading.
std::array<float, 9> XPropertyOfSection(const std::string& Section);
std::array<int, 9> PointercalOfLine(const std::string& Line);
