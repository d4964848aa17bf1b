// The calibration's course: which cross is asked for, which taps are taken
// for it, and which are refused and why. A tap the user misplaced is
// refused and the cross asked for again; the same tap repeated is taken,
// since there the panel, not the finger, is off. A check of a calibration
// in place runs the same course over the taps as the stack lands them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calibrate/taps/crosses.h"
#include "calibrate/taps/tap_reader.h"
#include "model/eckenrichter_c.h"
#include "stacks/device_axes.h"

// A touch as the session takes it: the reader's verdict and its tap, in the
// device's readings and as the correction's raw reading.
struct TTap {
    TTouchFault FFault;
    TEckenrichterPoint FDevice;
    TEckenrichterPoint FRaw;
};

struct TTakenTap {
    TCross FCross;
    TEckenrichterPoint FDevice;
    TEckenrichterPoint FRaw;
};

struct TRefusal {
    std::string FCross;
    // None for a touch that gave no position.
    std::optional<TEckenrichterPoint> FRaw;
    std::string FReason;
};

// Where a check's stack puts a tap, from its reading in the device's axes.
using TTapLanding = std::function<TEckenrichterPoint(TEckenrichterPoint Device)>;

class TCalibrationSession {
public:
    // Raw readings run 0..RawSize-1 on each axis; Axes are the device's,
    // whose drag limit (2 % of each axis) says what "the same place" is.
    TCalibrationSession(TScreenSize Screen, int32_t Targets, const TDeviceAxes& Axes, int32_t RawSize);
    // A check: every tap lands where Landing puts it, and one that lands
    // farther from its cross than a calibration's measuring tap may is a
    // misclick; there are no corners to check.
    TCalibrationSession(TScreenSize Screen, int32_t Targets, const TDeviceAxes& Axes, int32_t RawSize,
                        TTapLanding Landing);

    bool Checks() const { return static_cast<bool>(FLanding); }
    // Where a check's stack puts Tap, a tap of this session's; only where
    // it Checks.
    TEckenrichterPoint Landed(const TTakenTap& Tap) const { return FLanding(Tap.FDevice); }

    bool Done() const { return FTaken.size() == FCrosses.size(); }
    // The cross asked for; only before Done.
    const TCross& Current() const { return FCrosses[FTaken.size()]; }
    // Crosses still to tap, the current one included.
    int32_t Left() const { return static_cast<int32_t>(FCrosses.size() - FTaken.size()); }

    // Takes Tap for the current cross or refuses it; true if taken.
    bool Take(const TTap& Tap);

    const std::vector<TTakenTap>& Taken() const { return FTaken; }
    const std::vector<TRefusal>& Refusals() const { return FRefusals; }
    // Why the last tap was refused, as the user reads it; empty after one
    // was taken.
    const std::string& LastRefusal() const { return FLastRefusal; }

    // The correction's check of the four corner taps, once they are taken,
    // in a calibration: a fourth tap repeated at the same place is taken
    // even where it leaves them unusable.
    TEckenrichterSourceCheck CornerCheck() const;

private:
    // Why Tap is a misclick for the current cross; empty if it is none.
    std::string MisclickReason(const TTap& Tap) const;
    bool AtSamePlace(TEckenrichterPoint A, TEckenrichterPoint B) const;
    void Refuse(const TTap& Tap, const std::string& Reason);

    std::vector<TCross> FCrosses;
    TDeviceAxes FAxes;
    int32_t FRawSize;
    double FReach;
    TTapLanding FLanding;
    std::vector<TTakenTap> FTaken;
    std::vector<TRefusal> FRefusals;
    std::string FLastRefusal;
    // The current cross's last tap refused as a misclick, in device readings.
    std::optional<TEckenrichterPoint> FMisclick;
};

// The reason a touch fault gives, as the user reads it.
std::string TouchFaultText(TTouchFault Fault);

// The reason EckenrichterPrepare's check of corner taps gives, naming the
// corner.
std::string CornerFaultText(const TEckenrichterSourceCheck& Check);
