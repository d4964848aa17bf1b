/*
 * Writes doubles as decimal text through one std::to_chars helper and reads such text back as a
 * float. The form without an exponent starts from the general form's text and only moves its
 * point, so both show the same digits.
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

std::string PlainSettingNumber(double Value)
{
    const std::string Text = SettingNumber(Value);
    const size_t Exponent = Text.find('e');
    if (Exponent == std::string::npos)
        return Text;
    // The mantissa's digits with the point moved: the same decimal, no
    // rounding.
    const bool Negative = Text[0] == '-';
    std::string Digits;
    for (size_t Index = Negative; Index < Exponent; ++Index)
        if (Text[Index] != '.')
            Digits += Text[Index];
    // Point counts the digits before the decimal point and may be zero or negative. "5.4e-05" has
    // Digits "54" and Point -4, giving "0.000054"; "1.5e+09" has Point 10, so eight zeros follow
    // "15".
    const int Point = 1 + std::stoi(Text.substr(Exponent + 1));
    std::string Plain;
    if (Point <= 0)
        Plain = "0." + std::string(static_cast<size_t>(-Point), '0') + Digits;
    else if (static_cast<size_t>(Point) >= Digits.size())
        Plain = Digits + std::string(static_cast<size_t>(Point) - Digits.size(), '0');
    else
        Plain = Digits.substr(0, static_cast<size_t>(Point)) + '.' + Digits.substr(static_cast<size_t>(Point));
    return Negative ? '-' + Plain : Plain;
}

std::string TwoDecimals(double Value)
{
    return Formatted(Value, std::chars_format::fixed, 2);
}

float StackFloat(const std::string& Text)
{
    double Value = 0;
    // Text that doesn't start with a number leaves Value at 0.
    std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return static_cast<float>(Value);
}
