/* eckenrichter-table.elf: the C table program on a microcontroller, its
 * arguments from the semihosting command line, its lines written to the
 * debugger's standard output and error. */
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

static int Refuse(int32_t Error, const char* Message, uint32_t Length)
{
    SemihostingWrite(Error, Message, Length);
    return TableUsageError;
}

int main(void)
{
    static char CommandLine[CommandLineSize];
    static const char* Arguments[MostArguments];
    static const char TooLong[] = "eckenrichter-table: the command line is longer than 2047 bytes\n";
    static const char TooMany[] = "eckenrichter-table: more than 255 arguments\n";
    static int32_t OutputHandle;
    static int32_t ErrorHandle;
    const TTableStream Output = {WriteToHandle, &OutputHandle};
    const TTableStream Error = {WriteToHandle, &ErrorHandle};
    int32_t Length;
    int32_t Index = 0;
    int Count = 0;
    OutputHandle = SemihostingStandardOutput();
    ErrorHandle = SemihostingStandardError();
    Length = SemihostingCommandLine(CommandLine, CommandLineSize);
    if (Length < 0)
        return Refuse(ErrorHandle, TooLong, sizeof TooLong - 1);
    /* The runner passes no argument that is empty or holds a space, so
     * single spaces separate them. */
    while (Index < Length) {
        if (Count == MostArguments)
            return Refuse(ErrorHandle, TooMany, sizeof TooMany - 1);
        Arguments[Count++] = CommandLine + Index;
        while (Index < Length && CommandLine[Index] != ' ')
            ++Index;
        CommandLine[Index++] = '\0';
    }
    /* The first word is the program's name. */
    return RunTableProgram(Count > 0 ? Count - 1 : 0, Arguments + 1, Output, Error);
}
