/* The one line of a refusal, "eckenrichter-table: ..." up to its '\n',
 * assembled piece by piece in a small buffer: on a microcontroller every
 * write is a trip to the debugger, and the buffer lives on a stack within
 * 16 KB of RAM. A longer line goes out in several writes. */
#ifndef TABLE_ERROR_LINE_H
#define TABLE_ERROR_LINE_H

#include <stdint.h>

#include "table/table_text.h"

enum { TableErrorBufferSize = 128 };

/* Where a program's refusals go, and its name, which begins each line. */
typedef struct TTableRefusals {
    TTableStream FStream;
    const char* FProgram;
} TTableRefusals;

typedef struct TTableErrorLine {
    TTableStream FStream;
    char FBuffer[TableErrorBufferSize];
    uint32_t FUsed;
} TTableErrorLine;

/* Starts the line with the program's name, ": " and What. */
void TableErrorBegin(TTableErrorLine* Line, TTableRefusals To, const char* What);

void TableErrorText(TTableErrorLine* Line, const char* Text);
void TableErrorBytes(TTableErrorLine* Line, TTableText Text);
void TableErrorInteger(TTableErrorLine* Line, int32_t Value);

/* The user's text in single quotes, as printable ASCII: whatever an argument
 * holds (line breaks, control characters, NUL, bytes that are not UTF-8),
 * the line stays one line that a terminal shows as it is. */
void TableErrorQuoted(TTableErrorLine* Line, TTableText Text);

/* Adds Rest and the '\n' and writes what is left. */
void TableErrorEnd(TTableErrorLine* Line, const char* Rest);

#endif
