#include "table/table_options.h"

#include "model/demo_calibration.h"
#include "table/error_line.h"
#include "table/table_methods.h"
#include "table/xorg_name.h"

enum {
    CornerValueCount = 8,
    ClampValueCount = 4,
    /* The largest C array a table may become: its N x N points of two
     * coordinates, at 4 bytes each where a value needs int32_t. */
    CArrayByteLimit = 1048576,
    CArrayPointBytes = 8,
    /* The X server keeps screen coordinates in 16-bit signed integers. */
    ScreenSideMax = 32767
};

static const TEckenrichterPoint InitialTargetCorners[4] = ECKENRICHTER_DEMO_TARGET_CORNERS;
static const char* const CornerNames[4] = {"LO", "RO", "RU", "LU"};
static const char* const RoundingNames[2] = {"truncate", "nearest"};

/* The options a program takes: the correction's, a table's unless it is
 * the filter, and its own. */
typedef struct TOptionSet {
    TTableFormats FFormats;
    TTableOwnOption* FOwn;
    uint32_t FOwnCount;
} TOptionSet;

/* What the options have given so far, and where a refusal goes. */
typedef struct TParse {
    TTableRequest* FRequest;
    TTableFormats FFormats;
    TTableRefusals FError;
    int FSourceCornersGiven;
} TParse;

/* Takes an option's value into the request, or refuses it. */
typedef int (*TValueParser)(TTableText Value, TParse* Parse);

typedef struct TKnownOption {
    const char* FName;
    int FTakesValue;
    /* Called with an empty value for an option that takes none; null for
     * --help and --version. */
    TValueParser FParse;
    /* An option of the table programs alone, unknown to the filter. */
    int FOfTables;
} TKnownOption;

typedef struct TOption {
    const TKnownOption* FKnown; /* null for an unknown option */
    TTableOwnOption* FOwn;      /* or one of the program's own */
    /* The name as the user wrote it, without "=value". */
    TTableText FName;
    TTableText FValue;
    int FHasValue;
} TOption;

typedef enum TNumberForm { NotAnInteger, BeyondInt32, Int32 } TNumberForm;

/* Text may hold NUL bytes, so Word's end is found by Word's terminator. */
static int TextEquals(TTableText Text, const char* Word)
{
    uint32_t Index = 0;
    for (; Index < Text.FLength; ++Index)
        if (Word[Index] == '\0' || Word[Index] != Text.FStart[Index])
            return 0;
    return Word[Index] == '\0';
}

/* An optional '-' and decimal digits: no '+', no spaces, no other base. */
static TNumberForm ReadInteger(TTableText Text, int32_t* Value)
{
    const int Negative = Text.FLength > 0 && Text.FStart[0] == '-';
    uint32_t Index = (uint32_t)Negative;
    /* Grows no further than 2^31, the magnitude of INT32_MIN: a longer
     * number lies beyond every range here. */
    uint32_t Magnitude = 0;
    int Beyond = 0;
    if (Index == Text.FLength)
        return NotAnInteger;
    for (; Index < Text.FLength; ++Index) {
        const char Character = Text.FStart[Index];
        const uint32_t Digit = (uint32_t)(Character - '0');
        if (Character < '0' || Character > '9')
            return NotAnInteger;
        if (Magnitude > (0x80000000u - Digit) / 10)
            Beyond = 1;
        else
            Magnitude = Magnitude * 10 + Digit;
    }
    if (Beyond || Magnitude > (Negative ? 0x80000000u : 0x7FFFFFFFu))
        return BeyondInt32;
    *Value = !Negative ? (int32_t)Magnitude : Magnitude == 0 ? 0 : -(int32_t)(Magnitude - 1) - 1;
    return Int32;
}

/* Each refusal writes its line and returns 0, the failure for the caller to
 * pass on. */
static int RefuseNotInteger(TTableText Text, const char* What, TTableRefusals Error)
{
    TTableErrorLine Line;
    TableErrorBegin(&Line, Error, What);
    TableErrorText(&Line, ": ");
    TableErrorQuoted(&Line, Text);
    TableErrorEnd(&Line, " is not an integer");
    return 0;
}

/* A refusal that Words say in full. */
static int RefuseOption(const char* Words, TTableRefusals Error)
{
    TTableErrorLine Line;
    TableErrorBegin(&Line, Error, Words);
    TableErrorEnd(&Line, "");
    return 0;
}

