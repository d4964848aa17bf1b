/*
 * Judges whether a setting's largest distance stays within a tolerance, and words the result.
 * JudgeCalibration turns the format asked for into a row of Forms, and that row's kind together
 * with the method into a model, whose figures Largest reduces to one number. Beyond the tolerance
 * it weighs the offered forms the same way and fills the verdict's two lists, which VerdictText
 * then reads. JudgeCheck builds the same verdict type with both lists empty, so its result is
 * worded by CheckText. An infinite distance marks a tap that could not be placed and exceeds any
 * finite tolerance.
 */
#include "calibrate/calibration_verdict.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "calibrate/taps/crosses.h"
#include "stacks/decimal_format.h"
#include "table/table_methods.h"

namespace {

// Groups forms by the model behind them. Correction stands for two models, so it takes the method
// as well to find the figures, see ModelOf.
enum class TFormKind { Libinput, Tslib, XServer, Correction };

struct TForm {
    const char* FName;
    const char* FOption;
    TFormKind FKind;
    // Whether the verdict offers it instead of the form asked for: the forms
    // that hold more than an affine map.
    bool FOffered;
};

// Every form of the setting that the verdict names, in the order it names
// them. The input filter (--format udevmon) applies the correction on the
// device to a Wayland desktop's events: it leaves what the correction does.
constexpr TForm Forms[] = {
    {"libinput's setting", "--format libinput", TFormKind::Libinput, false},
    {"tslib's pointercal", "--format pointercal", TFormKind::Tslib, false},
    {"the X server's setting", "--format xinput", TFormKind::XServer, true},
    {"the correction on the device", "--format setup", TFormKind::Correction, true},
    {"the input filter", "--format udevmon", TFormKind::Correction, true},
};

// Returns a reference into Forms and not a copy, as JudgeCalibration recognises the form asked for
// by its address. Option is compared by content and has to match FOption exactly; a text found in
// no row gives the first one.
const TForm& FormWrittenBy(std::string_view Option)
{
    for (const TForm& Form : Forms)
        if (Form.FOption == Option)
            return Form;
    return Forms[0];
}

// Formats that write the same setting share a row: Xorg is judged and named as xinput, and Table
// as setup.
const TForm& FormOf(TSettingFormat Format)
{
    switch (Format) {
    case TSettingFormat::Libinput:
        return FormWrittenBy("--format libinput");
    case TSettingFormat::Pointercal:
        return FormWrittenBy("--format pointercal");
    case TSettingFormat::Xinput:
    case TSettingFormat::Xorg:
        return FormWrittenBy("--format xinput");
    case TSettingFormat::Udevmon:
        return FormWrittenBy("--format udevmon");
    case TSettingFormat::Setup:
    case TSettingFormat::Table:
        break;
    }
    return FormWrittenBy("--format setup");
}

// The method matters for a correction alone. A method other than ECKENRICHTER_BARYCENTRIC is taken
// as perspective.
TSettingModel ModelOf(TFormKind Kind, int32_t Method)
{
    switch (Kind) {
    case TFormKind::Libinput:
        return TSettingModel::Libinput;
    case TFormKind::Tslib:
        return TSettingModel::Tslib;
    case TFormKind::XServer:
        return TSettingModel::XServer;
    case TFormKind::Correction:
        break;
    }
    return Method == ECKENRICHTER_BARYCENTRIC ? TSettingModel::Barycentric : TSettingModel::Perspective;
}

// The worst distance of a model, over its fitted figures at every tap and its left-out figures at
// the measuring crosses. A measuring cross with 1.2 fitted and 2.5 left out counts as 2.5.
// FLeftOut needs as many entries as FFitted, corners included, as it is indexed before Measures is
// looked at.
double Largest(const TModelFigures& Figures)
{
    double Largest = 0;
    for (size_t Index = 0; Index < Figures.FFitted.size(); ++Index) {
        const bool Measures = Index >= CornerCrosses;
        const std::optional<double>& Fitted = Figures.FFitted[Index];
        const std::optional<double>& LeftOut = Figures.FLeftOut[Index];
        // A tap the model cannot place: tslib's integers cannot hold the
        // setting, with the tap or without it.
        if (!Fitted || (Measures && !LeftOut))
            return INFINITY;
        // A corner has no left-out distance to weigh, so 0.0 fills its place without affecting the
        // maximum.
        Largest = std::max({Largest, *Fitted, Measures ? *LeftOut : 0.0});
    }
    return Largest;
}

int32_t OtherMethod(int32_t Method)
{
    return Method == ECKENRICHTER_BARYCENTRIC ? ECKENRICHTER_PERSPECTIVE : ECKENRICHTER_BARYCENTRIC;
}

std::string ByMethod(int32_t Method)
{
    return std::string(" by the ") + TableMethodName(Method) + " method";
}

// Form's name; a correction by another method than the one asked for says
// which.
std::string NameOf(const TForm& Form, int32_t Method, int32_t Asked)
{
    const bool Other = Form.FKind == TFormKind::Correction && Method != Asked;
    return Form.FName + (Other ? ByMethod(Method) : std::string());
}

// The method is added only where it differs from the one asked for, so the user can put these
// options in place of the format and keep the rest.
std::string OptionsOf(const TForm& Form, int32_t Method, int32_t Asked)
{
    std::string Options = Form.FOption;
    if (Form.FKind == TFormKind::Correction && Method != Asked)
        Options += std::string(" --method ") + TableMethodName(Method);
    return Options;
}

// "A", "A or B", "A, B or C".
std::string Listed(const std::vector<std::string>& Items, const char* Last)
{
    std::string Text;
    for (size_t Index = 0; Index < Items.size(); ++Index) {
        // The separator goes before an item, so the first gets none and the last gets the word:
        // three items with "nor" give "A, B nor C".
        if (Index > 0)
            Text += Index + 1 == Items.size() ? std::string(" ") + Last + " " : ", ";
        Text += Items[Index];
    }
    return Text;
}

}  // namespace

