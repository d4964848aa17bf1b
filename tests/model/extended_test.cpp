/*
 * Checks the 64-bit leading-zero count against a table of hand-picked values, reporting failures
 * in hex.
 */
#include "model/extended.h"

#include <gtest/gtest.h>

namespace {

using namespace Eckenrichter;

TEST(Extended, LeadingZerosCountsEveryBitOfZero)
{
    struct Case {
        uint64_t Value;
        int Zeros;
    };
    // Zero has no set bit, so the full width, 64, is expected; 0xFFFFFFFF and 2^32 straddle the
    // 32-bit halves.
    const Case Cases[] = {
        {0, 64},
        {1, 63},
        {0xFFFFFFFF, 32},
        {uint64_t{1} << 32, 31},
        {0x00FF000000000000, 8},
        {uint64_t{1} << 63, 0},
        {UINT64_MAX, 0},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ExtendedDetail::LeadingZeros(C.Value), C.Zeros) << std::hex << C.Value;
}

}  // namespace
