/* Text as the table programs pass it around: a stretch of bytes with its
 * length, which may hold NUL bytes (the C++ tool's arguments can), and a
 * stream to write bytes to. */
#ifndef TABLE_TEXT_H
#define TABLE_TEXT_H

#include <stdint.h>

typedef struct TTableText {
    const char* FStart;
    uint32_t FLength;
} TTableText;

typedef struct TTableStream {
    /* Writes all Length bytes; returns 0 when it cannot. */
    int (*FWrite)(void* Context, const char* Bytes, uint32_t Length);
    void* FContext;
} TTableStream;

#endif
