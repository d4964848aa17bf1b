// extended_golden.elf: the golden cases on a microcontroller, the whole table
// in flash, the report through semihosting to the debugger's standard
// output (qemu's, scripts/mcu-run.sh); the status is 1 when a case differs.
#include "tests/golden/golden_check.h"

// The firmware's runtime is C.
extern "C" {
#include "firmware/semihosting.h"
}

namespace {

void WriteToHandle(void* Handle, const char* Text, uint32_t Length)
{
    SemihostingWrite(*static_cast<const int32_t*>(Handle), Text, Length);
}

}  // namespace

int main()
{
    using namespace Eckenrichter;
    int32_t Output = SemihostingStandardOutput();
    return CheckGoldenCases(ExtendedGoldenCases, ExtendedGoldenCaseCount, WriteToHandle, &Output) == 0 ? 0 : 1;
}
