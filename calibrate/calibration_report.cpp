/*
 * Lays out the plain-text reports of a calibration and of a check from taps and distances that the
 * callers hand over. Both reports go through TableText, which prints one row a tap and sums up the
 * figure columns; the report functions choose the columns, the first row shown and the first row
 * counted. Taps, pairs and figures are parallel lists, so an index means the same tap in each of
 * them, and the corner taps come first. SetupOfTaps relies on that order too when it turns the
 * corner taps into a setup for the correction.
 */
#include "calibrate/calibration_report.h"

#include <algorithm>
#include <cmath>

#include "stacks/decimal_format.h"
#include "table/table_methods.h"

namespace {

// FModel does two jobs in CalibrationReport: it picks the model's entry in the figures, and
// through IsCorrection it decides the legend's ending and whether the model appears in the second
// table.
struct TModelColumn {
    TSettingModel FModel;
    const char* FHeading;
    const char* FLegend;
};

// The columns in TSettingModel's order: those that tests read keep their
// places, tslib's came last.
constexpr TModelColumn ModelColumns[] = {
    {TSettingModel::Libinput, "libinput", "libinput's setting as libinput applies it (--format libinput)"},
    {TSettingModel::XServer, "X server", "the X server's setting as it applies it (--format xinput, xorg)"},
    {TSettingModel::Barycentric, "barycentric", "the correction on the device (--format setup, table)"},
    {TSettingModel::Perspective, "perspective", "the correction on the device (--format setup, table)"},
    {TSettingModel::Tslib, "tslib", "tslib's pointercal as tslib applies it (--format pointercal)"},
};

// FFigures is a reference and not a copy: the vector behind it has to outlive the column, and it
// needs an entry for each tap up to the last, as TableText looks figures up by the tap's index.
struct TColumn {
    const char* FHeading;
    const std::vector<std::optional<double>>& FFigures;
};

// A column of a pair of numbers a tap, "x, y".
struct TPairColumn {
    const char* FHeading;
    // One text a tap, corners included, even for a table that starts after the corners: TableText
    // indexes by the tap and not by the printed row.
    std::vector<std::string> FPairs;
};

// A text as wide as Width or wider comes back whole. The comparison comes before the subtraction
// because size_t is unsigned: 5 - 7 would wrap to a huge count of spaces.
std::string PadLeft(const std::string& Text, size_t Width)
{
    return std::string(Width > Text.size() ? Width - Text.size() : 0, ' ') + Text;
}

std::string PadRight(const std::string& Text, size_t Width)
{
    return Text + std::string(Width > Text.size() ? Width - Text.size() : 0, ' ');
}

std::string PairText(int32_t X, int32_t Y)
{
    return std::to_string(X) + ", " + std::to_string(Y);
}

std::string AxisText(const char* Name, const TDeviceAxis& Axis)
{
    return std::string(Name) + " " + std::to_string(Axis.FMinimum) + ".." + std::to_string(Axis.FMaximum);
}

// The widths include the gap to the next column: "barycentric" has 11 characters and leaves 2 of
// LegendWidth's 13, and a pair such as "12345, 12345" has 12 and leaves 2 of PairWidth's 14.
constexpr size_t CrossWidth = 8, PairWidth = 14, LegendWidth = 13;

// The heading sets the width, with two spaces to part it from the column before: "tslib" gives 7.
// A figure wider than that is not cut but pushes the rest of its row to the right.
size_t ColumnWidth(const TColumn& Column)
{
    return std::string(Column.FHeading).size() + 2;
}

TPairColumn CrossesColumn(const std::vector<TTakenTap>& Taps)
{
    TPairColumn Column{"screen", {}};
    for (const TTakenTap& Tap : Taps)
        Column.FPairs.push_back(PairText(Tap.FCross.FX, Tap.FCross.FY));
    return Column;
}

TPairColumn RawColumn(const std::vector<TTakenTap>& Taps)
{
    TPairColumn Column{"raw tap", {}};
    for (const TTakenTap& Tap : Taps)
        Column.FPairs.push_back(PairText(Tap.FRaw.X, Tap.FRaw.Y));
    return Column;
}

// The lines of the taps from FirstTap on, their pairs and a figure per
// column, then the largest and the RMS figure of each column over the taps
// from FirstMeasured on, at the Measured crosses.
std::string TableText(const std::vector<TTakenTap>& Taps, const std::vector<TPairColumn>& Pairs,
                      const std::vector<TColumn>& Columns, size_t FirstTap, size_t FirstMeasured,
                      const std::string& Measured)
{
    std::string Text = "  " + PadRight("cross", CrossWidth);
    for (const TPairColumn& Pair : Pairs)
        Text += PadRight(Pair.FHeading, PairWidth);
    for (const TColumn& Column : Columns)
        Text += PadLeft(Column.FHeading, ColumnWidth(Column));
    Text += '\n';
    // The distances that count for the two summary lines, a list per column, as columns may lack
    // figures at different taps.
    std::vector<std::vector<double>> Figures(Columns.size());
    for (size_t Index = FirstTap; Index < Taps.size(); ++Index) {
        Text += "  " + PadRight(Taps[Index].FCross.FName, CrossWidth);
        for (const TPairColumn& Pair : Pairs)
            Text += PadRight(Pair.FPairs[Index], PairWidth);
        for (size_t Column = 0; Column < Columns.size(); ++Column) {
            // Two separate decisions follow: a missing figure is printed as "-" and kept out of
            // the summary, so it never counts as 0, while a figure before FirstMeasured is printed
            // but not counted.
            const std::optional<double>& Figure = Columns[Column].FFigures[Index];
            if (Figure && Index >= FirstMeasured)
                Figures[Column].push_back(*Figure);
            Text += PadLeft(Figure ? TwoDecimals(*Figure) : "-", ColumnWidth(Columns[Column]));
        }
        Text += '\n';
    }
    // The summary labels span the cross column and the pair columns, so that their figures stand
    // under the right headings: with two pair columns that is 8 + 14 * 2 = 36 characters.
    const size_t LabelWidth = CrossWidth + PairWidth * Pairs.size();
    std::string Largest = "  " + PadRight("largest at the " + Measured, LabelWidth);
    std::string Rms = "  " + PadRight("RMS at the " + Measured, LabelWidth);
    for (size_t Column = 0; Column < Columns.size(); ++Column) {
        const std::vector<double>& Distances = Figures[Column];
        std::string LargestText = "-", RmsText = "-";
        // With no distance counted both texts stay "-": max_element would return the end of the
        // list, which must not be dereferenced, and the mean would divide by 0. Distances of 3 and
        // 4 give a largest of 4 and an RMS of sqrt(25 / 2), about 3.54.
        if (!Distances.empty()) {
            double Sum = 0;
            for (const double Distance : Distances)
                Sum += Distance * Distance;
            LargestText = TwoDecimals(*std::max_element(Distances.begin(), Distances.end()));
            RmsText = TwoDecimals(std::sqrt(Sum / static_cast<double>(Distances.size())));
        }
        Largest += PadLeft(LargestText, ColumnWidth(Columns[Column]));
        Rms += PadLeft(RmsText, ColumnWidth(Columns[Column]));
    }
    return Text + Largest + '\n' + Rms + '\n';
}

// Every refused tap and why, each where it was (At "raw " for a device's
// readings, "" for pixels); or that none was.
std::string RefusalsText(const std::vector<TRefusal>& Refusals, const std::string& At)
{
    if (Refusals.empty())
        return "No tap was refused.\n";
    std::string Text = "Refused taps, each asked for again:\n";
    for (const TRefusal& Refusal : Refusals) {
        Text += "  " + Refusal.FCross;
        // A refusal without a position still gets its line, with the cross and the reason alone.
        if (Refusal.FRaw)
            Text += " at " + At + PairText(Refusal.FRaw->X, Refusal.FRaw->Y);
        Text += ": " + Refusal.FReason + '\n';
    }
    return Text;
}

}  // namespace

