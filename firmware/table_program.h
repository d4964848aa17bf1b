/* eckenrichter-table in portable C, on the correction's C entry point: the
 * same options as the table tool, the same lines "u,v,x,y". It reaches the
 * world only through two TTableStream, so that one source serves a
 * microcontroller (semihosting) and a hosted system (stdio) alike. */
#ifndef TABLE_PROGRAM_H
#define TABLE_PROGRAM_H

#include <stdint.h>

/* Exit statuses, those of eckenrichter-table. */
enum {
    TableSuccess = 0,
    TableOutputError = 1,
    TableUsageError = 2
};

typedef struct TTableStream {
    /* Writes all Length bytes; returns 0 when it cannot. */
    int (*FWrite)(void* Context, const char* Bytes, uint32_t Length);
    void* FContext;
} TTableStream;

/* Arguments without the program name. Bad input yields one line on Error,
 * starting with "eckenrichter-table: ", the user's text quoted in it as
 * printable ASCII; nothing on Output; and TableUsageError. */
int RunTableProgram(int ArgumentCount, const char* const* Arguments, TTableStream Output, TTableStream Error);

#endif
