/* The stack that each call of the correction takes, measured by painting
 * (stack_paint.h) from where the call is made: EckenrichterCorrect for each
 * method, the calls of version 1, and EckenrichterPrepare for each method,
 * each the deepest over the benches' corner sets and a few raw points. */
#ifndef CALL_STACKS_H
#define CALL_STACKS_H

/* Two lines: Heading and the figures, then what they are the deepest of. */
void PrintCallStacks(const char* Heading);

#endif
