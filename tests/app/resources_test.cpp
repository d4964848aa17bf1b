// The resources Eckenrichter.exe carries, read back from this test program,
// which is linked with the same resource script.
#include <windows.h>


#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <string>
#include <string_view>

namespace {

std::string_view Resource(const wchar_t* Name, const wchar_t* Type)
{
    const HMODULE Module = GetModuleHandleW(nullptr);
    const HRSRC Found = FindResourceW(Module, Name, Type);
    if (Found == nullptr)
        return {};
    return {static_cast<const char*>(LockResource(LoadResource(Module, Found))), SizeofResource(Module, Found)};
}

TEST(Resources, TheManifestAsksForCommonControls6AndTheyAreLoaded)
{
    const std::string_view Manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_FALSE(Manifest.empty());
    EXPECT_NE(Manifest.find(R"(<assemblyIdentity type="win32" name="Eckenrichter.Eckenrichter" version="1.0.0.0")"),
              std::string_view::npos);
    EXPECT_NE(Manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"), std::string_view::npos);
    EXPECT_NE(Manifest.find(R"(language="*" processorArchitecture="*")"), std::string_view::npos);

    // The system read it at process start: the common controls loaded are
    // the side-by-side assembly of version 6 (Wine's copy reports version 5
    // through DllGetVersion, so its place tells).
    const HMODULE Controls = GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(Controls, nullptr);
    wchar_t Path[MAX_PATH] = {};
    GetModuleFileNameW(Controls, Path, MAX_PATH);
    std::wstring Lower(Path);
    for (wchar_t& C : Lower)
        C = static_cast<wchar_t>(towlower(C));
    // The folder names the loading program's processor.
#if defined(_WIN64)
    const std::wstring Assembly = L"\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.0.";
#else
    const std::wstring Assembly = L"\\x86_microsoft.windows.common-controls_6595b64144ccf1df_6.0.";
#endif
    EXPECT_NE(Lower.find(Assembly), std::wstring::npos) << std::string(Lower.begin(), Lower.end());
}

TEST(Resources, TheVersionRecordIsGermanVersion1000OfAnApplication)
{
    const std::string_view Record = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));  // RT_VERSION
    ASSERT_FALSE(Record.empty());
    // The fixed part follows the record's key "VS_VERSION_INFO" on a 4-byte boundary.
    const std::wstring_view Wide(reinterpret_cast<const wchar_t*>(Record.data()), Record.size() / 2);
    const size_t Signature = Record.find(std::string_view("\xBD\x04\xEF\xFE", 4));
    ASSERT_NE(Signature, std::string_view::npos);
    VS_FIXEDFILEINFO Fixed;
    std::memcpy(&Fixed, Record.data() + Signature, sizeof(Fixed));
    EXPECT_EQ(Fixed.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(Fixed.dwFileVersionLS, 0u);
    EXPECT_EQ(Fixed.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(Fixed.dwProductVersionLS, 0u);
    EXPECT_EQ(Fixed.dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(Fixed.dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_NE(Wide.find(L"040704E4"), std::wstring_view::npos);
    EXPECT_NE(Wide.find(L"ProductName"), std::wstring_view::npos);
    // The translation: language 0x0407, code page 1252 (0x04E4).
    const size_t Translation = Wide.find(L"Translation");
    ASSERT_NE(Translation, std::wstring_view::npos);
    const std::string_view After = Record.substr(Translation * 2);
    EXPECT_NE(After.find(std::string_view("\x07\x04\xE4\x04", 4)), std::string_view::npos);
}

TEST(Resources, TheIconIs32By32With32BitColour)
{
    const auto Icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(Icon, nullptr);
    ICONINFO Info{};
    ASSERT_TRUE(GetIconInfo(Icon, &Info));
    BITMAP Colour{};
    GetObjectW(Info.hbmColor, sizeof(Colour), &Colour);
    EXPECT_EQ(Colour.bmWidth, 32);
    EXPECT_EQ(Colour.bmHeight, 32);
    EXPECT_EQ(Colour.bmBitsPixel, 32);
    DeleteObject(Info.hbmColor);
    DeleteObject(Info.hbmMask);
    DestroyIcon(Icon);
    // The one in the resource itself, not a conversion.
    const std::string_view Directory = Resource(L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_GE(Directory.size(), 6u + 14u);
    EXPECT_EQ(static_cast<unsigned char>(Directory[4]), 1);        // one image
    EXPECT_EQ(static_cast<unsigned char>(Directory[6]), 32);       // 32 wide
    EXPECT_EQ(static_cast<unsigned char>(Directory[7]), 32);       // 32 high
    EXPECT_EQ(static_cast<unsigned char>(Directory[6 + 6]), 32);   // bits per pixel
}

TEST(Resources, TheLayoutIsStoredUnderTheMainWindowsClassName)
{
    const std::string_view Layout = Resource(L"TFORM1", MAKEINTRESOURCEW(10));  // RT_RCDATA
    ASSERT_FALSE(Layout.empty());
    EXPECT_EQ(Layout.substr(0, 21), "object Form1: TForm1\n");
}

}  // namespace
