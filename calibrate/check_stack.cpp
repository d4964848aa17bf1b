/*
 * Builds the input stack that a check runs its readings through, from the setting files given.
 * TCheckedStack::Of sorts the files into a slot per stack, turns down combinations that do not go
 * together and only then calls the private constructor. Pixel later takes its path from the
 * optional members that are set: tslib alone, libinput alone, or libinput followed by the X
 * server. Of never sets both tslib and the X server, and Pixel relies on that.
 */
#include "calibrate/check_stack.h"

#include <utility>

#include "calibrate/calibrate_options.h"

namespace {

// Matrices that change nothing, used where no setting is given or the setting holds no matrix of
// its own.
constexpr TLibinputMatrix LibinputIdentity = {1, 0, 0, 0, 1, 0};
constexpr TXTransformMatrix XIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

bool IsXSetting(TSettingKind Kind)
{
    return Kind == TSettingKind::XinputCommand || Kind == TSettingKind::XorgSection;
}

// "the udev rule FILE", and what the stack refuses of it.
std::string Named(const TSettingFile& File)
{
    const std::string Name = std::string("the ") + SettingKindName(File.FSetting.FKind) + " " + File.FPath;
    return File.FSetting.FRefused.empty() ? Name : Name + " (" + File.FSetting.FRefused + ": none applies)";
}

// Widens a setting's floats to the doubles that the stack outputs take, which keeps each value
// exactly; without numbers the result is Otherwise.
template <size_t Count>
std::array<double, Count> Doubles(const std::optional<std::array<float, Count>>& Numbers,
                                  const std::array<double, Count>& Otherwise)
{
    if (!Numbers)
        return Otherwise;
    std::array<double, Count> Values;
    for (size_t Index = 0; Index < Count; ++Index)
        Values[Index] = (*Numbers)[Index];
    return Values;
}

}  // namespace

TCheckedStack::TCheckedStack(TLibinputOutput Libinput, std::optional<TXServerOutput> XServer,
                             std::optional<TTslibOutput> Tslib, std::string Description)
    : FLibinput(std::move(Libinput)), FXServer(std::move(XServer)), FTslib(std::move(Tslib)),
      FDescription(std::move(Description))
{
}

// Error is written only on the paths that return nothing. The checks within the loop concern one
// file or two for the same stack; those that concern the whole set wait until the loop is over, so
// the order of the files does not decide whether a combination is accepted.
std::optional<TCheckedStack> TCheckedStack::Of(const std::vector<TSettingFile>& Settings,
                                               const std::string& DeviceName, const TDeviceAxes& Axes,
                                               TScreenSize Screen, const std::optional<TDesktopPlacement>& Placement,
                                               std::string& Error)
{
    const TSettingFile *Rule = nullptr, *XSetting = nullptr, *Pointercal = nullptr;
    for (const TSettingFile& File : Settings) {
        const TSettingKind Kind = File.FSetting.FKind;
        // Slot is a reference to one of the three pointers above, so assigning to it at the end of
        // the loop fills that pointer. A kind that is neither a udev rule nor an X setting goes to
        // Pointercal.
        const TSettingFile*& Slot =
            Kind == TSettingKind::UdevRule ? Rule : IsXSetting(Kind) ? XSetting : Pointercal;
        if (Slot) {
            Error = "--setting " + Slot->FPath + " and " + File.FPath + " are both for " +
                    (IsXSetting(Kind) ? "the X server" : Kind == TSettingKind::UdevRule ? "libinput" : "tslib") +
                    ": give one";
            return std::nullopt;
        }
        // A setting for another device is refused and not ignored: without it the check would
        // measure a different stack than the user named.
        if (!SettingAppliesTo(File.FSetting, DeviceName)) {
            std::string Names;
            for (const std::string& Name : File.FSetting.FNames)
                Names += (Names.empty() ? "" : " and ") + Quoted(Name);
            Error = "--setting " + File.FPath + ": the " + SettingKindName(Kind) + " names " + Names +
                    ", not the device " + Quoted(DeviceName);
            return std::nullopt;
        }
        Slot = &File;
    }
    if (Pointercal && (Rule || XSetting)) {
        Error = "--setting " + Pointercal->FPath + ": tslib reads the device itself, so its pointercal goes alone";
        return std::nullopt;
    }
    if (Placement && !XSetting) {
        Error = "--desktop places the screen in an X desktop: it goes with an X server's --setting";
        return std::nullopt;
    }

    // Built in every case, as the constructor takes one. With a pointercal it goes unused, because
    // Pixel asks tslib first.
    const TLibinputOutput Libinput(Rule ? Doubles(Rule->FSetting.FLibinput, LibinputIdentity) : LibinputIdentity,
                                   Axes, Screen);
    if (Pointercal)
        return TCheckedStack(Libinput, std::nullopt, TTslibOutput(Pointercal->FSetting.FPointercal),
                             "tslib with " + Named(*Pointercal));
    if (!XSetting)
        return TCheckedStack(Libinput, std::nullopt, std::nullopt,
                             Rule ? "libinput with " + Named(*Rule) : "libinput without a calibration");
    const TXTransformMatrix Matrix = Doubles(XSetting->FSetting.FXProperty, XIdentity);
    TXServerOutput XServer =
        Placement ? TXServerOutput(Matrix, Axes, *Placement) : TXServerOutput(Matrix, Axes, Screen);
    return TCheckedStack(Libinput, std::move(XServer), std::nullopt,
                         "the X server with " + Named(*XSetting) +
                             (Rule ? ", after libinput with " + Named(*Rule) : std::string()));
}

// The order of the tests matters: tslib replaces the other two, so it comes first.
TEckenrichterPoint TCheckedStack::Pixel(TEckenrichterPoint Device) const
{
    if (FTslib)
        return FTslib->Pixel(Device.X, Device.Y);
    if (!FXServer)
        return FLibinput.Pixel(Device.X, Device.Y);
    // The X server continues from libinput's calibrated position and not from a finished pixel, so
    // the rule's matrix and the X server's matrix both take effect, in that order.
    const TEckenrichterPoint Calibrated = FLibinput.Calibrated(Device.X, Device.Y);
    return FXServer->ScreenPixel(Calibrated.X, Calibrated.Y);
}
