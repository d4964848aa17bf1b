/* eckenrichter-table-c: the C table program on a hosted system, for a fast
 * native check of the C entry point and of the program itself against the
 * table tool. */
#include <stdio.h>

#include "table_program.h"

static int WriteToFile(void* File, const char* Bytes, uint32_t Length)
{
    return fwrite(Bytes, 1, Length, (FILE*)File) == Length;
}

int main(int ArgumentCount, char** Arguments)
{
    const TTableStream Output = {WriteToFile, stdout};
    const TTableStream Error = {WriteToFile, stderr};
    /* The program buffers its lines itself; unbuffered, a failed write shows
     * at once, where the program can still say so. */
    setvbuf(stdout, NULL, _IONBF, 0);
    return RunTableProgram(ArgumentCount - 1, (const char* const*)(Arguments + 1), Output, Error);
}