static int ParseInteger(TTableText Text, int32_t Low, int32_t High, const char* What, TTableRefusals Error,
                        int32_t* Value)
{
    TTableErrorLine Line;
    const TNumberForm Form = ReadInteger(Text, Value);
    if (Form == NotAnInteger)
        return RefuseNotInteger(Text, What, Error);
    if (Form == BeyondInt32 || *Value < Low || *Value > High) {
        /* Only digits and a sign come this far: the text needs no quoting. */
        TableErrorBegin(&Line, Error, What);
        TableErrorText(&Line, ": ");
        TableErrorBytes(&Line, Text);
        TableErrorText(&Line, " is outside ");
        TableErrorInteger(&Line, Low);
        TableErrorText(&Line, "..");
        TableErrorInteger(&Line, High);
        TableErrorEnd(&Line, "");
        return 0;
    }
    return 1;
}

static uint32_t CountValues(TTableText Text)
{
    uint32_t Count = 1;
    uint32_t Index = 0;
    for (; Index < Text.FLength; ++Index)
        Count += Text.FStart[Index] == ',';
    return Count;
}

/* Parts holds room for every comma-separated value of Text. */
static void SplitAtCommas(TTableText Text, TTableText* Parts)
{
    uint32_t Part = 0;
    uint32_t Index = 0;
    Parts[0].FStart = Text.FStart;
    Parts[0].FLength = 0;
    for (; Index < Text.FLength; ++Index) {
        if (Text.FStart[Index] == ',') {
            ++Part;
            Parts[Part].FStart = Text.FStart + Index + 1;
            Parts[Part].FLength = 0;
        } else {
            ++Parts[Part].FLength;
        }
    }
}

/* Splits Text at its commas into exactly Count parts. */
static int SplitValues(TTableText Text, uint32_t Count, const char* Option, TTableRefusals Error, TTableText* Parts)
{
    TTableErrorLine Line;
    const uint32_t Found = CountValues(Text);
    if (Found != Count) {
        TableErrorBegin(&Line, Error, Option);
        TableErrorText(&Line, " takes ");
        TableErrorInteger(&Line, (int32_t)Count);
        TableErrorText(&Line, " comma-separated values, got ");
        TableErrorInteger(&Line, (int32_t)Found);
        TableErrorEnd(&Line, "");
        return 0;
    }
    SplitAtCommas(Text, Parts);
    return 1;
}

/* Count (at most CornerValueCount) comma-separated 32-bit integers. */
static int ParseIntegers(TTableText Text, uint32_t Count, const char* Option, TTableRefusals Error, int32_t* Values)
{
    TTableText Parts[CornerValueCount];
    uint32_t Index = 0;
    if (!SplitValues(Text, Count, Option, Error, Parts))
        return 0;
    for (; Index < Count; ++Index)
        if (!ParseInteger(Parts[Index], INT32_MIN, INT32_MAX, Option, Error, &Values[Index]))
            return 0;
    return 1;
}

static int ParseCorners(TTableText Text, const char* Option, TTableRefusals Error, TEckenrichterPoint Corners[4])
{
    int32_t Values[CornerValueCount];
    int Corner = 0;
    if (!ParseIntegers(Text, CornerValueCount, Option, Error, Values))
        return 0;
    for (; Corner < 4; ++Corner) {
        Corners[Corner].X = Values[2 * Corner];
        Corners[Corner].Y = Values[2 * Corner + 1];
    }
    return 1;
}

/* The word at Index of a list of Count words. */
typedef const char* (*TWordAt)(uint32_t Index);

/* Value must be one of the Count words of WordAt; *Index says which. */
static int ParseWord(TTableText Value, const char* Option, TWordAt WordAt, uint32_t Count, TTableRefusals Error,
                     uint32_t* Index)
{
    TTableErrorLine Line;
    uint32_t Word = 0;
    for (; Word < Count; ++Word) {
        if (TextEquals(Value, WordAt(Word))) {
            *Index = Word;
            return 1;
        }
    }
    TableErrorBegin(&Line, Error, Option);
    TableErrorText(&Line, ": ");
    TableErrorQuoted(&Line, Value);
    TableErrorText(&Line, " is neither ");
    for (Word = 0; Word + 1 < Count; ++Word) {
        TableErrorText(&Line, Word == 0 ? "" : ", ");
        TableErrorText(&Line, WordAt(Word));
    }
    TableErrorText(&Line, " nor ");
    TableErrorEnd(&Line, WordAt(Count - 1));
    return 0;
}

static const char* MethodAt(uint32_t Index)
{
    return TableMethods[Index].FName;
}

static const char* RoundingAt(uint32_t Index)
{
    return RoundingNames[Index];
}

