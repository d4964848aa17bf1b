/*
 * Applies user input to a TCalibration that the caller owns; nothing is kept here between calls. A
 * drag takes two steps: GrabCorner marks the corner under a press, then DragCornersTo moves what
 * is marked. The mark lasts until the next GrabCorner, and a press that hits no corner leaves
 * later drags without effect.
 */
#include "model/calibration.h"

void InitCalibration(TCalibration& State)
{
    State.FSampleFactor = InitialSampleFactor;
    State.FSourcePoint = InitialSourcePoint;
    State.FSourceCorners = SourceSquareCorners;
    State.FTargetCorners = InitialTargetCorners;
    State.FCorrectedPoint = InitialCorrectedPoint;
}

void ResetCalibration(TCalibration& State)
{
    State.FSourcePoint = InitialSourcePoint;
    State.FTargetCorners = InitialTargetCorners;
    State.FCorrectedPoint = InitialCorrectedPoint;
}

void MovePointTo(TCalibration& State, int32_t X, int32_t Y)
{
    // A value out of range is dropped, not clamped, so the cast cannot wrap: (300, 40) sets Y to
    // 40 and keeps X.
    if (X >= 0 && X <= 255)
        State.FSourcePoint.X = static_cast<uint8_t>(X);
    if (Y >= 0 && Y <= 255)
        State.FSourcePoint.Y = static_cast<uint8_t>(Y);
}

bool HitTestCorner(TPoint P, int32_t X, int32_t Y)
{
    // In 64 bits, so that corners dragged to the ends of the 32-bit range
    // keep their square instead of overflowing.
    const int64_t DX = int64_t{X} - P.X;
    const int64_t DY = int64_t{Y} - P.Y;
    // With P.X = 64, X hits from 60 to 68.
    return -CornerGrabRadius < DX && DX < CornerGrabRadius &&
           -CornerGrabRadius < DY && DY < CornerGrabRadius;
}

void GrabCorner(TCalibration& State, int32_t X, int32_t Y)
{
    State.FCornerGrabbed.fill(false);
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        if (HitTestCorner(State.FTargetCorners[Corner], X, Y)) {
            State.FCornerGrabbed[Corner] = true;
            // Stopping at the first hit keeps two overlapping corners from being dragged together.
            return;
        }
    }
}

void DragCornersTo(TCalibration& State, int32_t X, int32_t Y)
{
    for (int Corner = 0; Corner < CornerCount; ++Corner) {
        if (State.FCornerGrabbed[Corner])
            State.FTargetCorners[Corner] = {X, Y};
    }
}

void SetSampleFactorFromIndex(TCalibration& State, int32_t Index)
{
    switch (Index) {
    case 0: State.FSampleFactor = 1; break;
    case 1: State.FSampleFactor = 2; break;
    case 2: State.FSampleFactor = 4; break;
    default: break;
    }
}
