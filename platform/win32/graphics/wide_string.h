// The layer keeps text as UTF-8; Windows takes UTF-16. Conversions at the
// boundary, nowhere else.
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view Text);
std::string Utf8FromWide(std::wstring_view Text);
