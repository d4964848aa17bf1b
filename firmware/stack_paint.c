#include "stack_paint.h"

/* Placed by the board's linker script (sections.ld): the end of .bss. */
extern uint32_t StackBottom[];

static const uint32_t Paint = 0x5EC0DE5Au;

static volatile uint32_t* PaintBottom(const uint32_t* Top)
{
    const uint32_t* Bottom = Top - StackPaintDepth / 4;
    return (volatile uint32_t*)(Bottom > StackBottom ? Bottom : StackBottom);
}

void PaintStack(const uint32_t* Top)
{
    volatile uint32_t* Word = PaintBottom(Top);
    const uint32_t* Here;
    /* Up to this function's own frame, which the measured call reuses. */
    StackPointerHere(Here);
    for (; Word < Here; ++Word)
        *Word = Paint;
}

uint32_t PaintedStackUsed(const uint32_t* Top)
{
    volatile uint32_t* Word = PaintBottom(Top);
    while (Word < Top && *Word == Paint)
        ++Word;
    return (uint32_t)(Top - (const uint32_t*)Word) * 4;
}
