#include "table_program.h"

#include "decimal_text.h"
#include "model/eckenrichter_c.h"

enum {
    /* Lines gather here before each write: on a microcontroller every write
     * is a trip to the debugger, and the Cortex-M0's 16 KB of RAM hold all
     * of the program's data and stack. */
    OutputBufferSize = 1024,
    ErrorBufferSize = 128,
    CornerValueCount = 8
};

static const char ProgramPrefix[] = "eckenrichter-table: ";

static const char Usage[] =
    "usage: eckenrichter-table [--method bilinear|barycentric] [--corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy]\n"
    "                          [--source-corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy] [--point u,v]...\n"
    "Prints u,v,x,y: where the probe point (u, v) of the 256 x 256 raw square lands in the\n"
    "quadrilateral of the target corners LO (top left), RO, RU, LU, one line per point.\n"
    "Without --point, all 65536 points, u in the outer loop. Every option also takes the form\n"
    "--name=value. Defaults: bilinear, the corners 64,64,196,64,196,196,64,196, the source\n"
    "corners 0,0,255,0,255,255,0,255 (the raw square; only barycentric takes others).\n";

static const TEckenrichterPoint RawSquareCorners[4] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
static const TEckenrichterPoint InitialTargetCorners[4] = {{64, 64}, {196, 64}, {196, 196}, {64, 196}};
static const char* const CornerNames[4] = {"LO", "RO", "RU", "LU"};

/* A stretch of an argument: arguments are split at '=' and at commas. */
typedef struct TText {
    const char* FStart;
    uint32_t FLength;
} TText;

typedef struct TBufferedStream {
    TTableStream FStream;
    char* FBuffer;
    uint32_t FCapacity;
    uint32_t FUsed;
    int FFailed;
} TBufferedStream;

typedef enum TTableMethod { MethodBilinear, MethodBarycentric } TTableMethod;

typedef struct TTableRequest {
    TTableMethod FMethod;
    TEckenrichterPoint FTargetCorners[4];
    TEckenrichterPoint FSourceCorners[4];
    int FHasPoints;
} TTableRequest;

typedef enum TOptionKind {
    OptionMethod,
    OptionCorners,
    OptionSourceCorners,
    OptionPoint,
    OptionHelp,
    OptionUnknown,
    OptionWithoutValue
} TOptionKind;

typedef struct TOption {
    TOptionKind FKind;
    /* The name as the user wrote it, without "=value". */
    TText FName;
    TText FValue;
} TOption;

static const struct {
    const char* FName;
    TOptionKind FKind;
} OptionsWithValue[] = {
    {"--method", OptionMethod},
    {"--corners", OptionCorners},
    {"--source-corners", OptionSourceCorners},
    {"--point", OptionPoint},
};

static uint32_t TextLength(const char* Text)
{
    uint32_t Length = 0;
    while (Text[Length] != '\0')
        ++Length;
    return Length;
}

static TText WholeText(const char* Text)
{
    TText Result;
    Result.FStart = Text;
    Result.FLength = TextLength(Text);
    return Result;
}

static int TextEquals(TText Text, const char* Word)
{
    uint32_t Index = 0;
    for (; Index < Text.FLength; ++Index)
        if (Word[Index] != Text.FStart[Index])
            return 0;
    return Word[Index] == '\0';
}

static TBufferedStream BufferedStream(TTableStream Stream, char* Buffer, uint32_t Capacity)
{
    TBufferedStream Result;
    Result.FStream = Stream;
    Result.FBuffer = Buffer;
    Result.FCapacity = Capacity;
    Result.FUsed = 0;
    Result.FFailed = 0;
    return Result;
}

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