// Taken must hold at least CornerCrosses taps with the corners first, as the loop reads them
// unchecked. Source and target corners share an index, so each raw reading stays paired with the
// pixel of the cross it was tapped at.
TEckenrichterSetup SetupOfTaps(int32_t Method, int32_t RawSize, const std::vector<TTakenTap>& Taken)
{
    TEckenrichterSetup Setup{Method, ECKENRICHTER_NEAREST, RawSize, {}, {}};
    for (size_t Corner = 0; Corner < CornerCrosses; ++Corner) {
        Setup.SourceCorners[Corner] = Taken[Corner].FRaw;
        Setup.TargetCorners[Corner] = {Taken[Corner].FCross.FX, Taken[Corner].FCross.FY};
    }
    return Setup;
}

std::string CalibrationReport(const TCalibrationRecord& Record, const TCalibrationFigures& Figures)
{
    const TDeviceAxes& Axes = Record.FReadings.FAxes;
    const int32_t Shift = Record.FReadings.FShift;
    const std::string Taps = std::to_string(Record.FTaken.size());
    std::string Report = "eckenrichter-calibrate: calibrated \"" + Record.FDeviceName + "\" on the " +
                         std::to_string(Record.FScreen.FWidth) + " x " + std::to_string(Record.FScreen.FHeight) +
                         " screen from " + Taps + " taps; the correction on the device takes the " +
                         TableMethodName(Record.FSetup.Method) + " method.\n";
    // The shift is mentioned only where it is above 0. The range ends one below RawSize because
    // raw readings count from 0: a RawSize of 4096 prints "0..4095".
    Report += "Device readings " + AxisText("x", Axes.FX) + ", " + AxisText("y", Axes.FY) +
              "; raw readings (reading - minimum)" + (Shift > 0 ? " >> " + std::to_string(Shift) : std::string()) +
              ", 0.." + std::to_string(Record.FSetup.RawSize - 1) + ".\n";

    Report += "The distance in pixels from each cross at which its tap lands:\n";
    // Both lists refer to vectors inside Figures, which the caller keeps alive until the report is
    // returned.
    std::vector<TColumn> Fitted, LeftOut;
    for (const TModelColumn& Column : ModelColumns) {
        // A correction depends on the corner taps alone, so leaving a measuring tap out changes
        // nothing for it: it gets a column in the first table and none in the second.
        const bool Correction = IsCorrection(Column.FModel);
        Report += "  " + PadRight(Column.FHeading, LegendWidth) + Column.FLegend +
                  (Correction ? ", made of the 4 corner taps\n" : ", fitted to all " + Taps + " taps\n");
        Fitted.push_back({Column.FHeading, Figures[Column.FModel].FFitted});
        if (!Correction)
            LeftOut.push_back({Column.FHeading, Figures[Column.FModel].FLeftOut});
    }
    const std::vector<TPairColumn> Pairs = {CrossesColumn(Record.FTaken), RawColumn(Record.FTaken)};
    // Rows start at tap 0 but the summary starts after the corners. With nine taps, four of them
    // corners, rows 0 to 8 are shown and taps 4 to 8 are counted.
    Report += TableText(Record.FTaken, Pairs, Fitted, 0, CornerCrosses, "measuring crosses");
    Report += "The same with each measuring tap left out of the stacks' fits (the correction on the device never "
              "takes it):\n";
    // Here the rows start after the corners as well, so the left-out figures at corner indexes are
    // never looked up.
    Report += TableText(Record.FTaken, Pairs, LeftOut, CornerCrosses, CornerCrosses, "measuring crosses");
    Report += RefusalsText(Record.FRefusals, "raw ");
    return Report;
}