double DefaultTolerance(TScreenSize Screen)
{
    // Dividing by 100.0 keeps the fraction: a shorter side of 768 gives 7.68 pixels, while one of
    // 150 gives 1.5 and is raised to 2.
    return std::max(2.0, std::min(Screen.FWidth, Screen.FHeight) / 100.0);
}

TVerdict JudgeCalibration(const TCalibrationFigures& Figures, TSettingFormat Format, int32_t Method,
                          double Tolerance)
{
    const TForm& Asked = FormOf(Format);
    // The form asked for names its method whenever it is a correction, unlike NameOf, which names
    // a method only where it differs.
    const std::string AskedName =
        Asked.FName + (Asked.FKind == TFormKind::Correction ? ByMethod(Method) : std::string());
    TVerdict Verdict{AskedName, Largest(Figures[ModelOf(Asked.FKind, Method)]), Tolerance, {}, {}};
    // Within the tolerance nothing else is weighed and both lists stay empty; VerdictText returns
    // before it would read them.
    if (Verdict.Within())
        return Verdict;
    for (const TForm& Form : Forms) {
        if (!Form.FOffered)
            continue;
        // A correction by the method asked for first, then by the other.
        std::vector<int32_t> Methods = {Method};
        if (Form.FKind == TFormKind::Correction)
            Methods.push_back(OtherMethod(Method));
        // The form asked for has just failed by this method, so only the other method is left to
        // try. For the X server's setting nothing is left, and the form is skipped below. The
        // input filter is a row of its own: when setup was asked for, it is still weighed by both
        // methods.
        if (&Form == &Asked)
            Methods.erase(Methods.begin());
        if (Methods.empty())
            continue;
        bool Meets = false;
        for (const int32_t Candidate : Methods) {
            // The bound is inclusive, as in Within. The method asked for comes first in the list,
            // so the other is suggested only where the first does not meet the tolerance.
            if (Largest(Figures[ModelOf(Form.FKind, Candidate)]) <= Tolerance) {
                Verdict.FInstead.push_back(NameOf(Form, Candidate, Method) + " (" + OptionsOf(Form, Candidate, Method) +
                                           ")");
                Meets = true;
                break;
            }
        }
        // With both methods weighed the form goes by its plain name, which covers the two; with
        // one left, NameOf adds the method if it is not the one asked for.
        if (!Meets)
            Verdict.FWeighed.push_back(Methods.size() == 1 ? NameOf(Form, Methods.front(), Method) : Form.FName);
    }
    return Verdict;
}

std::string VerdictText(const TVerdict& Verdict, bool Written)
{
    const std::string Tolerance = "the tolerance of " + TwoDecimals(Verdict.FTolerance) + " px";
    if (Verdict.Within())
        return Verdict.FAsked + " leaves at most " + TwoDecimals(Verdict.FLargest) + " px, within " + Tolerance + ".";
    // An infinite distance has no figure to print, so it gets a wording of its own.
    const std::string Beyond = std::isfinite(Verdict.FLargest)
                                   ? " leaves " + TwoDecimals(Verdict.FLargest) + " px, more than " + Tolerance
                                   : " cannot be written with each measuring tap left out, so it meets no tolerance";
    const std::string Sentence =
        Verdict.FAsked + Beyond +
        (Written ? ", and is written as --force asks; " : ", and is not written (--force writes it); ");
    // FInstead is looked at first, as FWeighed may hold forms that failed even where another one
    // meets the tolerance.
    if (!Verdict.FInstead.empty())
        return Sentence + Listed(Verdict.FInstead, "or") + " would meet it.";
    if (Verdict.FWeighed.size() == 1)
        return Sentence + Verdict.FWeighed.front() + " would not meet it either: the panel is not linear.";
    return Sentence + "neither " + Listed(Verdict.FWeighed, "nor") + " would meet it: the panel is not linear.";
}

std::string VerdictSentence(const TVerdict& Verdict, bool Written)
{
    return "eckenrichter-calibrate: " + VerdictText(Verdict, Written) + '\n';
}

// A tap without a distance counts as infinite, so a single one puts the stack beyond any finite
// tolerance. With no distances at all the largest stays 0.
TVerdict JudgeCheck(const std::vector<std::optional<double>>& Distances, double Tolerance)
{
    double Largest = 0;
    for (const std::optional<double>& Distance : Distances)
        Largest = std::max(Largest, Distance.value_or(INFINITY));
    return {"the stack as it is now", Largest, Tolerance, {}, {}};
}

std::string CheckText(const TVerdict& Verdict)
{
    const std::string Tolerance = "the tolerance of " + TwoDecimals(Verdict.FTolerance) + " px";
    if (Verdict.Within())
        return Verdict.FAsked + " leaves at most " + TwoDecimals(Verdict.FLargest) + " px, within " + Tolerance + ".";
    return Verdict.FAsked + " leaves " + TwoDecimals(Verdict.FLargest) + " px, more than " + Tolerance +
           ": calibrate again, and its verdict names the setting that would meet it.";
}

std::string CheckSentence(const TVerdict& Verdict)
{
    return "eckenrichter-calibrate: " + CheckText(Verdict) + '\n';
}
