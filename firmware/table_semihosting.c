/*
 * Splits the debugger's command line into words that point into the caller's buffer, and wraps the
 * semihosting handles as output streams.
 */
#include "table_semihosting.h"

#include "semihosting.h"

int32_t TableCommandLineWords(char* Line, TTableText* Words)
{
    const int32_t Length = SemihostingCommandLine(Line, TableCommandLineSize);
    int32_t Index = 0;
    int32_t Count = 0;
    if (Length < 0)
        return TableNoCommandLine;
    /* The runner passes no argument that is empty or holds a space, so
     * single spaces separate them. */
    while (Index < Length) {
        /* Tested before the store, so a 257th word is refused, not written past Words[255]. */
        if (Count == TableMostWords)
            return TableTooManyWords;
        Words[Count].FStart = Line + Index;
        while (Index < Length && Line[Index] != ' ')
            ++Index;
        Words[Count].FLength = (uint32_t)(Line + Index - Words[Count].FStart);
        ++Count;
        /* Skips the space; after the last word Index becomes Length + 1, which also ends the loop. */
        ++Index;
    }
    return Count;
}

static int WriteToHandle(void* Handle, const char* Bytes, uint32_t Length)
{
    return SemihostingWrite(*(const int32_t*)Handle, Bytes, Length);
}

TTableStream TableStandardOutput(void)
{
    /* Static, since the returned stream keeps this address after the call. */
    static int32_t Handle;
    const TTableStream Stream = {WriteToHandle, &Handle};
    Handle = SemihostingStandardOutput();
    return Stream;
}

TTableStream TableStandardError(void)
{
    static int32_t Handle;
    const TTableStream Stream = {WriteToHandle, &Handle};
    Handle = SemihostingStandardError();
    return Stream;
}
