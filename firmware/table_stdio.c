/*
 * Turns a FILE into a stream and argv into an allocated array of texts that point into argv's own
 * strings.
 */
#include "table_stdio.h"

#include <stdlib.h>
#include <string.h>

static int WriteToFile(void* File, const char* Bytes, uint32_t Length)
{
    return fwrite(Bytes, 1, Length, (FILE*)File) == Length;
}

TTableStream TableFileStream(FILE* File)
{
    const TTableStream Stream = {WriteToFile, File};
    setvbuf(File, NULL, _IONBF, 0);
    return Stream;
}

TTableText* TableArgumentTexts(int ArgumentCount, char** Arguments, uint32_t* Count)
{
    TTableText* Texts;
    uint32_t Index = 0;
    *Count = ArgumentCount > 1 ? (uint32_t)ArgumentCount - 1 : 0;
    /* At least one element, since malloc(0) may return NULL, which the caller would take for lack
       of memory. */
    Texts = malloc(sizeof *Texts * (*Count > 0 ? *Count : 1));
    if (Texts == NULL)
        return NULL;
    for (; Index < *Count; ++Index) {
        Texts[Index].FStart = Arguments[Index + 1];
        Texts[Index].FLength = (uint32_t)strlen(Arguments[Index + 1]);
    }
    return Texts;
}