static const char* FormatAt(uint32_t Index)
{
    return TableFormats[Index].FName;
}

static int ParseMethod(TTableText Value, TParse* Parse)
{
    uint32_t Method = 0;
    if (!ParseWord(Value, "--method", MethodAt, TableMethodCount, Parse->FError, &Method))
        return 0;
    Parse->FRequest->FSetup.Method = TableMethods[Method].FMethod;
    return 1;
}

static int ParseRounding(TTableText Value, TParse* Parse)
{
    uint32_t Rounding = 0;
    if (!ParseWord(Value, "--rounding", RoundingAt, 2, Parse->FError, &Rounding))
        return 0;
    Parse->FRequest->FSetup.Rounding = Rounding == 1 ? ECKENRICHTER_NEAREST : ECKENRICHTER_TRUNCATE;
    Parse->FRequest->FRoundingGiven = 1;
    return 1;
}

static int ParseRawSize(TTableText Value, TParse* Parse)
{
    Parse->FRequest->FRawSizeGiven = 1;
    return ParseInteger(Value, ECKENRICHTER_RAW_SIZE_MIN, ECKENRICHTER_RAW_SIZE_MAX, "--raw-size", Parse->FError,
                        &Parse->FRequest->FSetup.RawSize);
}

static int ParseTargetCorners(TTableText Value, TParse* Parse)
{
    return ParseCorners(Value, "--corners", Parse->FError, Parse->FRequest->FSetup.TargetCorners);
}

static int ParseSourceCorners(TTableText Value, TParse* Parse)
{
    Parse->FSourceCornersGiven = 1;
    return ParseCorners(Value, "--source-corners", Parse->FError, Parse->FRequest->FSetup.SourceCorners);
}

/* Low must not lie beyond High on the axis Axis, "X" or "Y". */
static int AcceptClampAxis(int32_t Low, int32_t High, const char* Axis, TTableRefusals Error)
{
    TTableErrorLine Line;
    if (Low <= High)
        return 1;
    TableErrorBegin(&Line, Error, "--clamp: ");
    TableErrorText(&Line, Axis);
    TableErrorText(&Line, "0 ");
    TableErrorInteger(&Line, Low);
    TableErrorText(&Line, " is greater than ");
    TableErrorText(&Line, Axis);
    TableErrorText(&Line, "1 ");
    TableErrorInteger(&Line, High);
    TableErrorEnd(&Line, ": no value lies between them");
    return 0;
}

static int ParseClamp(TTableText Value, TParse* Parse)
{
    TTableRequest* Request = Parse->FRequest;
    int32_t Values[ClampValueCount];
    if (!ParseIntegers(Value, ClampValueCount, "--clamp", Parse->FError, Values) ||
        !AcceptClampAxis(Values[0], Values[2], "X", Parse->FError) ||
        !AcceptClampAxis(Values[1], Values[3], "Y", Parse->FError))
        return 0;
    Request->FClamped = 1;
    Request->FClampLow.X = Values[0];
    Request->FClampLow.Y = Values[1];
    Request->FClampHigh.X = Values[2];
    Request->FClampHigh.Y = Values[3];
    return 1;
}

static int ParseFormat(TTableText Value, TParse* Parse)
{
    TTableErrorLine Line;
    uint32_t Format = 0;
    if (!ParseWord(Value, "--format", FormatAt, TableFormatCount, Parse->FError, &Format))
        return 0;
    if (TableFormats[Format].FFormat != TableFormatCsv && Parse->FFormats == TableWritesCsv) {
        TableErrorBegin(&Line, Parse->FError, "--format: ");
        TableErrorQuoted(&Line, Value);
        TableErrorText(&Line, " is not written here: this program writes csv only; the table tool "
                              "eckenrichter-table writes ");
        TableErrorEnd(&Line, TableFormats[Format].FWhatTheToolWrites);
        return 0;
    }
    Parse->FRequest->FFormat = TableFormats[Format].FFormat;
    return 1;
}

static int ParseScreen(TTableText Value, TParse* Parse)
{
    TTableText Sides[2];
    TTableScreen* Screen = &Parse->FRequest->FScreen;
    Parse->FRequest->FScreenGiven = 1;
    return SplitValues(Value, 2, "--screen", Parse->FError, Sides) &&
           ParseInteger(Sides[0], 1, ScreenSideMax, "--screen W", Parse->FError, &Screen->FWidth) &&
           ParseInteger(Sides[1], 1, ScreenSideMax, "--screen H", Parse->FError, &Screen->FHeight);
}

/* A name without a NUL byte, which ends a C string: the system holds no Kind
 * ("device name", "file name") with one, and the option's refusal says so. */
