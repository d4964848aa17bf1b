#include "table/table_usage.h"

#include "eckenrichter_version.h"
#include "model/demo_calibration.h"
#include "table/decimal_text.h"
#include "table/table_formats.h"
#include "table/table_methods.h"

static const char Indent[] = "                          ";
static const char Corners[] =
    " [--corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy]\n"
    "                          [--source-corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy] [--point u,v]...\n"
    "                          [--raw-size N] [--rounding truncate|nearest] [--clamp X0,Y0,X1,Y1]\n";
static const char ScreenOptions[] = " [--screen W,H] [--device-name NAME] [--fit]";
static const char Description[] =
    "Prints u,v,x,y: where the probe point (u, v) of the N x N raw square lands in the\n"
    "quadrilateral of the target corners LO (top left), RO, RU, LU, one line per point; u and v\n"
    "run 0..N-1. Without --point, all N x N points, u in the outer loop. Barycentric and\n"
    "perspective map from the source corners, the raw readings measured at the targets;\n"
    "bilinear only from the raw square. Perspective is the projective map through the four\n"
    "corners, exact, for targets within -16777216..16777216; off the 32-bit range it gives\n"
    "-2147483648. Results are truncated toward zero, or rounded to the nearest integer (ties\n"
    "to even) with --rounding nearest; --clamp then keeps x within X0..X1 and y within Y0..Y1.\n";
static const char OtherFormats[] =
    "--format c writes the whole table as a C array instead, for N up to 362. For the screen\n"
    "of --screen W,H, --format libinput writes a udev rule, xinput an xinput command for the\n"
    "device of --device-name NAME, pointercal tslib's calibration, each fitted to the table, and\n"
    "svg a picture of the correction. The settings, and --fit, report on standard error how far\n"
    "each setting and method lies from the table.\n";
static const TEckenrichterPoint DefaultTargetCorners[4] = ECKENRICHTER_DEMO_TARGET_CORNERS;

/* Failures show when the program checks its output at the end. */
static void WriteText(TTableStream Output, const char* Text)
{
    uint32_t Length = 0;
    while (Text[Length] != '\0')
        ++Length;
    Output.FWrite(Output.FContext, Text, Length);
}

static void WriteInteger(TTableStream Output, int32_t Value)
{
    char Text[DecimalTextSize];
    Output.FWrite(Output.FContext, Text, DecimalText(Value, Text));
}

/* The options' synopsis, the methods and formats from their lists. */
static void WriteSynopsis(TTableFormats Formats, TTableStream Output)
{
    const uint32_t FormatCount = Formats == TableWritesEveryFormat ? TableFormatCount : 1;
    uint32_t Index = 0;
    WriteText(Output, "usage: eckenrichter-table [--method ");
    for (; Index < TableMethodCount; ++Index) {
        WriteText(Output, Index == 0 ? "" : "|");
        WriteText(Output, TableMethods[Index].FName);
    }
    WriteText(Output, "]");
    WriteText(Output, Corners);
    WriteText(Output, Indent);
    WriteText(Output, "[--format ");
    for (Index = 0; Index < FormatCount; ++Index) {
        WriteText(Output, Index == 0 ? "" : "|");
        WriteText(Output, TableFormats[Index].FName);
    }
    WriteText(Output, "]");
    WriteText(Output, Formats == TableWritesEveryFormat ? ScreenOptions : "");
    WriteText(Output, "\n");
}

/* The defaults, from the same definitions as the options take. */
static void WriteDefaults(TTableStream Output)
{
    int Corner = 0;
    WriteText(Output, "Every option also takes the form --name=value. Defaults: bilinear, the corners\n");
    for (; Corner < 4; ++Corner) {
        WriteText(Output, Corner == 0 ? "" : ",");
        WriteInteger(Output, DefaultTargetCorners[Corner].X);
        WriteText(Output, ",");
        WriteInteger(Output, DefaultTargetCorners[Corner].Y);
    }
    WriteText(Output, ", the source corners 0,0,N-1,0,N-1,N-1,0,N-1, N = ");
    WriteInteger(Output, ECKENRICHTER_DEMO_RAW_SIZE);
    WriteText(Output, ",\ntruncate, no clamp, csv.\n");
}

void TableWriteUsage(TTableFormats Formats, TTableStream Output)
{
    WriteSynopsis(Formats, Output);
    WriteText(Output, Description);
    if (Formats == TableWritesEveryFormat)
        WriteText(Output, OtherFormats);
    WriteDefaults(Output);
    WriteText(Output, "Eckenrichter " ECKENRICHTER_VERSION_TEXT "\n");
}

void TableWriteVersion(TTableStream Output)
{
    WriteText(Output, "eckenrichter-table " ECKENRICHTER_VERSION_TEXT "\n");
}
