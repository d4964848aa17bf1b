#include "table/table_usage.h"

#include "eckenrichter_version.h"
#include "model/demo_calibration.h"
#include "table/decimal_text.h"
#include "table/table_methods.h"

static const char Corners[] =
    " [--corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy]\n"
    "                          [--source-corners LOx,LOy,ROx,ROy,RUx,RUy,LUx,LUy] [--point u,v]...\n"
    "                          [--raw-size N] [--rounding truncate|nearest] [--clamp X0,Y0,X1,Y1]\n";
static const char FormatsCsv[] = "                          [--format csv]\n";
static const char FormatsCsvAndC[] = "                          [--format csv|c]\n";
static const char Description[] =
    "Prints u,v,x,y: where the probe point (u, v) of the N x N raw square lands in the\n"
    "quadrilateral of the target corners LO (top left), RO, RU, LU, one line per point; u and v\n"
    "run 0..N-1. Without --point, all N x N points, u in the outer loop. Barycentric maps from\n"
    "the source corners, the raw readings measured at the targets; bilinear only from the raw\n"
    "square. Results are truncated toward zero, or rounded to the nearest integer (ties to\n"
    "even) with --rounding nearest; --clamp then keeps x within X0..X1 and y within Y0..Y1.\n";
static const char CArray[] = "--format c writes the whole table as a C array instead, for N up to 362.\n";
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

/* The first lines of the synopsis, the methods from their list. */
static void WriteSynopsis(TTableStream Output)
{
    uint32_t Index = 0;
    WriteText(Output, "usage: eckenrichter-table [--method ");
    for (; Index < TableMethodCount; ++Index) {
        WriteText(Output, Index == 0 ? "" : "|");
        WriteText(Output, TableMethods[Index].FName);
    }
    WriteText(Output, "]");
    WriteText(Output, Corners);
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
    const int WritesC = Formats == TableWritesCsvAndC;
    WriteSynopsis(Output);
    WriteText(Output, WritesC ? FormatsCsvAndC : FormatsCsv);
    WriteText(Output, Description);
    if (WritesC)
        WriteText(Output, CArray);
    WriteDefaults(Output);
    WriteText(Output, "Eckenrichter " ECKENRICHTER_VERSION_TEXT "\n");
}