static int AcceptWithoutNul(TTableText Value, const char* Option, const char* Kind, TTableRefusals Error)
{
    TTableErrorLine Line;
    uint32_t Index = 0;
    for (; Index < Value.FLength; ++Index) {
        if (Value.FStart[Index] == '\0') {
            TableErrorBegin(&Line, Error, Option);
            TableErrorText(&Line, ": ");
            TableErrorQuoted(&Line, Value);
            TableErrorText(&Line, " holds a NUL byte, which no ");
            TableErrorText(&Line, Kind);
            TableErrorEnd(&Line, " holds");
            return 0;
        }
    }
    return 1;
}

/* Any bytes but NUL: the kernel, udev and the X server hold the name as a C
 * string. Where the name goes decides the rest (CheckScreenOptions). */
static int ParseDeviceName(TTableText Value, TParse* Parse)
{
    if (Value.FLength == 0)
        return RefuseOption("--device-name: the name is empty", Parse->FError);
    if (!AcceptWithoutNul(Value, "--device-name", "device name", Parse->FError))
        return 0;
    Parse->FRequest->FDeviceNameGiven = 1;
    Parse->FRequest->FDeviceName = Value;
    return 1;
}

static int ParseFit(TTableText Value, TParse* Parse)
{
    TTableErrorLine Line;
    (void)Value;
    if (Parse->FFormats == TableWritesCsv) {
        TableErrorBegin(&Line, Parse->FError, "--fit is not reported here: this program writes csv only; the table "
                                              "tool eckenrichter-table reports the fit");
        TableErrorEnd(&Line, "");
        return 0;
    }
    Parse->FRequest->FFit = 1;
    return 1;
}

/* A file's name: any bytes but NUL. The C program writes to its standard
 * output only: on a microcontroller there are no files. */
static int ParseOutput(TTableText Value, TParse* Parse)
{
    if (Parse->FFormats == TableWritesCsv)
        return RefuseOption("--output is not written here: this program writes to standard output only; the table "
                            "tool eckenrichter-table writes files",
                            Parse->FError);
    if (Value.FLength == 0)
        return RefuseOption("--output: the file's name is empty", Parse->FError);
    if (!AcceptWithoutNul(Value, "--output", "file name", Parse->FError))
        return 0;
    Parse->FRequest->FOutputGiven = 1;
    Parse->FRequest->FOutput = Value;
    return 1;
}

/* The form of a point, two integers. Their range depends on --raw-size,
 * which may come later: CheckPoints checks it once every option is read. */
static int ParsePointForm(TTableText Value, TParse* Parse)
{
    TTableText Values[2];
    int32_t Unused;
    Parse->FRequest->FHasPoints = 1;
    if (!SplitValues(Value, 2, "--point", Parse->FError, Values))
        return 0;
    if (ReadInteger(Values[0], &Unused) == NotAnInteger)
        return RefuseNotInteger(Values[0], "--point u", Parse->FError);
    if (ReadInteger(Values[1], &Unused) == NotAnInteger)
        return RefuseNotInteger(Values[1], "--point v", Parse->FError);
    return 1;
}

static const TKnownOption KnownOptions[] = {
    {"--method", 1, ParseMethod, 0},
    {"--corners", 1, ParseTargetCorners, 0},
    {"--source-corners", 1, ParseSourceCorners, 0},
    {"--point", 1, ParsePointForm, 1},
    {"--raw-size", 1, ParseRawSize, 0},
    {"--rounding", 1, ParseRounding, 0},
    {"--clamp", 1, ParseClamp, 1},
    {"--format", 1, ParseFormat, 1},
    {"--screen", 1, ParseScreen, 0},
    {"--device-name", 1, ParseDeviceName, 1},
    {"--fit", 0, ParseFit, 1},
    {"--output", 1, ParseOutput, 1},
    {"--help", 0, 0, 0},
    {"-h", 0, 0, 0},
    {"--version", 0, 0, 0},
};

/* The table programs' options, which TableNextPoint walks. */
static const TOptionSet TableOptions = {TableWritesEveryFormat, 0, 0};

/* The option at *Index, "--name value" or "--name=value"; moves *Index past
 * it and its value. Only names that start with "--" split at their first
 * '=', as GNU tools take them. */
