/* eckenrichter-table-c: the C table program on a hosted system, for a fast
 * native check of the C entry point and of the program itself against the
 * table tool. */
#include <stdlib.h>

#include "table_program.h"
#include "table_stdio.h"

int main(int ArgumentCount, char** Arguments)
{
    const TTableStream Output = TableFileStream(stdout);
    const TTableStream Error = TableFileStream(stderr);
    uint32_t Count;
    TTableText* Texts = TableArgumentTexts(ArgumentCount, Arguments, &Count);
    int Status;
    if (Texts == NULL) {
        fputs("eckenrichter-table: no memory for the arguments\n", stderr);
        return EXIT_FAILURE;
    }
    Status = RunTableProgram(Count, Texts, Output, Error);
    free(Texts);
    return Status;
}
