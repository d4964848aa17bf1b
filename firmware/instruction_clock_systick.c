/* The instruction clock on the Cortex-M3's SysTick, a 24-bit down-counter;
 * on qemu's mps2-an385 it runs at 25 MHz. */
#include "instruction_clock.h"

enum {
    SysTickEnable = 1 << 0,
    SysTickProcessorClock = 1 << 2,
    SysTickLargestReload = 0xFFFFFF
};

#define SysTickControl (*(volatile uint32_t*)0xE000E010u)
#define SysTickReload (*(volatile uint32_t*)0xE000E014u)
#define SysTickCurrent (*(volatile uint32_t*)0xE000E018u)

const uint32_t InstructionClockMask = SysTickLargestReload;

void InstructionClockStart(void)
{
    SysTickReload = SysTickLargestReload;
    SysTickCurrent = 0;
    SysTickControl = SysTickEnable | SysTickProcessorClock;
}

uint32_t InstructionClockNow(void)
{
    /* Counting down from the reload value: its complement counts up. */
    return ~SysTickCurrent & SysTickLargestReload;
}
