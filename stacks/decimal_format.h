// Numbers as text, the same characters on every CPU and C library: written
// by std::to_chars, exactly from the binary value.
#pragma once

#include <string>

// 9 significant digits, as few as show the value (%.9g): enough for a
// float, which the stacks keep the numbers of their settings in, to come
// back exactly.
std::string SettingNumber(double Value);

// SettingNumber's decimal written without an exponent, as libinput reads
// its matrix: safe_atod takes digits, signs and points only, and refuses
// the whole matrix for "5.4e-05".
std::string PlainSettingNumber(double Value);

// Two digits after the point: distances and positions in pixels.
std::string TwoDecimals(double Value);

// The float a stack keeps of a setting's number, read back from its text as
// libinput and xinput read it: strtod, then stored as float.
float StackFloat(const std::string& Text);
