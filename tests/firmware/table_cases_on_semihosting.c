/* table_cases.elf: many cases of the C table program in one start of the
 * board, for its tests: qemu takes a tenth of a second to start, and the
 * cases are a hundred. The command line holds the cases one after another,
 * each ended by the word "--end-of-case". Each runs as eckenrichter-table.elf
 * runs with its arguments, and is followed on standard output and on
 * standard error by the line "--end-of-case STATUS". Words after the last
 * end of a case are a fault: status 3, as is a command line that does not
 * fit. */
#include "firmware/table_program.h"
#include "firmware/table_semihosting.h"
#include "table/decimal_text.h"

static const char EndOfCase[] = "--end-of-case";

static int IsEndOfCase(TTableText Word)
{
    uint32_t Index = 0;
    if (Word.FLength != sizeof EndOfCase - 1)
        return 0;
    while (Index < Word.FLength && Word.FStart[Index] == EndOfCase[Index])
        ++Index;
    return Index == Word.FLength;
}

static void WriteEnd(TTableStream Stream, int Status)
{
    char Number[DecimalTextSize];
    Stream.FWrite(Stream.FContext, EndOfCase, sizeof EndOfCase - 1);
    Stream.FWrite(Stream.FContext, " ", 1);
    Stream.FWrite(Stream.FContext, Number, DecimalText(Status, Number));
    Stream.FWrite(Stream.FContext, "\n", 1);
}

int main(void)
{
    static char CommandLine[TableCommandLineSize];
    static TTableText Words[TableMostWords];
    const TTableStream Output = TableStandardOutput();
    const TTableStream Error = TableStandardError();
    const int32_t Count = TableCommandLineWords(CommandLine, Words);
    int32_t First = 1;
    int32_t Index;
    if (Count < 0)
        return 3;
    /* The first word is the program's name. */
    for (Index = 1; Index < Count; ++Index) {
        if (IsEndOfCase(Words[Index])) {
            const int Status = RunTableProgram((uint32_t)(Index - First), Words + First, Output, Error);
            WriteEnd(Output, Status);
            WriteEnd(Error, Status);
            First = Index + 1;
        }
    }
    return First == Count || Count == 0 ? 0 : 3;
}
