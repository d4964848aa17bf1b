// The correction as C source that firmware compiles in: the corrected point
// of every raw point, indexed by the raw point.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "model/portable_mapping.h"

using Eckenrichter::TPoint;

// The whole table: RawSquareSide * RawSquareSide points, u in the outer loop.
constexpr int RawSquareSide = 256;

// Writes "EckenrichterTable[u][v] = {x, y}" as a C file that opens with a
// comment naming Command, the command that made it. Its elements are
// int16_t where every value fits, int32_t otherwise.
void WriteCTable(std::string_view Command, std::span<const TPoint> Corrected, std::ostream& Output);
