/* A timer of the board as a clock of executed instructions: under qemu's
 * -icount shift=0 every instruction takes one virtual nanosecond, so the
 * board's timers advance by instructions, not by cycles. How many
 * instructions a tick is, the bench measures (mapping_bench.c). */
#ifndef INSTRUCTION_CLOCK_H
#define INSTRUCTION_CLOCK_H

#include <stdint.h>

void InstructionClockStart(void);

/* The count since the start; it wraps at InstructionClockMask + 1. */
uint32_t InstructionClockNow(void);

extern const uint32_t InstructionClockMask;

#endif
