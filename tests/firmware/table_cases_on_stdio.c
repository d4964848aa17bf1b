/* table_cases: the C table program's cases (table_cases.h) on a hosted
 * system, from its arguments. Status 3 also when there is no memory for
 * them. */
#include <stdlib.h>

#include "firmware/table_stdio.h"
#include "table_cases.h"

int main(int ArgumentCount, char** Arguments)
{
    const TTableStream Output = TableFileStream(stdout);
    const TTableStream Error = TableFileStream(stderr);
    uint32_t Count;
    TTableText* Words = TableArgumentTexts(ArgumentCount, Arguments, &Count);
    int Status;
    if (Words == NULL)
        return 3;
    Status = RunTableCases(Count, Words, Output, Error);
    free(Words);
    return Status;
}