// Distances and FLanded must both run parallel to FTaken, as the table reads them by the tap's
// index.
std::string CheckReport(const TCheckRecord& Record, const std::vector<std::optional<double>>& Distances)
{
    const std::string Device = Record.FDeviceName.empty() ? "the touches the window received"
                                                          : "\"" + Record.FDeviceName + "\"";
    std::string Report = "eckenrichter-calibrate: checked " + Device + " on the " +
                         std::to_string(Record.FScreen.FWidth) + " x " + std::to_string(Record.FScreen.FHeight) +
                         " screen from " + std::to_string(Record.FTaken.size()) + " taps.\n";
    Report += "The distance in pixels from each cross at which its tap lands:\n";
    Report += "  " + PadRight("now", LegendWidth) + "the stack as it is now: " + Record.FStack + '\n';
    std::vector<TPairColumn> Pairs = {CrossesColumn(Record.FTaken)};
    // Without device readings there are no raw values to show, and the refusals below then give
    // plain pixels without the "raw " prefix.
    if (Record.FReadings)
        Pairs.push_back(RawColumn(Record.FTaken));
    TPairColumn Landed{"landed", {}};
    for (const TEckenrichterPoint Pixel : Record.FLanded)
        Landed.FPairs.push_back(PairText(Pixel.X, Pixel.Y));
    Pairs.push_back(Landed);
    // Both starts are 0: nothing is fitted in a check, so the corners count in the summary like
    // the other crosses.
    Report += TableText(Record.FTaken, Pairs, {{"now", Distances}}, 0, 0, "crosses");
    return Report + RefusalsText(Record.FRefusals, Record.FReadings ? "raw " : "");
}
