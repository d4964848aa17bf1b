// The calibration state of one session: the probe point in the 256 x 256
// source square, the square's corners, the four target corners the user
// drags, the last corrected point, the grab flags and the display's
// supersampling factor, with the rules by which input changes them.
#pragma once

#include <array>
#include <cstdint>

#include "model/demo_calibration.h"
// The point types and the corner order, shared with the mapping.
#include "model/portable_mapping.h"

using Eckenrichter::CornerCount;
using Eckenrichter::CornerLO;
using Eckenrichter::CornerLU;
using Eckenrichter::CornerRO;
using Eckenrichter::CornerRU;
using Eckenrichter::TBytePoint;
using Eckenrichter::TCorner;
using Eckenrichter::TPoint;
using Eckenrichter::operator==;

using TCorners = std::array<TPoint, CornerCount>;

// Starts zero-filled; InitCalibration gives it the values of a new session.
struct TCalibration {
    TBytePoint FSourcePoint{};
    TCorners FSourceCorners{};
    TCorners FTargetCorners{};
    TPoint FCorrectedPoint{};
    std::array<bool, CornerCount> FCornerGrabbed{};
    uint8_t FSampleFactor = 0;
};

constexpr TBytePoint InitialSourcePoint{127, 127};
constexpr int32_t SourceLast = ECKENRICHTER_DEMO_RAW_SIZE - 1;
constexpr TCorners SourceSquareCorners{{{0, 0}, {SourceLast, 0}, {SourceLast, SourceLast}, {0, SourceLast}}};
constexpr TCorners InitialTargetCorners{ECKENRICHTER_DEMO_TARGET_CORNERS};
constexpr TPoint InitialCorrectedPoint{127, 127};
// Matches the display list's stored selection, "4x Antialiasing".
constexpr uint8_t InitialSampleFactor = 2;
// How far a press may lie from a target corner on each axis to grab it, less
// one: the strict comparisons make the square 9 x 9 pixels.
constexpr int32_t CornerGrabRadius = 5;

// Sets the sample factor, then the probe point, both corner sets and the
// corrected point. The grab flags are left as they are.
void InitCalibration(TCalibration& State);

// Back to the initial probe point, target corners and corrected point; the
// source corners, grab flags and sample factor stay.
void ResetCalibration(TCalibration& State);

// Each axis follows only while it lies within 0..255.
void MovePointTo(TCalibration& State, int32_t X, int32_t Y);

// True inside the 9 x 9 pixel square centred on P.
bool HitTestCorner(TPoint P, int32_t X, int32_t Y);

// Clears every grab flag, then grabs the first target corner, in corner
// order, whose square holds (X, Y).
void GrabCorner(TCalibration& State, int32_t X, int32_t Y);

// Every grabbed target corner goes to (X, Y), unclamped.
void DragCornersTo(TCalibration& State, int32_t X, int32_t Y);

// Display list index 0, 1, 2 gives factor 1, 2, 4; any other index is ignored.
void SetSampleFactorFromIndex(TCalibration& State, int32_t Index);
