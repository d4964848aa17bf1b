/* eckenrichter-table.elf: the C table program on a microcontroller, its
 * arguments from the semihosting command line, its lines written to the
 * debugger's standard output and error. */
#include "table/decimal_text.h"
#include "semihosting.h"
#include "table_command_line.h"
#include "table_program.h"

static int WriteToHandle(void* Handle, const char* Bytes, uint32_t Length)
{
    return SemihostingWrite(*(const int32_t*)Handle, Bytes, Length);
}

static void WriteText(int32_t Handle, const char* Text)
{
    uint32_t Length = 0;
    while (Text[Length] != '\0')
        ++Length;
    SemihostingWrite(Handle, Text, Length);
}

/* A command line the program cannot take: one line, "What Limit". */
static int Refuse(int32_t Error, const char* What, int32_t Limit)
{
    char Number[DecimalTextSize];
    WriteText(Error, "eckenrichter-table: ");
    WriteText(Error, What);
    SemihostingWrite(Error, Number, DecimalText(Limit, Number));
    WriteText(Error, "\n");
    return TableUsageError;
}

int main(void)
{
    static char CommandLine[TableCommandLineSize];
    static TTableText Words[TableMostWords];
    static int32_t OutputHandle;
    static int32_t ErrorHandle;
    const TTableStream Output = {WriteToHandle, &OutputHandle};
    const TTableStream Error = {WriteToHandle, &ErrorHandle};
    int32_t Count;
    OutputHandle = SemihostingStandardOutput();
    ErrorHandle = SemihostingStandardError();
    Count = TableCommandLineWords(CommandLine, Words);
    if (Count == TableNoCommandLine)
        return Refuse(ErrorHandle, "the debugger gave no command line; it may hold no more bytes than ",
                      TableCommandLineSize - 1);
    if (Count == TableTooManyWords)
        return Refuse(ErrorHandle, "the program takes no more arguments than ", TableMostWords - 1);
    /* The first word is the program's name. */
    return RunTableProgram(Count > 0 ? (uint32_t)Count - 1 : 0, Words + 1, Output, Error);
}
