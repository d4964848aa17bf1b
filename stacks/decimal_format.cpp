/*
 * Converts numbers to text and back through charconv, which ignores the locale, so the decimal
 * point stays a point.
 */
#include "stacks/decimal_format.h"

#include <charconv>

namespace {

std::string Formatted(double Value, std::chars_format Format, int Precision)
{
    char Text[64];
    const std::to_chars_result Result = std::to_chars(Text, Text + sizeof Text, Value, Format, Precision);
    return std::string(Text, Result.ptr);
}

}  // namespace

std::string SettingNumber(double Value)
{
    // Adding 0 turns a negative zero into 0, which reads better.
    return Formatted(Value + 0.0, std::chars_format::general, 9);
}

std::string TwoDecimals(double Value)
{
    return Formatted(Value, std::chars_format::fixed, 2);
}

float StackFloat(const std::string& Text)
{
    double Value = 0;
    // Text without a number leaves Value at its initial 0. The result rounds twice, to double and
    // then to float.
    std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return static_cast<float>(Value);
}
