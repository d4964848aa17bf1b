/* eckenrichter-table in portable C, on the correction's C entry point: the
 * options of the table tool, parsed by the same code (table/), the same
 * lines "u,v,x,y"; it writes no C arrays. It reaches the world only through
 * two TTableStream, so that one source serves a microcontroller
 * (semihosting) and a hosted system (stdio) alike. */
#ifndef TABLE_PROGRAM_H
#define TABLE_PROGRAM_H

#include <stdint.h>

#include "table/table_text.h"

/* Exit statuses, those of eckenrichter-table. */
enum {
    TableSuccess = 0,
    TableOutputError = 1,
    TableUsageError = 2
};

/* Arguments without the program name. Bad input yields one line on Error,
 * starting with "eckenrichter-table: ", the user's text quoted in it as
 * printable ASCII; nothing on Output; and TableUsageError. */
int RunTableProgram(uint32_t ArgumentCount, const TTableText* Arguments, TTableStream Output, TTableStream Error);

#endif
