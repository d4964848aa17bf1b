/* The instruction clock on the nRF51's TIMER0 as a free-running 32-bit
 * counter at 16 MHz: qemu's micro:bit has a SysTick that does not count. */
#include "instruction_clock.h"

#define Timer0Start (*(volatile uint32_t*)0x40008000u)
#define Timer0Capture0 (*(volatile uint32_t*)0x40008040u)
#define Timer0Mode (*(volatile uint32_t*)0x40008504u)
#define Timer0BitMode (*(volatile uint32_t*)0x40008508u)
#define Timer0Prescaler (*(volatile uint32_t*)0x40008510u)
#define Timer0Compare0 (*(volatile uint32_t*)0x40008540u)

enum {
    ModeTimer = 0,
    BitMode32 = 3
};

const uint32_t InstructionClockMask = 0xFFFFFFFFu;

void InstructionClockStart(void)
{
    Timer0Mode = ModeTimer;
    Timer0BitMode = BitMode32;
    Timer0Prescaler = 0;
    Timer0Start = 1;
}

uint32_t InstructionClockNow(void)
{
    /* The counter is read through a capture into CC[0]. */
    Timer0Capture0 = 1;
    return Timer0Compare0;
}