static TOption NextOption(const TOptionSet* Set, const TTableText* Arguments, uint32_t Count, uint32_t* Index)
{
    const TTableText Argument = Arguments[(*Index)++];
    const int Long = Argument.FLength >= 2 && Argument.FStart[0] == '-' && Argument.FStart[1] == '-';
    TOption Option;
    uint32_t NameLength = 0;
    uint32_t Known = 0;
    while (Long && NameLength < Argument.FLength && Argument.FStart[NameLength] != '=')
        ++NameLength;
    if (!Long)
        NameLength = Argument.FLength;
    Option.FName.FStart = Argument.FStart;
    Option.FName.FLength = NameLength;
    Option.FHasValue = NameLength < Argument.FLength;
    /* No arithmetic on the start of an empty argument, which may be null. */
    Option.FValue.FStart = Option.FHasValue ? Argument.FStart + NameLength + 1 : Argument.FStart;
    Option.FValue.FLength = Option.FHasValue ? Argument.FLength - NameLength - 1 : 0;
    Option.FKnown = 0;
    Option.FOwn = 0;
    for (; Known < sizeof KnownOptions / sizeof KnownOptions[0]; ++Known)
        if (TextEquals(Option.FName, KnownOptions[Known].FName) &&
            !(KnownOptions[Known].FOfTables && Set->FFormats == TableCorrectsTouches))
            Option.FKnown = &KnownOptions[Known];
    for (Known = 0; Known < Set->FOwnCount; ++Known)
        if (TextEquals(Option.FName, Set->FOwn[Known].FName))
            Option.FOwn = &Set->FOwn[Known];
    if (((Option.FKnown != 0 && Option.FKnown->FTakesValue) || Option.FOwn != 0) &&
        !Option.FHasValue && *Index < Count) {
        Option.FValue = Arguments[(*Index)++];
        Option.FHasValue = 1;
    }
    return Option;
}

static int IsPoint(const TOption* Option)
{
    return Option->FKnown != 0 && Option->FKnown->FParse == ParsePointForm;
}

/* The integers of one of the program's own options. */
static int ParseOwnOption(TTableText Value, TTableOwnOption* Own, TTableRefusals Error)
{
    TTableText Parts[TableOwnValueMax];
    uint32_t Index = 0;
    if (!SplitValues(Value, Own->FCount, Own->FName, Error, Parts))
        return 0;
    for (; Index < Own->FCount; ++Index)
        if (!ParseInteger(Parts[Index], Own->FLow, Own->FHigh, Own->FName, Error, &Own->FValues[Index]))
            return 0;
    Own->FGiven = 1;
    return 1;
}

static int ParseOption(const TOption* Option, TParse* Parse)
{
    TTableErrorLine Line;
    if (Option->FOwn != 0) {
        if (!Option->FHasValue) {
            TableErrorBegin(&Line, Parse->FError, Option->FOwn->FName);
            TableErrorEnd(&Line, " needs a value");
            return 0;
        }
        return ParseOwnOption(Option->FValue, Option->FOwn, Parse->FError);
    }
    if (Option->FKnown == 0) {
        TableErrorBegin(&Line, Parse->FError, "unknown option ");
        TableErrorQuoted(&Line, Option->FName);
        TableErrorEnd(&Line, " (see --help)");
        return 0;
    }
    /* A known name, as the program spells it: it needs no quoting. */
    if (Option->FKnown->FTakesValue != Option->FHasValue) {
        TableErrorBegin(&Line, Parse->FError, "");
        TableErrorBytes(&Line, Option->FName);
        TableErrorEnd(&Line, Option->FKnown->FTakesValue ? " needs a value" : " takes no value");
        return 0;
    }
    return Option->FKnown->FParse(Option->FValue, Parse);
}

/* Every point within the final raw square 0..RawSize-1. */
static int CheckPoints(const TOptionSet* Set, const TTableText* Arguments, uint32_t Count, int32_t RawSize,
                       TTableRefusals Error)
{
    uint32_t Index = 0;
    while (Index < Count) {
        const TOption Option = NextOption(Set, Arguments, Count, &Index);
        TTableText Values[2];
        int32_t Unused;
        if (!IsPoint(&Option))
            continue;
        SplitAtCommas(Option.FValue, Values);
        if (!ParseInteger(Values[0], 0, RawSize - 1, "--point u", Error, &Unused) ||
            !ParseInteger(Values[1], 0, RawSize - 1, "--point v", Error, &Unused))
            return 0;
    }
    return 1;
}

/* Points * 8, which may pass 2^32, as 1000 * (Points / 125) +
 * 8 * (Points % 125): the first part nonzero here, the second below 1000. */
