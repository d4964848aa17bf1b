/*
 * Walks the user through the crosses one tap at a time, each tap either taken or refused with a
 * reason. Take refuses touch faults first, then asks MisclickReason, whose test depends on how
 * many taps are taken or, in a check, on the landing function. FTaken is the state everything
 * hangs on: its size selects the current cross, and its first four entries are the corners that
 * both the corner check and the perspective map read. A refusal leaves it alone, so the same cross
 * is asked for again.
 */
#include "calibrate/taps/calibration_session.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "stacks/decimal_format.h"
#include "stacks/perspective_map.h"

namespace {

const char* const CornerNames[4] = {"LO", "RO", "RU", "LU"};

// Taken must hold at least four taps, since the first four are read without a bounds test; later
// ones are ignored.
TEckenrichterSetup CornerSetup(const std::vector<TTakenTap>& Taken, int32_t RawSize)
{
    TEckenrichterSetup Setup{ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_NEAREST, RawSize, {}, {}};
    for (size_t Corner = 0; Corner < CornerCrosses; ++Corner) {
        Setup.SourceCorners[Corner] = Taken[Corner].FRaw;
        Setup.TargetCorners[Corner] = {Taken[Corner].FCross.FX, Taken[Corner].FCross.FY};
    }
    return Setup;
}

TEckenrichterSourceCheck CheckCorners(const TEckenrichterSetup& Setup)
{
    TEckenrichterCorrection Correction;
    return EckenrichterPrepare(&Setup, &Correction);
}

// Where the perspective map through the corner taps puts Raw on the screen.
TScreenPosition ThroughCorners(const std::vector<TTakenTap>& Taken, TEckenrichterPoint Raw)
{
    TEckenrichterPoint Source[4];
    TScreenPosition Target[4];
    for (size_t Corner = 0; Corner < CornerCrosses; ++Corner) {
        Source[Corner] = Taken[Corner].FRaw;
        Target[Corner] = {static_cast<double>(Taken[Corner].FCross.FX), static_cast<double>(Taken[Corner].FCross.FY)};
    }
    const TProjectiveMap Map = PerspectiveThroughCorners(Source, Target);
    const double U = Raw.X, V = Raw.Y;
    // The homogeneous divisor: a reading on the map's horizon makes W zero, and the quotients then
    // come out infinite or NaN, which MisclickReason catches.
    const double W = Map.F[2][0] * U + Map.F[2][1] * V + Map.F[2][2];
    return {(Map.F[0][0] * U + Map.F[0][1] * V + Map.F[0][2]) / W,
            (Map.F[1][0] * U + Map.F[1][1] * V + Map.F[1][2]) / W};
}

}  // namespace

TCalibrationSession::TCalibrationSession(TScreenSize Screen, int32_t Targets, const TDeviceAxes& Axes,
                                         int32_t RawSize)
    : FCrosses(CrossesOf(Screen, Targets)), FAxes(Axes), FRawSize(RawSize), FReach(MisclickReach(Screen))
{
}

TCalibrationSession::TCalibrationSession(TScreenSize Screen, int32_t Targets, const TDeviceAxes& Axes,
                                         int32_t RawSize, TTapLanding Landing)
    : TCalibrationSession(Screen, Targets, Axes, RawSize)
{
    FLanding = std::move(Landing);
}

bool TCalibrationSession::Take(const TTap& Tap)
{
    if (Tap.FFault != TTouchFault::None) {
        Refuse(Tap, TouchFaultText(Tap.FFault));
        return false;
    }
    const std::string Reason = MisclickReason(Tap);
    // A misclick is refused unless it repeats the place of the misclick before it; that second tap
    // falls through and is taken. A touch fault above leaves FMisclick standing, so a drag in
    // between does not spoil the repeat.
    if (!Reason.empty() && !(FMisclick && AtSamePlace(*FMisclick, Tap.FDevice))) {
        Refuse(Tap, Reason);
        FMisclick = Tap.FDevice;
        return false;
    }
    // The push moves Current() on to the next cross, so the remembered misclick is cleared below;
    // otherwise a tap near it could pass as a repeat for the next cross.
    FTaken.push_back({Current(), Tap.FDevice, Tap.FRaw});
    FLastRefusal.clear();
    FMisclick.reset();
    return true;
}

