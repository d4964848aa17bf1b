/* eckenrichter-table.elf: the C table program on a microcontroller, its
 * arguments from the semihosting command line, its lines written to the
 * debugger's standard output and error. */
#include "table/decimal_text.h"
#include "table_program.h"
#include "table_semihosting.h"

static void WriteText(TTableStream Stream, const char* Text)
{
    uint32_t Length = 0;
    while (Text[Length] != '\0')
        ++Length;
    Stream.FWrite(Stream.FContext, Text, Length);
}

/* A command line the program cannot take: one line, "What Limit". */
static int Refuse(TTableStream Error, const char* What, int32_t Limit)
{
    char Number[DecimalTextSize];
    WriteText(Error, "eckenrichter-table: ");
    WriteText(Error, What);
    Error.FWrite(Error.FContext, Number, DecimalText(Limit, Number));
    WriteText(Error, "\n");
    return TableUsageError;
}

int main(void)
{
    static char CommandLine[TableCommandLineSize];
    static TTableText Words[TableMostWords];
    const TTableStream Output = TableStandardOutput();
    const TTableStream Error = TableStandardError();
    const int32_t Count = TableCommandLineWords(CommandLine, Words);
    if (Count == TableNoCommandLine)
        return Refuse(Error, "the debugger gave no command line; it may hold no more bytes than ",
                      TableCommandLineSize - 1);
    if (Count == TableTooManyWords)
        return Refuse(Error, "the program takes no more arguments than ", TableMostWords - 1);
    /* The first word is the program's name. */
    return RunTableProgram(Count > 0 ? (uint32_t)Count - 1 : 0, Words + 1, Output, Error);
}
