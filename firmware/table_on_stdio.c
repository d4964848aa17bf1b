/* eckenrichter-table-c: the C table program on a hosted system, for a fast
 * native check of the C entry point and of the program itself against the
 * table tool. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "table_program.h"

static int WriteToFile(void* File, const char* Bytes, uint32_t Length)
{
    return fwrite(Bytes, 1, Length, (FILE*)File) == Length;
}

int main(int ArgumentCount, char** Arguments)
{
    const TTableStream Output = {WriteToFile, stdout};
    const TTableStream Error = {WriteToFile, stderr};
    /* The program's own arguments, without its name, as texts with a length. */
    const uint32_t Count = ArgumentCount > 1 ? (uint32_t)ArgumentCount - 1 : 0;
    TTableText* Texts = malloc(sizeof *Texts * (Count > 0 ? Count : 1));
    uint32_t Index = 0;
    int Status;
    if (Texts == NULL) {
        fputs("eckenrichter-table: no memory for the arguments\n", stderr);
        return EXIT_FAILURE;
    }
    for (; Index < Count; ++Index) {
        Texts[Index].FStart = Arguments[Index + 1];
        Texts[Index].FLength = (uint32_t)strlen(Arguments[Index + 1]);
    }
    /* The program buffers its lines itself; unbuffered, a failed write shows
     * at once, where the program can still say so. */
    setvbuf(stdout, NULL, _IONBF, 0);
    Status = RunTableProgram(Count, Texts, Output, Error);
    free(Texts);
    return Status;
}