TEckenrichterSourceCheck TCalibrationSession::CornerCheck() const
{
    return CheckCorners(CornerSetup(FTaken, FRawSize));
}

std::string TCalibrationSession::MisclickReason(const TTap& Tap) const
{
    if (FLanding) {
        const TEckenrichterPoint Landed = FLanding(Tap.FDevice);
        const double Distance = std::hypot(static_cast<double>(Landed.X) - Current().FX,
                                           static_cast<double>(Landed.Y) - Current().FY);
        if (Distance <= FReach)
            return "";
        return "it lands " + TwoDecimals(Distance) + " px from the cross, more than " + TwoDecimals(FReach) + " px";
    }
    if (FTaken.size() + 1 == CornerCrosses) {
        std::vector<TTakenTap> Corners = FTaken;
        // Tried on a copy, so a refused fourth corner leaves FTaken at three taps.
        Corners.push_back({Current(), Tap.FDevice, Tap.FRaw});
        const TEckenrichterSourceCheck Check = CheckCorners(CornerSetup(Corners, FRawSize));
        if (Check.Fault != ECKENRICHTER_USABLE)
            return "the four corner taps make no convex quadrilateral: " + CornerFaultText(Check);
        return "";
    }
    // With fewer than four corners there is no map to measure against, so in a calibration the
    // first three taps are taken wherever they land.
    if (FTaken.size() < CornerCrosses)
        return "";
    const TScreenPosition Placed = ThroughCorners(FTaken, Tap.FRaw);
    const double Distance = std::hypot(Placed.FX - Current().FX, Placed.FY - Current().FY);
    if (Distance <= FReach)
        return "";
    // A NaN distance fails the comparison above too, so it ends here and not in TwoDecimals.
    if (!std::isfinite(Distance))
        return "the corners' map sends it to infinity";
    return "it lands " + TwoDecimals(Distance) + " px from the cross through the corners' map, more than " +
           TwoDecimals(FReach) + " px";
}

bool TCalibrationSession::AtSamePlace(TEckenrichterPoint A, TEckenrichterPoint B) const
{
    const double DX = std::fabs(static_cast<double>(A.X) - B.X), DY = std::fabs(static_cast<double>(A.Y) - B.Y);
    // Two percent without a division: with a Range() of 4000, readings 80 apart still count as the
    // same place (80 * 50 = 4000), 81 apart do not. Both axes must agree.
    return DX * 50 <= FAxes.FX.Range() && DY * 50 <= FAxes.FY.Range();
}

void TCalibrationSession::Refuse(const TTap& Tap, const std::string& Reason)
{
    std::optional<TEckenrichterPoint> Raw;
    if (Tap.FFault != TTouchFault::NoPosition)
        Raw = Tap.FRaw;
    FRefusals.push_back({Current().FName, Raw, Reason});
    FLastRefusal = "Tap refused: " + Reason + ".";
}

std::string TouchFaultText(TTouchFault Fault)
{
    switch (Fault) {
    case TTouchFault::Drag:
        return "the finger moved over more than 2 % of the panel";
    case TTouchFault::SecondFinger:
        return "a second finger touched";
    case TTouchFault::EventsLost:
        return "the device dropped events during the touch";
    case TTouchFault::NoPosition:
        return "the touch gave no position";
    case TTouchFault::None:
        break;
    }
    return "";
}

std::string CornerFaultText(const TEckenrichterSourceCheck& Check)
{
    // An index outside 0..3 gets a general word instead of reading past CornerNames.
    const std::string Corner =
        Check.Corner >= 0 && Check.Corner < 4 ? std::string(CornerNames[Check.Corner]) : std::string("a corner");
    switch (Check.Fault) {
    case ECKENRICHTER_SOURCE_ON_ONE_LINE:
        return Corner + " and its two neighbours lie on one line";
    case ECKENRICHTER_SOURCE_CROSSING:
        return "it crosses itself";
    case ECKENRICHTER_SOURCE_NOT_CONVEX:
        return "it bends inward at " + Corner;
    case ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE:
        return Corner + " lies outside the raw readings";
    default:
        return "the correction refuses them";
    }
}
