/* table_cases.elf: the C table program's cases (table_cases.h) on a
 * microcontroller, from the semihosting command line. Status 3 also when
 * the command line does not fit. */
#include "firmware/table_semihosting.h"
#include "table_cases.h"

int main(void)
{
    static char CommandLine[TableCommandLineSize];
    static TTableText Words[TableMostWords];
    const TTableStream Output = TableStandardOutput();
    const TTableStream Error = TableStandardError();
    const int32_t Count = TableCommandLineWords(CommandLine, Words);
    if (Count < 0)
        return 3;
    /* The first word is the program's name. */
    return RunTableCases(Count > 0 ? (uint32_t)Count - 1 : 0, Words + 1, Output, Error);
}
