/* The benches' lines on the core: text gathered a line at a time, without
 * a C library, then written to the debugger's standard output. */
#ifndef BENCH_TEXT_H
#define BENCH_TEXT_H

#include <stdint.h>

#include "model/eckenrichter_c.h"

enum { LineSize = 256 };

typedef struct TLine {
    char FText[LineSize];
    uint32_t FLength;
} TLine;

/* Each cuts what does not fit the line. */
void AppendText(TLine* Line, const char* Text);
void AppendInteger(TLine* Line, int32_t Value);
/* Tenths of a unit, as "12.3". */
void AppendTenths(TLine* Line, int32_t Tenths);
/* " x,y,x,y,x,y,x,y", the corners in their order. */
void AppendCorners(TLine* Line, const TEckenrichterPoint Corners[4]);

/* Writes the line with a newline, and empties it. */
void PrintLine(TLine* Line);

#endif
