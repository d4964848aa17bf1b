// The golden cases checked: each case's operation done by TExtended, its
// results compared with the x87's, bit for bit. Without a C++ library, for
// hosted systems and microcontrollers alike; the caller says where the
// report goes.
#pragma once

#include <stdint.h>

#include "tests/golden/golden_case.h"

namespace Eckenrichter {

// Writes all Length bytes of one piece of the report.
using TGoldenWrite = void (*)(void* Context, const char* Text, uint32_t Length);

// Checks every case. Writes each of the first differing cases as two lines,
// the table's and TExtended's; then a line per operation with its number of
// cases and of differences, and a last line with the totals. Returns the
// number of cases that differ.
uint32_t CheckGoldenCases(const TGoldenCase* Cases, uint32_t Count, TGoldenWrite Write, void* Context);

}  // namespace Eckenrichter
