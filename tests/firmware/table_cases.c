/*
 * Cuts the words at each end marker into slices of the caller's array, without copying, and writes
 * marker and status to both streams so that either can be split by case.
 */
#include "table_cases.h"

#include "firmware/table_program.h"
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

int RunTableCases(uint32_t Count, const TTableText* Words, TTableStream Output, TTableStream Error)
{
    uint32_t First = 0;
    uint32_t Index;
    for (Index = 0; Index < Count; ++Index) {
        if (IsEndOfCase(Words[Index])) {
            /* Two markers in a row give a case of no words. */
            const int Status = RunTableProgram(Index - First, Words + First, Output, Error);
            WriteEnd(Output, Status);
            WriteEnd(Error, Status);
            First = Index + 1;
        }
    }
    /* A word, a marker and another word leave First at 2 of 3: the last word is not run. */
    return First == Count ? 0 : 3;
}