static void PutArrayBytes(TTableErrorLine* Line, uint32_t Points)
{
    const uint32_t Rest = Points % 125 * 8;
    const char Digits[3] = {(char)('0' + Rest / 100), (char)('0' + Rest / 10 % 10), (char)('0' + Rest % 10)};
    TTableText RestText;
    RestText.FStart = Digits;
    RestText.FLength = 3;
    TableErrorInteger(Line, (int32_t)(Points / 125));
    TableErrorBytes(Line, RestText);
}

/* Checked before anything is computed. */
static int CheckFormat(const TTableRequest* Request, TTableRefusals Error)
{
    TTableErrorLine Line;
    const int32_t RawSize = Request->FSetup.RawSize;
    /* At most 32768^2 = 2^30. */
    const uint32_t Points = (uint32_t)RawSize * (uint32_t)RawSize;
    if (Request->FFormat != TableFormatC)
        return 1;
    if (Request->FHasPoints) {
        TableErrorBegin(&Line, Error, "--format c writes the whole table; leave out --point");
        TableErrorEnd(&Line, "");
        return 0;
    }
    if (Points <= CArrayByteLimit / CArrayPointBytes)
        return 1;
    TableErrorBegin(&Line, Error, "--format c: the array of a ");
    TableErrorInteger(&Line, RawSize);
    TableErrorText(&Line, " x ");
    TableErrorInteger(&Line, RawSize);
    TableErrorText(&Line, " table would take ");
    PutArrayBytes(&Line, Points);
    TableErrorEnd(&Line, " bytes, more than 1 MiB; compute the points on the device with EckenrichterCorrect "
                         "(model/eckenrichter_c.h) instead");
    return 0;
}

/* A refusal of the format named: "--format NAME" and Rest. */
static int RefuseFormat(TTableFormat Format, const char* Rest, TTableRefusals Error)
{
    TTableErrorLine Line;
    TableErrorBegin(&Line, Error, "--format ");
    TableErrorText(&Line, TableFormats[Format].FName);
    TableErrorEnd(&Line, Rest);
    return 0;
}

/* A udev rule holds a value in double quotes, on one line: a name with a
 * double quote or a control character has no place in it. */
static int CheckNameForUdev(TTableText Name, TTableRefusals Error)
{
    TTableErrorLine Line;
    uint32_t Index = 0;
    for (; Index < Name.FLength; ++Index) {
        const unsigned char Byte = (unsigned char)Name.FStart[Index];
        if (Byte == '"' || Byte < 0x20 || Byte == 0x7F) {
            TableErrorBegin(&Line, Error, "--device-name: ");
            TableErrorQuoted(&Line, Name);
            TableErrorEnd(&Line, Byte == '"' ? " holds a double quote, which a udev rule cannot hold"
                                             : " holds a control character, which a udev rule cannot hold");
            return 0;
        }
    }
    return 1;
}

/* MatchProduct holds the name in an xorg.conf.d section. */
static int CheckNameForXorg(TTableText Name, TTableRefusals Error)
{
    TTableErrorLine Line;
    const char* const Fault = TableXorgNameFault(Name);
    if (Fault == 0)
        return 1;
    TableErrorBegin(&Line, Error, "--device-name: ");
    TableErrorQuoted(&Line, Name);
    TableErrorText(&Line, " ");
    TableErrorEnd(&Line, Fault);
    return 0;
}

/* The settings and the picture cover the whole raw square on the screen of
 * --screen, unclamped: they take no --point or --clamp. --screen serves them
 * and --fit; --device-name names the device of a udev rule, an xinput
 * command or an xorg.conf.d section. */
static int CheckScreenOptions(const TTableRequest* Request, TTableFormats Formats, TTableRefusals Error)
{
    const TTableFormat Format = Request->FFormat;
    const int OnScreen = TableFormatMapsOntoScreen(Format);
    const int NamesDevice = Format == TableFormatLibinput || Format == TableFormatXinput || Format == TableFormatXorg;
    if (Formats == TableCorrectsTouches && !Request->FScreenGiven)
        return RefuseOption("--screen W,H is needed: the screen's size in pixels, on which the touches land", Error);
    if (Formats == TableCorrectsTouches)
        return 1;
    if (OnScreen && Request->FHasPoints)
        return RefuseFormat(Format, " covers the whole raw square; leave out --point", Error);
    if (OnScreen && Request->FClamped)
        return RefuseFormat(Format, " maps the raw square unclamped; leave out --clamp", Error);
    if (OnScreen && !Request->FScreenGiven)
        return RefuseFormat(Format, " needs --screen W,H, the screen's size in pixels", Error);
    if (Request->FFit && !Request->FScreenGiven)
        return RefuseOption("--fit needs --screen W,H, the screen's size in pixels", Error);
    if (Request->FScreenGiven && !OnScreen && !Request->FFit)
        return RefuseOption("--screen is for --format libinput, xinput, xorg, pointercal or svg, or --fit", Error);
    if (Request->FDeviceNameGiven && !NamesDevice)
        return RefuseOption("--device-name is for --format libinput, xinput or xorg", Error);
    if (Format == TableFormatXinput && !Request->FDeviceNameGiven)
        return RefuseFormat(Format, " needs --device-name NAME: xinput sets the matrix of one device", Error);
    if (Format == TableFormatLibinput && Request->FDeviceNameGiven)
        return CheckNameForUdev(Request->FDeviceName, Error);
    if (Format == TableFormatXorg && Request->FDeviceNameGiven)
        return CheckNameForXorg(Request->FDeviceName, Error);
    return 1;
}

