/* ARM semihosting: the program asks the debugger (here qemu) for its command
 * line, writes to the debugger's standard output and error, and ends with
 * an exit status. */
#ifndef SEMIHOSTING_H
#define SEMIHOSTING_H

#include <stdint.h>

/* The command line, the program's name first and the arguments after it,
 * each separated by one space, zero-terminated in Buffer. Returns its
 * length, or -1 when it does not fit Size bytes. */
int32_t SemihostingCommandLine(char* Buffer, uint32_t Size);

/* Handles for SemihostingWrite. */
int32_t SemihostingStandardOutput(void);
int32_t SemihostingStandardError(void);

/* Returns 0 when not all Length bytes were written. */
int SemihostingWrite(int32_t Handle, const char* Bytes, uint32_t Length);

__attribute__((noreturn)) void SemihostingExit(int Status);

#endif
