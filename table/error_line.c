/*
 * Pieces of a refusal gather in the caller's TTableErrorLine and go to its stream when the buffer
 * is full or the line ends. TableErrorBegin must come first, since it sets the stream and the fill
 * count the other calls rely on; without TableErrorEnd the buffered rest is not written. Each
 * piece passes through PutBytes, the one place that checks for room.
 */
#include "table/error_line.h"

#include "table/decimal_text.h"

static void Flush(TTableErrorLine* Line)
{
    /* A refusal has nowhere else to go when standard error fails. */
    if (Line->FUsed > 0)
        Line->FStream.FWrite(Line->FStream.FContext, Line->FBuffer, Line->FUsed);
    Line->FUsed = 0;
}

static void PutBytes(TTableErrorLine* Line, const char* Bytes, uint32_t Length)
{
    uint32_t Index = 0;
    for (; Index < Length; ++Index) {
        /* Flushing waits until another byte arrives, so FUsed never passes 128 and the store stays
           in bounds: a 200-byte line goes out as 128 bytes, then 72. */
        if (Line->FUsed == TableErrorBufferSize)
            Flush(Line);
        Line->FBuffer[Line->FUsed++] = Bytes[Index];
    }
}

static void PutChar(TTableErrorLine* Line, char Character)
{
    PutBytes(Line, &Character, 1);
}

void TableErrorText(TTableErrorLine* Line, const char* Text)
{
    uint32_t Length = 0;
    while (Text[Length] != '\0')
        ++Length;
    PutBytes(Line, Text, Length);
}

void TableErrorBegin(TTableErrorLine* Line, TTableRefusals To, const char* What)
{
    Line->FStream = To.FStream;
    Line->FUsed = 0;
    TableErrorText(Line, To.FProgram);
    TableErrorText(Line, ": ");
    TableErrorText(Line, What);
}

void TableErrorBytes(TTableErrorLine* Line, TTableText Text)
{
    PutBytes(Line, Text.FStart, Text.FLength);
}

void TableErrorInteger(TTableErrorLine* Line, int32_t Value)
{
    char Text[DecimalTextSize];
    /* DecimalText fills Text while the arguments are evaluated, before PutBytes reads it. */
    PutBytes(Line, Text, DecimalText(Value, Text));
}

void TableErrorQuoted(TTableErrorLine* Line, TTableText Text)
{
    static const char Hex[] = "0123456789abcdef";
    uint32_t Index = 0;
    PutChar(Line, '\'');
    for (; Index < Text.FLength; ++Index) {
        const char Character = Text.FStart[Index];
        /* Plain char may be signed: 0xE9 would then be negative and its shift index outside Hex.
           Unsigned, it gives \xe9. */
        const unsigned char Byte = (unsigned char)Character;
        if (Character == '\'' || Character == '\\') {
            PutChar(Line, '\\');
            PutChar(Line, Character);
        } else if (Byte >= 0x20 && Byte < 0x7F) {
            PutChar(Line, Character);
        } else if (Character == '\n') {
            TableErrorText(Line, "\\n");
        } else if (Character == '\r') {
            TableErrorText(Line, "\\r");
        } else if (Character == '\t') {
            TableErrorText(Line, "\\t");
        } else {
            TableErrorText(Line, "\\x");
            PutChar(Line, Hex[Byte >> 4]);
            PutChar(Line, Hex[Byte & 0xF]);
        }
    }
    PutChar(Line, '\'');
}

void TableErrorEnd(TTableErrorLine* Line, const char* Rest)
{
    TableErrorText(Line, Rest);
    PutChar(Line, '\n');
    Flush(Line);
}
