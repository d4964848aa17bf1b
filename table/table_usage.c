/*
 * Writes the help and version texts of the table program to a caller's stream, piece by piece and
 * without a heap or a C library's formatting. Fixed stretches are string constants, while the
 * numbers, default corners and the words of --method and --format come from the constants and
 * tables the program is built with. Each option is a synopsis, padding up to a common column, then
 * its description; the length returned by each write is what the padding is computed from. No
 * write's result is looked at here, so the caller has to learn of a failed output from the stream
 * itself.
 */
#include "table/table_usage.h"

#include "eckenrichter_version.h"
#include "model/demo_calibration.h"
#include "table/decimal_text.h"
#include "table/table_formats.h"
#include "table/table_methods.h"

/* Where the options' descriptions start, as in eckenrichter-calibrate's. */
enum { DescriptionColumn = 24 };

/* Must hold exactly DescriptionColumn blanks: EndSynopsis points into it, so a shorter string
   would be read past its end and a longer one would misalign the descriptions. */
static const char Indent[] = "                        ";
static const char Description[] =
    "Usage: eckenrichter-table [OPTIONS]\n"
    "Prints u,v,x,y: where the probe point (u, v) of the N x N raw square lands in the quadrilateral\n"
    "of the target corners LO (top left), RO, RU, LU, one line per point. Barycentric and perspective\n"
    "map from the source corners, the raw readings measured at the targets; bilinear only from the\n"
    "raw square. Perspective is the projective map through the four corners, exact, for targets\n"
    "within -16777216..16777216; off the 32-bit range it gives -2147483648.\n"
    "\n";
static const char CsvOnly[] = "the lines u,v,x,y (eckenrichter-table writes the other formats)\n";
/* The first line follows the padding that WriteChoices leaves; the later ones carry their 24
   blanks themselves, so a change of DescriptionColumn has to be repeated here and in the other
   fixed texts. */
static const char EveryFormat[] = "the lines u,v,x,y (default); the whole table as a C array, for N up\n"
                                  "                        to 362; a udev rule, an xinput command, the same matrix as an\n"
                                  "                        xorg.conf.d section, or tslib's pointercal, each fitted to the\n"
                                  "                        table; or a picture of the correction\n";
/* The options of the formats that only the table tool writes, and its file. */
static const char ToolOptions[] =
    "  --screen W,H          the screen's size in pixels, for the settings, the picture and --fit\n"
    "  --device-name NAME    the device of the udev rule or the xorg.conf.d section (default every\n"
    "                        touchscreen), or of xinput\n"
    "  --fit                 report on standard error how far each setting and method lies from\n"
    "                        the table (the settings report it unasked)\n"
    "  --output FILE         write FILE instead of standard output, whole: it is replaced only\n"
    "                        once everything is written\n";
static const char Ending[] =
    "  --help                this text\n"
    "  --version             the program's version\n"
    "\n"
    "Every option also takes the form --name=value; a later option overrides an earlier one, but\n"
    "--point adds a point.\n"
    "Exit status: 0 done, 1 the output failed, 2 bad input (options, corners that cannot calibrate).\n"
    "The manual page eckenrichter-table(1) describes every option.\n";
static const TEckenrichterPoint DefaultTargetCorners[4] = ECKENRICHTER_DEMO_TARGET_CORNERS;

/* Failures show when the program checks its output at the end. Returns the
 * length written. */
static uint32_t WriteText(TTableStream Output, const char* Text)
{
    uint32_t Length = 0;
    /* Empty text still reaches FWrite, with a length of 0, as the first corner's separator does. */
    while (Text[Length] != '\0')
        ++Length;
    Output.FWrite(Output.FContext, Text, Length);
    return Length;
}

static void WriteInteger(TTableStream Output, int32_t Value)
{
    /* No terminating NUL is needed, since DecimalText returns the length. The longest value,
       -2147483648, takes 11 characters. */
    char Text[DecimalTextSize];
    Output.FWrite(Output.FContext, Text, DecimalText(Value, Text));
}

/* Ends an option's synopsis of Length characters: its description starts in
 * the description column, on the next line where the synopsis reaches it. */
static void EndSynopsis(TTableStream Output, uint32_t Length)
{
    /* Equality breaks the line too, so at least one blank always parts synopsis and description. */
    if (Length >= DescriptionColumn) {
        WriteText(Output, "\n");
        Length = 0;
    }
    /* Skipping Length blanks leaves the rest of the column: "  --raw-size N" has 14 characters, so
       10 blanks follow. After a line break Length is 0 and all 24 are written. */
    WriteText(Output, Indent + Length);
}

