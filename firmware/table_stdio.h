/* The table program on a hosted system: its arguments as texts, its lines
 * written to files. */
#ifndef TABLE_STDIO_H
#define TABLE_STDIO_H

#include <stdint.h>
#include <stdio.h>

#include "table/table_text.h"

/* File as a stream, unbuffered: the program buffers its lines itself, and a
 * failed write then shows at once, where the program can still say so. */
TTableStream TableFileStream(FILE* File);

/* The arguments after the program's name as texts with a length, their
 * number in Count, in memory the caller frees; NULL when there is no memory
 * for them. */
TTableText* TableArgumentTexts(int ArgumentCount, char** Arguments, uint32_t* Count);

#endif
