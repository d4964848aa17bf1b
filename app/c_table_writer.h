// The correction as C source that firmware compiles in: the corrected point
// of every raw point, indexed by the raw point.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "model/eckenrichter_c.h"

// Writes "EckenrichterTable[u][v] = {x, y}" for the whole raw square,
// RawSize * RawSize points with u in the outer loop, as a C file that opens
// with a comment naming Command, the command that made it. Its elements are
// int16_t where every value fits, int32_t otherwise.
void WriteCTable(std::string_view Command, int32_t RawSize, std::span<const TEckenrichterPoint> Corrected,
                 std::ostream& Output);
