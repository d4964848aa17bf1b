// A setting's text read back as its stack reads it, on any bytes: it never
// fails, what it reads holds the numbers its kind has, and whether the
// setting applies to a device named by the text's first line is decided
// without failing either, however the patterns nest.
#include <cstdint>
#include <string>
#include <string_view>

#include "stacks/setting_reading.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TReadSetting Setting;
    std::string Error;
    if (!ReadSetting(Text, Setting, Error)) {
        FuzzCheck(!Error.empty(), "a refusal says why");
        return 0;
    }
    FuzzCheck(!Setting.FLibinput || Setting.FKind == TSettingKind::UdevRule, "libinput's numbers from a rule");
    FuzzCheck(!Setting.FXProperty || Setting.FKind == TSettingKind::XinputCommand ||
                  Setting.FKind == TSettingKind::XorgSection,
              "the X server's numbers from its settings");
    FuzzCheck(Setting.FKind != TSettingKind::Pointercal || Setting.FPointercal.FCoefficients[6] != 0,
              "a pointercal that tslib divides by");
    const bool Refused = Setting.FKind != TSettingKind::Pointercal && !Setting.FLibinput && !Setting.FXProperty;
    FuzzCheck(Refused == !Setting.FRefused.empty(), "a stack's refusal says why");
    SettingAppliesTo(Setting, Text.substr(0, Text.find('\n')));
    return 0;
}
