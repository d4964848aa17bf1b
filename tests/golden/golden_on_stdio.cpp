// extended_golden: the golden cases on a hosted system, the report on
// standard output; the status is 1 when a case differs.
#include <cstdio>

#include "tests/golden/golden_check.h"

namespace {

void WriteToStandardOutput(void*, const char* Text, uint32_t Length)
{
    std::fwrite(Text, 1, Length, stdout);
}

}  // namespace

int main()
{
    using namespace Eckenrichter;
    return CheckGoldenCases(ExtendedGoldenCases, ExtendedGoldenCaseCount, WriteToStandardOutput, nullptr) == 0 ? 0 : 1;
}
