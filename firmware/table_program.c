#include "table_program.h"

#include "table/decimal_text.h"
#include "table/table_options.h"
#include "table/table_usage.h"

enum {
    /* Lines gather here before each write: on a microcontroller every write
     * is a trip to the debugger, and the Cortex-M0's 16 KB of RAM hold all
     * of the program's data and stack. */
    OutputBufferSize = 1024
};

static const char CannotWrite[] = "eckenrichter-table: cannot write the output\n";

typedef struct TBufferedStream {
    TTableStream FStream;
    char* FBuffer;
    uint32_t FCapacity;
    uint32_t FUsed;
    int FFailed;
} TBufferedStream;

static void Flush(TBufferedStream* Stream)
{
    /* After a failed write nothing more is written: the output would have a gap. */
    if (Stream->FUsed > 0 && !Stream->FFailed &&
        !Stream->FStream.FWrite(Stream->FStream.FContext, Stream->FBuffer, Stream->FUsed))
        Stream->FFailed = 1;
    Stream->FUsed = 0;
}

static void PutBytes(TBufferedStream* Stream, const char* Bytes, uint32_t Length)
{
    uint32_t Index = 0;
    for (; Index < Length; ++Index) {
        if (Stream->FUsed == Stream->FCapacity)
            Flush(Stream);
        Stream->FBuffer[Stream->FUsed++] = Bytes[Index];
    }
}

/* The buffered stream as a TTableStream, for the usage text and the
 * version; a failure shows in FFailed. */
static int WriteBuffered(void* Stream, const char* Bytes, uint32_t Length)
{
    PutBytes((TBufferedStream*)Stream, Bytes, Length);
    return 1;
}

static void PutChar(TBufferedStream* Stream, char Character)
{
    PutBytes(Stream, &Character, 1);
}

static void PutInteger(TBufferedStream* Stream, int32_t Value)
{
    char Text[DecimalTextSize];
    PutBytes(Stream, Text, DecimalText(Value, Text));
}

static void PrintPoint(const TTableRequest* Request, int32_t U, int32_t V, TBufferedStream* Output)
{
    const TEckenrichterPoint Corrected = TableCorrectPoint(Request, U, V);
    PutInteger(Output, U);
    PutChar(Output, ',');
    PutInteger(Output, V);
    PutChar(Output, ',');
    PutInteger(Output, Corrected.X);
    PutChar(Output, ',');
    PutInteger(Output, Corrected.Y);
    PutChar(Output, '\n');
}

/* Stops at a failed write: a raw square of 32768 has 2^30 points. */
static void PrintTable(const TTableRequest* Request, uint32_t ArgumentCount, const TTableText* Arguments,
                       TBufferedStream* Output)
{
    const int32_t RawSize = Request->FSetup.RawSize;
    uint32_t Cursor = 0;
    TEckenrichterPoint Point;
    int32_t U;
    int32_t V;
    if (!Request->FHasPoints) {
        for (U = 0; U < RawSize && !Output->FFailed; ++U)
            for (V = 0; V < RawSize; ++V)
                PrintPoint(Request, U, V, Output);
        return;
    }
    while (TableNextPoint(Arguments, ArgumentCount, &Cursor, &Point))
        PrintPoint(Request, Point.X, Point.Y, Output);
}

int RunTableProgram(uint32_t ArgumentCount, const TTableText* Arguments, TTableStream Output, TTableStream Error)
{
    char OutputBuffer[OutputBufferSize];
    TBufferedStream BufferedOutput;
    TTableStream TextOutput;
    TTableRequest Request;
    BufferedOutput.FStream = Output;
    BufferedOutput.FBuffer = OutputBuffer;
    BufferedOutput.FCapacity = OutputBufferSize;
    BufferedOutput.FUsed = 0;
    BufferedOutput.FFailed = 0;
    TextOutput.FWrite = WriteBuffered;
    TextOutput.FContext = &BufferedOutput;
    switch (TableParseOptions(Arguments, ArgumentCount, TableWritesCsv, Error, &Request)) {
    case TableParsedRefusal:
        return TableUsageError;
    case TableParsedHelp:
        TableWriteUsage(TableWritesCsv, TextOutput);
        break;
    case TableParsedVersion:
        TableWriteVersion(TextOutput);
        break;
    case TableParsedRequest:
        PrintTable(&Request, ArgumentCount, Arguments, &BufferedOutput);
        break;
    }
    Flush(&BufferedOutput);
    if (BufferedOutput.FFailed) {
        Error.FWrite(Error.FContext, CannotWrite, (uint32_t)(sizeof CannotWrite - 1));
        return TableOutputError;
    }
    return TableSuccess;
}
