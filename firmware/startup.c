/* From reset to main: the vector table, the copy of .data from flash, the
 * zeroed .bss, and main's status handed to the debugger. */
#include <stdint.h>

#include "semihosting.h"

/* Placed by the board's linker script (sections.ld). */
extern uint32_t DataImage[];
extern uint32_t DataStart[];
extern uint32_t DataEnd[];
extern uint32_t BssStart[];
extern uint32_t BssEnd[];
extern uint32_t StackTop[];

int main(void);
void ResetHandler(void);

void ResetHandler(void)
{
    const uint32_t* From = DataImage;
    uint32_t* To = DataStart;
    while (To < DataEnd)
        *To++ = *From++;
    for (To = BssStart; To < BssEnd; ++To)
        *To = 0;
    SemihostingExit(main());
}

/* The non-maskable interrupt and the hard fault, to which every fault
 * escalates while nothing enables the others: the run ends with a line and
 * status 3, where the core would otherwise stop in lockup until the
 * runner's time runs out. */
static void UnexpectedException(void)
{
    static const char Message[] = "firmware: unexpected exception (hard fault or NMI)\n";
    SemihostingWrite(SemihostingStandardError(), Message, sizeof Message - 1);
    SemihostingExit(3);
}

/* The core reads the initial stack pointer and the handlers from address 0. */
static const struct {
    uint32_t* FInitialStack;
    void (*FReset)(void);
    void (*FNonMaskableInterrupt)(void);
    void (*FHardFault)(void);
} VectorTable __attribute__((section(".vectors"), used)) = {
    StackTop, ResetHandler, UnexpectedException, UnexpectedException
};
