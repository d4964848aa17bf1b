/*
 * Converts text between UTF-8 and UTF-16, calling the system twice: first to measure, then to fill
 * a string of that size.
 */
#include "platform/win32/graphics/wide_string.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view Text)
{
    // The system call rejects a length of zero.
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    // With an explicit size no terminator is counted: the bytes C3 A9 give a Length of 1.
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, nullptr, 0);
    std::wstring Wide(Length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Wide.data(), Length);
    return Wide;
}

std::string Utf8FromWide(std::wstring_view Text)
{
    if (Text.empty())
        return {};
    const int Size = static_cast<int>(Text.size());
    const int Length = WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Narrow(Length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Narrow.data(), Length, nullptr, nullptr);
    return Narrow;
}