/* An option whose synopsis and description are fixed. */
static void WriteOption(TTableStream Output, const char* Synopsis, const char* Explanation)
{
    /* The synopsis is written while the argument is evaluated, hence before EndSynopsis pads after
       it. */
    EndSynopsis(Output, WriteText(Output, Synopsis));
    WriteText(Output, Explanation);
}

/* Together with FormatAt, gives WriteChoices one way to read either table; Index must lie below
   that table's count, as nothing checks it. */
static const char* MethodAt(uint32_t Index)
{
    return TableMethods[Index].FName;
}

static const char* FormatAt(uint32_t Index)
{
    return TableFormats[Index].FName;
}

/* "  NAME WORD|WORD|...", the words of a list, ended as a synopsis. */
static void WriteChoices(TTableStream Output, const char* Name, const char* (*WordAt)(uint32_t), uint32_t Count)
{
    uint32_t Length = WriteText(Output, Name);
    uint32_t Index = 0;
    for (; Index < Count; ++Index) {
        /* Separators count towards Length as well, or the description would start too far right. */
        Length += WriteText(Output, Index == 0 ? " " : "|");
        Length += WriteText(Output, WordAt(Index));
    }
    EndSynopsis(Output, Length);
}

static void WriteDefaultCorners(TTableStream Output)
{
    int Corner = 0;
    for (; Corner < 4; ++Corner) {
        /* Four pairs give eight numbers with seven commas, in the order --corners takes them, so
           the printed default can be passed back as it stands. */
        WriteText(Output, Corner == 0 ? "" : ",");
        WriteInteger(Output, DefaultTargetCorners[Corner].X);
        WriteText(Output, ",");
        WriteInteger(Output, DefaultTargetCorners[Corner].Y);
    }
}

/* Each option's last piece must end in a newline, because EndSynopsis counts columns from the
   start of the synopsis and knows nothing of text before it. */
void TableWriteUsage(TTableFormats Formats, TTableStream Output)
{
    WriteText(Output, Description);
    WriteChoices(Output, "  --method", MethodAt, TableMethodCount);
    WriteText(Output, "the mapping (default ");
    WriteText(Output, TableMethodName(ECKENRICHTER_BILINEAR));
    WriteText(Output, ")\n");
    WriteOption(Output, "  --corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy", "the target corners (default ");
    WriteDefaultCorners(Output);
    WriteText(Output, ")\n");
    WriteOption(Output, "  --source-corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy",
                "the raw readings at the targets (default 0,0,N-1,0,N-1,N-1,0,N-1)\n");
    WriteOption(Output, "  --raw-size N", "the raw square's side, ");
    WriteInteger(Output, ECKENRICHTER_RAW_SIZE_MIN);
    WriteText(Output, "..");
    WriteInteger(Output, ECKENRICHTER_RAW_SIZE_MAX);
    WriteText(Output, " (default ");
    WriteInteger(Output, ECKENRICHTER_DEMO_RAW_SIZE);
    WriteText(Output, ")\n");
    WriteOption(Output, "  --point u,v", "a probe point, each 0..N-1, repeatable (default all, u in the outer loop)\n");
    WriteOption(Output, "  --rounding truncate|nearest",
                "toward zero (default), or to the nearest integer, ties to even\n");
    WriteOption(Output, "  --clamp X0,Y0,X1,Y1", "keep x within X0..X1 and y within Y0..Y1 (default no clamp)\n");
    /* A count of 1 lists just the first entry of TableFormats, so that entry has to stay the
       format CsvOnly describes. */
    WriteChoices(Output, "  --format", FormatAt, Formats == TableWritesEveryFormat ? TableFormatCount : 1);
    WriteText(Output, Formats == TableWritesEveryFormat ? EveryFormat : CsvOnly);
    if (Formats == TableWritesEveryFormat)
        WriteText(Output, ToolOptions);
    WriteText(Output, Ending);
}

void TableWriteVersion(TTableStream Output)
{
    /* Joined at compile time, which requires ECKENRICHTER_VERSION_TEXT to be a string literal. */
    WriteText(Output, "eckenrichter-table " ECKENRICHTER_VERSION_TEXT "\n");
}
