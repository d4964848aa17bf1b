/*
 * Works out where each tap's mark goes on the screen, while taps are being taken and on the two
 * result screens. CalibrationMarks prepares a correction from the session's taps on each call,
 * CheckMarks asks the session where a tap landed, and the result functions read finished records.
 * A mark carries its distance from the cross where it is measured against one, and nothing
 * otherwise. Result screens also get their crosses, a legend and the verdict.
 */
#include "calibrate/tap_marks.h"

namespace {

TMarkModel MarkOf(TSettingModel Model)
{
    switch (Model) {
    case TSettingModel::Libinput:
        return TMarkModel::Libinput;
    case TSettingModel::XServer:
        return TMarkModel::XServer;
    case TSettingModel::Barycentric:
        return TMarkModel::Barycentric;
    case TSettingModel::Perspective:
        return TMarkModel::Perspective;
    case TSettingModel::Tslib:
        break;
    }
    // Tslib leaves the switch by its break and shares this return with any value outside the
    // cases, so the function returns a model on every path.
    return TMarkModel::Tslib;
}

// The legend's names, in the report's order of its columns.
constexpr std::pair<TSettingModel, const char*> ModelNames[] = {
    {TSettingModel::Libinput, "libinput's setting (--format libinput)"},
    {TSettingModel::XServer, "the X server's setting (--format xinput, xorg)"},
    {TSettingModel::Barycentric, "the correction on the device, barycentric (--format setup, table)"},
    {TSettingModel::Perspective, "the correction on the device, perspective (--format setup, table)"},
    {TSettingModel::Tslib, "tslib's pointercal (--format pointercal)"},
};

std::vector<TEckenrichterPoint> CrossCentres(TScreenSize Screen, size_t Count)
{
    std::vector<TEckenrichterPoint> Centres;
    // The crosses are made anew from the screen's size and the number of taps, so Count must be
    // the number taken for them to match.
    for (const TCross& Cross : CrossesOf(Screen, static_cast<int32_t>(Count)))
        Centres.push_back({Cross.FX, Cross.FY});
    return Centres;
}

}  // namespace

std::vector<TTapMark> CalibrationMarks(const TCalibrationSession& Session, int32_t Method, int32_t RawSize)
{
    const std::vector<TTakenTap>& Taken = Session.Taken();
    std::optional<TEckenrichterCorrection> Correction;
    // With fewer taps than corners there is nothing to build a setup from.
    if (Taken.size() >= CornerCrosses) {
        const TEckenrichterSetup Setup = SetupOfTaps(Method, RawSize, Taken);
        TEckenrichterCorrection Prepared;
        // Enough taps can still make corners that the preparation refuses. Correction then stays
        // empty, and the marks stay on their crosses without a distance.
        if (EckenrichterPrepare(&Setup, &Prepared).Fault == ECKENRICHTER_USABLE)
            Correction = Prepared;
    }
    const TMarkModel Model = Method == ECKENRICHTER_BARYCENTRIC ? TMarkModel::Barycentric : TMarkModel::Perspective;
    std::vector<TTapMark> Marks;
    for (const TTakenTap& Tap : Taken) {
        // The correction carries each corner tap, a source corner, onto its
        // own cross, a target corner: before the fourth is in and the
        // correction can be made, its cross is where it will land.
        if (!Correction) {
            Marks.push_back({Model, Tap.FCross.FX, Tap.FCross.FY, std::nullopt});
            continue;
        }
        // Starts from the raw reading, so the mark shows what the correction makes of the tap, and
        // the distance is how far that misses the cross.
        const TEckenrichterPoint Pixel = EckenrichterCorrect(&*Correction, Tap.FRaw.X, Tap.FRaw.Y);
        Marks.push_back({Model, Pixel.X, Pixel.Y, DistanceFromCross(Pixel, Tap.FCross)});
    }
    return Marks;
}

std::vector<TTapMark> CheckMarks(const TCalibrationSession& Session)
{
    std::vector<TTapMark> Marks;
    for (const TTakenTap& Tap : Session.Taken()) {
        const TEckenrichterPoint Pixel = Session.Landed(Tap);
        Marks.push_back({TMarkModel::Stack, Pixel.X, Pixel.Y, DistanceFromCross(Pixel, Tap.FCross)});
    }
    return Marks;
}

TResultScreen CalibrationResult(const TCalibrationRecord& Record, const TModelPixels& Pixels,
                                const std::string& Verdict)
{
    TResultScreen Result{"Calibrated",
                         CrossCentres(Record.FScreen, Record.FTaken.size()), {}, {}, Verdict};
    // Goes model by model, so marks of one model lie together in FMarks, and the legend gets one
    // line per model in the order of ModelNames.
    for (const auto& [Model, Name] : ModelNames) {
        bool Placed = false;
        for (const TTakenTap& Tap : Record.FTaken) {
            const std::optional<TEckenrichterPoint> Pixel = Pixels.Pixel(Model, Tap);
            if (Pixel)
                Result.FMarks.push_back({MarkOf(Model), Pixel->X, Pixel->Y, std::nullopt});
            // One placed tap is enough for the model to count as placed; a tap without a pixel
            // merely gets no mark.
            Placed = Placed || Pixel;
        }
        // A model that placed no tap keeps its line: tslib's then reads "tslib's pointercal
        // (--format pointercal): cannot be written".
        Result.FLegend.push_back({MarkOf(Model), Placed ? Name : std::string(Name) + ": cannot be written"});
    }
    return Result;
}

TResultScreen CheckResult(const TCheckRecord& Record, const std::string& Verdict)
{
    TResultScreen Result{"Checked",
                         CrossCentres(Record.FScreen, Record.FTaken.size()), {}, {}, Verdict};
    // FLanded and FTaken run in parallel, entry by entry for the same tap, so FTaken must be at
    // least as long as FLanded.
    for (size_t Index = 0; Index < Record.FLanded.size(); ++Index) {
        const TEckenrichterPoint Pixel = Record.FLanded[Index];
        Result.FMarks.push_back(
            {TMarkModel::Stack, Pixel.X, Pixel.Y, DistanceFromCross(Pixel, Record.FTaken[Index].FCross)});
    }
    // All marks of a check share the one Stack model, so a single line naming the stack explains
    // them.
    Result.FLegend.push_back({TMarkModel::Stack, Record.FStack});
    return Result;
}
