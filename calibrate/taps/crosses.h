// The crosses the user taps, in the order they are asked for: the four
// corners, whose taps are the source corners, then the crosses that only
// measure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stacks/device_axes.h"

struct TCross {
    std::string FName;
    int32_t FX;
    int32_t FY;
};

// The corners LO, RO, RU, LU, then centre, top, right, bottom, left, at x =
// W/8, W/2 or 7W/8 and y = H/8, H/2 or 7H/8 in integer division. Count is 5
// (the corners and the centre) or 9.
std::vector<TCross> CrossesOf(TScreenSize Screen, int32_t Count);

// How many of the crosses are corners.
constexpr size_t CornerCrosses = 4;

// A quarter of the shorter distance between neighbouring crosses: how far
// a measuring tap may land from its cross through the corners' map.
double MisclickReach(TScreenSize Screen);
