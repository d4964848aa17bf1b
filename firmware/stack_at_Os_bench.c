/* stack_at_Os_bench.elf: the stack of each call of the correction built at
 * -Os, as firmware that saves flash builds it; mapping_bench.elf gives the
 * same at the tree's level. Run under qemu (scripts/mcu-run.sh). */
#include "call_stacks.h"

int main(void)
{
    PrintCallStacks("stack of one call at -Os");
    return 0;
}