/* The setup as EckenrichterPrepare finds it, a fault worded with the corners
 * and the raw square it concerns. */
static int CheckSetup(TTableRequest* Request, TTableRefusals Error)
{
    const TEckenrichterSourceCheck Check = EckenrichterPrepare(&Request->FSetup, &Request->FCorrection);
    const uint32_t At = Check.Corner < 0 ? 0u : (uint32_t)Check.Corner;
    const TEckenrichterPoint Corner = Request->FSetup.SourceCorners[At];
    TTableErrorLine Line;
    switch (Check.Fault) {
    case ECKENRICHTER_USABLE:
        return 1;
    case ECKENRICHTER_SOURCE_OUTSIDE_RAW_SQUARE:
        TableErrorBegin(&Line, Error, "--source-corners: ");
        TableErrorText(&Line, CornerNames[At]);
        TableErrorText(&Line, " (");
        TableErrorInteger(&Line, Corner.X);
        TableErrorText(&Line, ", ");
        TableErrorInteger(&Line, Corner.Y);
        TableErrorText(&Line, ") lies outside the raw square 0..");
        TableErrorInteger(&Line, Request->FSetup.RawSize - 1);
        TableErrorEnd(&Line, "");
        break;
    case ECKENRICHTER_SOURCE_ON_ONE_LINE:
        TableErrorBegin(&Line, Error, "--source-corners: ");
        TableErrorText(&Line, CornerNames[(At + 3) % 4]);
        TableErrorText(&Line, ", ");
        TableErrorText(&Line, CornerNames[At]);
        TableErrorText(&Line, " and ");
        TableErrorText(&Line, CornerNames[(At + 1) % 4]);
        TableErrorEnd(&Line, " lie on one line: their triangle has zero area");
        break;
    case ECKENRICHTER_SOURCE_CROSSING:
        TableErrorBegin(&Line, Error, "--source-corners: the quadrilateral LO, RO, RU, LU crosses itself");
        TableErrorEnd(&Line, "");
        break;
    case ECKENRICHTER_SOURCE_NOT_CONVEX:
        TableErrorBegin(&Line, Error, "--source-corners: the quadrilateral is not convex: it bends inward at ");
        TableErrorEnd(&Line, CornerNames[At]);
        break;
    case ECKENRICHTER_BILINEAR_NEEDS_RAW_SQUARE:
        TableErrorBegin(&Line, Error, "--method bilinear maps from the raw square only; other --source-corners need ");
        TableErrorEnd(&Line, "--method barycentric or perspective");
        break;
    case ECKENRICHTER_TARGET_OUT_OF_RANGE:
        TableErrorBegin(&Line, Error, "--corners: ");
        TableErrorText(&Line, CornerNames[At]);
        TableErrorText(&Line, " (");
        TableErrorInteger(&Line, Request->FSetup.TargetCorners[At].X);
        TableErrorText(&Line, ", ");
        TableErrorInteger(&Line, Request->FSetup.TargetCorners[At].Y);
        TableErrorEnd(&Line, ") lies beyond -16777216..16777216, where --method perspective reaches");
        break;
    case ECKENRICHTER_TARGET_ON_ONE_LINE:
        TableErrorBegin(&Line, Error, "--corners: ");
        TableErrorText(&Line, CornerNames[(At + 3) % 4]);
        TableErrorText(&Line, ", ");
        TableErrorText(&Line, CornerNames[At]);
        TableErrorText(&Line, " and ");
        TableErrorText(&Line, CornerNames[(At + 1) % 4]);
        TableErrorEnd(&Line, " lie on one line: no perspective reaches them");
        break;
    default:
        /* The options give no method, rounding or raw size that the
         * correction refuses; a fault it learns later still gets its line. */
        TableErrorBegin(&Line, Error, "the correction refuses this setup: fault ");
        TableErrorInteger(&Line, Check.Fault);
        TableErrorEnd(&Line, "");
        break;
    }
    return 0;
}

