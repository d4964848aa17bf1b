/* eckenrichter-table.elf: the C table program on a microcontroller, its
 * arguments from the semihosting command line, its lines written to the
 * debugger's standard output and error. */
#include "table/decimal_text.h"
#include "semihosting.h"
#include "table_program.h"

enum {
    CommandLineSize = 2048,
    /* 16 KB of RAM hold these, the program and its stack. */
    MostArguments = 256
};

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
    static char CommandLine[CommandLineSize];
    static TTableText Arguments[MostArguments];
    static int32_t OutputHandle;
    static int32_t ErrorHandle;
    const TTableStream Output = {WriteToHandle, &OutputHandle};
    const TTableStream Error = {WriteToHandle, &ErrorHandle};
    int32_t Length;
    int32_t Index = 0;
    uint32_t Count = 0;
    OutputHandle = SemihostingStandardOutput();
    ErrorHandle = SemihostingStandardError();
    Length = SemihostingCommandLine(CommandLine, CommandLineSize);
    if (Length < 0)
        return Refuse(ErrorHandle, "the debugger gave no command line; it may hold no more bytes than ",
                      CommandLineSize - 1);
    /* The runner passes no argument that is empty or holds a space, so
     * single spaces separate them. */
    while (Index < Length) {
        if (Count == MostArguments)
            return Refuse(ErrorHandle, "the program takes no more arguments than ", MostArguments - 1);
        Arguments[Count].FStart = CommandLine + Index;
        while (Index < Length && CommandLine[Index] != ' ')
            ++Index;
        Arguments[Count].FLength = (uint32_t)(CommandLine + Index - Arguments[Count].FStart);
        ++Count;
        ++Index;
    }
    /* The first word is the program's name. */
    return RunTableProgram(Count > 0 ? Count - 1 : 0, Arguments + 1, Output, Error);
}
