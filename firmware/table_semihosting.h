/* The table program on a microcontroller, through semihosting: its words
 * from the command line, its lines to the debugger's standard output and
 * error. */
#ifndef TABLE_SEMIHOSTING_H
#define TABLE_SEMIHOSTING_H

#include <stdint.h>

#include "table/table_text.h"

enum {
    TableCommandLineSize = 2048,
    /* 16 KB of RAM hold the line, its words, the program and its stack. */
    TableMostWords = 256,
    /* The debugger gave no command line, or one longer than
     * TableCommandLineSize - 1 bytes. */
    TableNoCommandLine = -1,
    /* The line holds more than TableMostWords words. */
    TableTooManyWords = -2
};

/* Reads the command line into Line (TableCommandLineSize bytes) and points
 * Words (TableMostWords of them) at its words, the program's name first.
 * Returns how many words there are, or one of the faults above. */
int32_t TableCommandLineWords(char* Line, TTableText* Words);

/* The debugger's standard output and error. */
TTableStream TableStandardOutput(void);
TTableStream TableStandardError(void);

#endif