static void SetDefaults(TTableRequest* Request)
{
    int Corner = 0;
    Request->FSetup.Method = ECKENRICHTER_BILINEAR;
    Request->FSetup.Rounding = ECKENRICHTER_TRUNCATE;
    Request->FSetup.RawSize = ECKENRICHTER_DEMO_RAW_SIZE;
    for (; Corner < 4; ++Corner)
        Request->FSetup.TargetCorners[Corner] = InitialTargetCorners[Corner];
    Request->FRawSizeGiven = 0;
    Request->FRoundingGiven = 0;
    Request->FClamped = 0;
    Request->FFormat = TableFormatCsv;
    Request->FHasPoints = 0;
    Request->FScreenGiven = 0;
    Request->FScreen.FWidth = 0;
    Request->FScreen.FHeight = 0;
    Request->FDeviceNameGiven = 0;
    Request->FDeviceName.FStart = "";
    Request->FDeviceName.FLength = 0;
    Request->FFit = 0;
    Request->FOutputGiven = 0;
    Request->FOutput.FStart = "";
    Request->FOutput.FLength = 0;
}

/* The raw square 0..RawSize-1, in corner order LO, RO, RU, LU. */
static void SetRawSquare(int32_t RawSize, TEckenrichterPoint Corners[4])
{
    const int32_t Last = RawSize - 1;
    Corners[0].X = 0;
    Corners[0].Y = 0;
    Corners[1].X = Last;
    Corners[1].Y = 0;
    Corners[2].X = Last;
    Corners[2].Y = Last;
    Corners[3].X = 0;
    Corners[3].Y = Last;
}

TTableParse TableParseProgramOptions(const TTableText* Arguments, uint32_t Count, TTableFormats Formats,
                                     TTableOwnOption* Own, uint32_t OwnCount, TTableStream Error,
                                     TTableRequest* Request)
{
    uint32_t Index = 0;
    TOptionSet Set;
    TParse Parse;
    Set.FFormats = Formats;
    Set.FOwn = Own;
    Set.FOwnCount = OwnCount;
    Parse.FRequest = Request;
    Parse.FFormats = Formats;
    Parse.FError.FStream = Error;
    Parse.FError.FProgram = Formats == TableCorrectsTouches ? "eckenrichter-filter" : "eckenrichter-table";
    Parse.FSourceCornersGiven = 0;
    SetDefaults(Request);
    for (; Index < OwnCount; ++Index)
        Own[Index].FGiven = 0;
    Index = 0;
    while (Index < Count) {
        const TOption Option = NextOption(&Set, Arguments, Count, &Index);
        if (Option.FOwn == 0 && Option.FKnown != 0 && Option.FKnown->FParse == 0 && !Option.FHasValue)
            return TextEquals(Option.FName, "--version") ? TableParsedVersion : TableParsedHelp;
        if (!ParseOption(&Option, &Parse))
            return TableParsedRefusal;
    }
    /* The default source corners are the final raw square. */
    if (!Parse.FSourceCornersGiven)
        SetRawSquare(Request->FSetup.RawSize, Request->FSetup.SourceCorners);
    if (!CheckPoints(&Set, Arguments, Count, Request->FSetup.RawSize, Parse.FError) ||
        !CheckFormat(Request, Parse.FError) || !CheckScreenOptions(Request, Formats, Parse.FError) ||
        !CheckSetup(Request, Parse.FError))
        return TableParsedRefusal;
    return TableParsedRequest;
}

TTableParse TableParseOptions(const TTableText* Arguments, uint32_t Count, TTableFormats Formats, TTableStream Error,
                              TTableRequest* Request)
{
    return TableParseProgramOptions(Arguments, Count, Formats, 0, 0, Error, Request);
}

int TableNextPoint(const TTableText* Arguments, uint32_t Count, uint32_t* Cursor, TEckenrichterPoint* Point)
{
    while (*Cursor < Count) {
        const TOption Option = NextOption(&TableOptions, Arguments, Count, Cursor);
        TTableText Values[2];
        if (!IsPoint(&Option))
            continue;
        /* Accepted already: two integers within the raw square. */
        SplitAtCommas(Option.FValue, Values);
        ReadInteger(Values[0], &Point->X);
        ReadInteger(Values[1], &Point->Y);
        return 1;
    }
    return 0;
}
