// One golden case of the number type as the build compiles it from the
// table (extended_cases.txt, by cases_source.cmake): an operation, its
// operands and the x87's results, in the table's order. Portable and without
// a C++ library, so that microcontrollers carry the cases in flash.
#pragma once

#include <stdint.h>

namespace Eckenrichter {

// The table's operations, by their names there.
enum class TGoldenOperation : uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    AtLeast,
    FromInt32,
    FromInt64,
    FromUInt64,
    FromSingle,
    ToSingle,
    Truncate,
    Round,
};
constexpr int GoldenOperationCount = 12;

// Up to three fields, each an 80-bit value (sign and exponent, significand)
// or an integer's or a float's bits (in Values, its SignExponent 0). The
// arrays of each kind side by side make a case 32 bytes on every CPU.
struct TGoldenCase {
    uint16_t SignExponents[3];
    TGoldenOperation Operation;
    uint64_t Values[3];
};

// The whole table, compiled in.
extern const TGoldenCase ExtendedGoldenCases[];
extern const uint32_t ExtendedGoldenCaseCount;

}  // namespace Eckenrichter