static void PutText(TBufferedStream* Stream, const char* Text)
{
    PutBytes(Stream, Text, TextLength(Text));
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

/* The user's text in single quotes, as printable ASCII, so that the message
 * stays one line whatever the argument holds. */
static void PutQuoted(TBufferedStream* Stream, TText Text)
{
    static const char Hex[] = "0123456789abcdef";
    uint32_t Index = 0;
    PutChar(Stream, '\'');
    for (; Index < Text.FLength; ++Index) {
        const char Character = Text.FStart[Index];
        const unsigned char Byte = (unsigned char)Character;
        if (Character == '\'' || Character == '\\') {
            PutChar(Stream, '\\');
            PutChar(Stream, Character);
        } else if (Byte >= 0x20 && Byte < 0x7F) {
            PutChar(Stream, Character);
        } else if (Character == '\n') {
            PutText(Stream, "\\n");
        } else if (Character == '\r') {
            PutText(Stream, "\\r");
        } else if (Character == '\t') {
            PutText(Stream, "\\t");
        } else {
            PutText(Stream, "\\x");
            PutChar(Stream, Hex[Byte >> 4]);
            PutChar(Stream, Hex[Byte & 0xF]);
        }
    }
    PutChar(Stream, '\'');
}

/* An error line is written in pieces between these two; EndErrorLine
 * returns 0, the failure for the caller to pass on. */
static void BeginErrorLine(TBufferedStream* Error, const char* What)
{
    PutText(Error, ProgramPrefix);
    PutText(Error, What);
}

static int EndErrorLine(TBufferedStream* Error, const char* Rest)
{
    PutText(Error, Rest);
    PutChar(Error, '\n');
    Flush(Error);
    return 0;
}

static int ParseInteger(TText Text, int32_t Low, int32_t High, const char* What, TBufferedStream* Error,
                        int32_t* Value)
{
    const int Negative = Text.FLength > 0 && Text.FStart[0] == '-';
    uint32_t Index = (uint32_t)Negative;
    int IsInteger = Index < Text.FLength;
    /* Grows no further than 2^31, the magnitude of INT32_MIN: a longer
     * number lies outside every range here. */
    uint32_t Magnitude = 0;
    int TooLarge = 0;
    for (; IsInteger && Index < Text.FLength; ++Index) {
        const char Character = Text.FStart[Index];
        const uint32_t Digit = (uint32_t)(Character - '0');
        if (Character < '0' || Character > '9')
            IsInteger = 0;
        else if (Magnitude > (0x80000000u - Digit) / 10)
            TooLarge = 1;
        else
            Magnitude = Magnitude * 10 + Digit;
    }
    if (!IsInteger) {
        BeginErrorLine(Error, What);
        PutText(Error, ": ");
        PutQuoted(Error, Text);
        return EndErrorLine(Error, " is not an integer");
    }
    TooLarge = TooLarge || Magnitude > (Negative ? 0x80000000u : 0x7FFFFFFFu);
    if (!TooLarge)
        *Value = !Negative ? (int32_t)Magnitude : Magnitude == 0 ? 0 : -(int32_t)(Magnitude - 1) - 1;
    if (TooLarge || *Value < Low || *Value > High) {
        /* Only digits and a sign come this far: the text needs no quoting. */
        BeginErrorLine(Error, What);
        PutText(Error, ": ");
        PutBytes(Error, Text.FStart, Text.FLength);
        PutText(Error, " is outside ");
        PutInteger(Error, Low);
        PutText(Error, "..");
        PutInteger(Error, High);
        return EndErrorLine(Error, "");
    }
    return 1;
}

/* Splits Text at its commas into exactly Count parts. */
static int SplitValues(TText Text, uint32_t Count, const char* Option, TBufferedStream* Error, TText* Parts)
{
    uint32_t Found = 1;
    uint32_t Index = 0;
    for (; Index < Text.FLength; ++Index)
        Found += Text.FStart[Index] == ',';
    if (Found != Count) {
        BeginErrorLine(Error, Option);
        PutText(Error, " takes ");
        PutInteger(Error, (int32_t)Count);
        PutText(Error, " comma-separated values, got ");
        PutInteger(Error, (int32_t)Found);
        return EndErrorLine(Error, "");
    }
    Parts[0].FStart = Text.FStart;
    Parts[0].FLength = 0;
    Found = 0;
    for (Index = 0; Index < Text.FLength; ++Index) {
        if (Text.FStart[Index] == ',') {
            ++Found;
            Parts[Found].FStart = Text.FStart + Index + 1;
            Parts[Found].FLength = 0;
        } else {
            ++Parts[Found].FLength;
        }
    }
    return 1;
}

static int ParseCorners(TText Text, const char* Option, TBufferedStream* Error, TEckenrichterPoint Corners[4])
{
    TText Values[CornerValueCount];
    int32_t Parsed[CornerValueCount];
    int Index = 0;
    if (!SplitValues(Text, CornerValueCount, Option, Error, Values))
        return 0;
    for (; Index < CornerValueCount; ++Index)
        if (!ParseInteger(Values[Index], INT32_MIN, INT32_MAX, Option, Error, &Parsed[Index]))
            return 0;
    /* Only a fully valid set replaces the corners. */
    for (Index = 0; Index < 4; ++Index) {
        Corners[Index].X = Parsed[2 * Index];
        Corners[Index].Y = Parsed[2 * Index + 1];
    }
    return 1;
}

static int ParsePoint(TText Text, TBufferedStream* Error, uint8_t* U, uint8_t* V)
{
    TText Values[2];
    int32_t ParsedU;
    int32_t ParsedV;
    if (!SplitValues(Text, 2, "--point", Error, Values) ||
        !ParseInteger(Values[0], 0, 255, "--point u", Error, &ParsedU) ||
        !ParseInteger(Values[1], 0, 255, "--point v", Error, &ParsedV))
        return 0;
    *U = (uint8_t)ParsedU;
    *V = (uint8_t)ParsedV;
    return 1;
}

static int ParseMethod(TText Text, TBufferedStream* Error, TTableMethod* Method)
{
    if (TextEquals(Text, "bilinear")) {
        *Method = MethodBilinear;
        return 1;
    }
    if (TextEquals(Text, "barycentric")) {
        *Method = MethodBarycentric;
        return 1;
    }
    BeginErrorLine(Error, "--method: ");
    PutQuoted(Error, Text);
    return EndErrorLine(Error, " is neither bilinear nor barycentric");
}

/* The option at *Index, "--name value" or "--name=value"; moves *Index past it. */
static TOption NextOption(int ArgumentCount, const char* const* Arguments, int* Index)
{
    const TText Argument = WholeText(Arguments[(*Index)++]);
    TOption Option;
    uint32_t NameLength = 0;
    uint32_t Known = 0;
    Option.FName = Argument;
    Option.FValue.FStart = "";
    Option.FValue.FLength = 0;
    if (TextEquals(Argument, "--help") || TextEquals(Argument, "-h")) {
        Option.FKind = OptionHelp;
        return Option;
    }
    while (NameLength < Argument.FLength && Argument.FStart[NameLength] != '=')
        ++NameLength;
    Option.FName.FLength = NameLength;
    Option.FKind = OptionUnknown;
    for (; Known < sizeof OptionsWithValue / sizeof OptionsWithValue[0]; ++Known)
        if (TextEquals(Option.FName, OptionsWithValue[Known].FName))
            Option.FKind = OptionsWithValue[Known].FKind;
    if (Option.FKind == OptionUnknown) {
        Option.FName = Argument;
    } else if (NameLength < Argument.FLength) {
        Option.FValue.FStart = Argument.FStart + NameLength + 1;
        Option.FValue.FLength = Argument.FLength - NameLength - 1;
    } else if (*Index < ArgumentCount) {
        Option.FValue = WholeText(Arguments[(*Index)++]);
    } else {
        Option.FKind = OptionWithoutValue;
    }
    return Option;
}

typedef enum TParseOutcome { ParsedTable, ParsedHelp, ParsedRefusal } TParseOutcome;

/* What the options ask for, every one of them checked. */
static TParseOutcome ParseRequest(int ArgumentCount, const char* const* Arguments, TBufferedStream* Error,
                                  TTableRequest* Request)
{
    int Index = 0;
    Request->FMethod = MethodBilinear;
    for (; Index < 4; ++Index) {
        Request->FTargetCorners[Index] = InitialTargetCorners[Index];
        Request->FSourceCorners[Index] = RawSquareCorners[Index];
    }
    Request->FHasPoints = 0;
    Index = 0;
    while (Index < ArgumentCount) {
        const TOption Option = NextOption(ArgumentCount, Arguments, &Index);
        uint8_t U;
        uint8_t V;
        int Parsed = 1;
        switch (Option.FKind) {
        case OptionHelp:
            return ParsedHelp;
        case OptionUnknown:
            BeginErrorLine(Error, "unknown option ");
            PutQuoted(Error, Option.FName);
            Parsed = EndErrorLine(Error, " (see --help)");
            break;
        case OptionWithoutValue:
            BeginErrorLine(Error, "");
            PutBytes(Error, Option.FName.FStart, Option.FName.FLength);
            Parsed = EndErrorLine(Error, " needs a value");
            break;
        case OptionMethod:
            Parsed = ParseMethod(Option.FValue, Error, &Request->FMethod);
            break;
        case OptionCorners:
            Parsed = ParseCorners(Option.FValue, "--corners", Error, Request->FTargetCorners);
            break;
        case OptionSourceCorners:
            Parsed = ParseCorners(Option.FValue, "--source-corners", Error, Request->FSourceCorners);
            break;
        case OptionPoint:
            Parsed = ParsePoint(Option.FValue, Error, &U, &V);
            Request->FHasPoints = 1;
            break;
        }
        if (!Parsed)
            return ParsedRefusal;
    }
    return ParsedTable;
}

static int IsRawSquare(const TEckenrichterPoint Corners[4])
{
    int Corner = 0;
    for (; Corner < 4; ++Corner)
        if (Corners[Corner].X != RawSquareCorners[Corner].X || Corners[Corner].Y != RawSquareCorners[Corner].Y)
            return 0;
    return 1;
}

/* Source corners the method can map from: usable ones for barycentric, the
 * raw square alone for bilinear. */
static int AcceptSourceCorners(const TTableRequest* Request, TBufferedStream* Error)
{
    const TEckenrichterSourceCheck Check = EckenrichterCheckSourceCorners(Request->FSourceCorners);
    const char* Corner = CornerNames[Check.Corner < 0 ? 0 : Check.Corner];
    switch (Check.Fault) {
    case ECKENRICHTER_USABLE:
        break;
    case ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE:
        BeginErrorLine(Error, "--source-corners: ");
        PutText(Error, Corner);
        return EndErrorLine(Error, " lies outside the raw square 0..255");
    case ECKENRICHTER_SOURCE_ON_ONE_LINE:
        BeginErrorLine(Error, "--source-corners: ");
        PutText(Error, Corner);
        return EndErrorLine(Error, " and its two neighbours lie on one line");
    case ECKENRICHTER_SOURCE_CROSSING:
        BeginErrorLine(Error, "--source-corners: ");
        return EndErrorLine(Error, "the quadrilateral crosses itself");
    case ECKENRICHTER_SOURCE_NOT_CONVEX:
        BeginErrorLine(Error, "--source-corners: the quadrilateral bends inward at ");
        return EndErrorLine(Error, Corner);
    }
    if (Request->FMethod == MethodBilinear && !IsRawSquare(Request->FSourceCorners)) {
        BeginErrorLine(Error, "--source-corners: bilinear maps from the raw square 0,0,255,0,255,255,0,255; ");
        return EndErrorLine(Error, "other source corners need --method barycentric");
    }
    return 1;
}

static void PrintPoint(const TTableRequest* Request, uint8_t U, uint8_t V, TBufferedStream* Output)
{
    const TEckenrichterPoint Mapped =
        Request->FMethod == MethodBilinear
            ? EckenrichterBilinear(Request->FTargetCorners, U, V)
            : EckenrichterBarycentric(Request->FSourceCorners, Request->FTargetCorners, U, V);
    PutInteger(Output, U);
    PutChar(Output, ',');
    PutInteger(Output, V);
    PutChar(Output, ',');
    PutInteger(Output, Mapped.X);
    PutChar(Output, ',');
    PutInteger(Output, Mapped.Y);
    PutChar(Output, '\n');
}

/* The points were checked when the request was parsed; here they are read
 * again rather than kept, which would cost RAM in proportion to them. */
static void PrintTable(const TTableRequest* Request, int ArgumentCount, const char* const* Arguments,
                       TBufferedStream* Output, TBufferedStream* Error)
{
    int Index = 0;
    int U;
    int V;
    if (!Request->FHasPoints) {
        for (U = 0; U <= 255; ++U)
            for (V = 0; V <= 255; ++V)
                PrintPoint(Request, (uint8_t)U, (uint8_t)V, Output);
        return;
    }
    while (Index < ArgumentCount) {
        const TOption Option = NextOption(ArgumentCount, Arguments, &Index);
        uint8_t PointU;
        uint8_t PointV;
        if (Option.FKind == OptionPoint && ParsePoint(Option.FValue, Error, &PointU, &PointV))
            PrintPoint(Request, PointU, PointV, Output);
    }
}

int RunTableProgram(int ArgumentCount, const char* const* Arguments, TTableStream Output, TTableStream Error)
{
    char OutputBuffer[OutputBufferSize];
    char ErrorBuffer[ErrorBufferSize];
    TBufferedStream BufferedOutput = BufferedStream(Output, OutputBuffer, OutputBufferSize);
    TBufferedStream BufferedError = BufferedStream(Error, ErrorBuffer, ErrorBufferSize);
    TTableRequest Request;
    const TParseOutcome Parsed = ParseRequest(ArgumentCount, Arguments, &BufferedError, &Request);
    if (Parsed == ParsedRefusal)
        return TableUsageError;
    if (Parsed == ParsedTable) {
        if (!AcceptSourceCorners(&Request, &BufferedError))
            return TableUsageError;
        PrintTable(&Request, ArgumentCount, Arguments, &BufferedOutput, &BufferedError);
    } else {
        PutText(&BufferedOutput, Usage);
    }
    Flush(&BufferedOutput);
    if (BufferedOutput.FFailed) {
        BeginErrorLine(&BufferedError, "cannot write the output");
        EndErrorLine(&BufferedError, "");
        return TableOutputError;
    }
    return TableSuccess;
}
