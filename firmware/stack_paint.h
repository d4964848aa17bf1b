/* How deep a call reaches into the stack, measured by painting: the free
 * stack below the caller is filled with a pattern before the call, and the
 * lowest word no longer holding it afterwards marks the deepest point. */
#ifndef STACK_PAINT_H
#define STACK_PAINT_H

#include <stdint.h>

/* The deepest use measured; the paint reaches no further below the caller. */
enum { StackPaintDepth = 4096 };

/* The caller's stack pointer, read where the caller stands. */
#define StackPointerHere(Pointer) __asm__ volatile("mov %0, sp" : "=r"(Pointer))

/* Paints the free stack below Top, the caller's stack pointer. */
void PaintStack(const uint32_t* Top);

/* The bytes below Top that calls since PaintStack(Top) wrote. */
uint32_t PaintedStackUsed(const uint32_t* Top);

#endif
