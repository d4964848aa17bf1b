/* table_cases.elf: many cases of the C table program in one start of the
 * board, for its tests: qemu takes a tenth of a second to start, and the
 * cases are a hundred. The command line holds the cases one after another,
 * each ended by the word "--end-of-case". Each runs as eckenrichter-table.elf
 * runs with its arguments, and is followed on standard output and on
 * standard error by the line "--end-of-case STATUS". Words after the last
 * end of a case are a fault: status 3, as is a command line that does not
 * fit. */
#include "firmware/semihosting.h"
#include "firmware/table_command_line.h"
#include "firmware/table_program.h"
#include "table/decimal_text.h"

static const char EndOfCase[] = "--end-of-case";

static int WriteToHandle(void* Handle, const char* Bytes, uint32_t Length)
{
    return SemihostingWrite(*(const int32_t*)Handle, Bytes, Length);
}

static int IsEndOfCase(TTableText Word)
{
    uint32_t Index = 0;
    if (Word.FLength != sizeof EndOfCase - 1)
        return 0;
    while (Index < Word.FLength && Word.FStart[Index] == EndOfCase[Index])
        ++Index;
    return Index == Word.FLength;
}

static void WriteEnd(int32_t Handle, int Status)
{
    char Number[DecimalTextSize];
    SemihostingWrite(Handle, EndOfCase, sizeof EndOfCase - 1);
    SemihostingWrite(Handle, " ", 1);
    SemihostingWrite(Handle, Number, DecimalText(Status, Number));
    SemihostingWrite(Handle, "\n", 1);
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
    int32_t First = 1;
    int32_t Index;
    OutputHandle = SemihostingStandardOutput();
    ErrorHandle = SemihostingStandardError();
    Count = TableCommandLineWords(CommandLine, Words);
    if (Count < 0)
        return 3;
    /* The first word is the program's name. */
    for (Index = 1; Index < Count; ++Index) {
        if (IsEndOfCase(Words[Index])) {
            const int Status = RunTableProgram((uint32_t)(Index - First), Words + First, Output, Error);
            WriteEnd(OutputHandle, Status);
            WriteEnd(ErrorHandle, Status);
            First = Index + 1;
        }
    }
    return First == Count || Count == 0 ? 0 : 3;
}
