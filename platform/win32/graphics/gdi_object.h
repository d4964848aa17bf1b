// Owned GDI handles and scoped selections.
//
// Every GDI object the layer creates has exactly one owner, a move-only
// TGdiObject that deletes it. Stock objects are borrowed and never wrapped.
// An object may only be deleted while no device context has it selected:
// declare the object first, then the DC, then the TSelection, so that
// destruction deselects before it deletes.
#pragma once

#include <windows.h>

#include <utility>

template <class THandle>
class TGdiObject {
public:
    TGdiObject() = default;
    explicit TGdiObject(THandle AHandle) : FHandle(AHandle) {}
    ~TGdiObject() { Reset(); }

    TGdiObject(TGdiObject&& Other) noexcept : FHandle(std::exchange(Other.FHandle, nullptr)) {}
    TGdiObject& operator=(TGdiObject&& Other) noexcept
    {
        if (this != &Other) {
            Reset();
            FHandle = std::exchange(Other.FHandle, nullptr);
        }
        return *this;
    }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    THandle Handle() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }

    void Reset()
    {
        if (FHandle != nullptr)
            DeleteObject(FHandle);
        FHandle = nullptr;
    }

private:
    THandle FHandle = nullptr;
};

using TPenObject = TGdiObject<HPEN>;
using TBrushObject = TGdiObject<HBRUSH>;
using TFontObject = TGdiObject<HFONT>;
using TBitmapObject = TGdiObject<HBITMAP>;
using TRegionObject = TGdiObject<HRGN>;

// A memory device context of its own (CreateCompatibleDC), deleted with it.
class TMemoryDC {
public:
    TMemoryDC() = default;
    // Compatible with the screen when Reference is null.
    explicit TMemoryDC(HDC Reference) : FHandle(CreateCompatibleDC(Reference)) {}
    ~TMemoryDC() { Reset(); }

    TMemoryDC(TMemoryDC&& Other) noexcept : FHandle(std::exchange(Other.FHandle, nullptr)) {}
    TMemoryDC& operator=(TMemoryDC&& Other) noexcept
    {
        if (this != &Other) {
            Reset();
            FHandle = std::exchange(Other.FHandle, nullptr);
        }
        return *this;
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;

    HDC Handle() const { return FHandle; }

    void Reset()
    {
        if (FHandle != nullptr)
            DeleteDC(FHandle);
        FHandle = nullptr;
    }

private:
    HDC FHandle = nullptr;
};

// Keeps objects of one kind selected into a DC and puts the object the DC
// had before back when it ends. Replace selects a further object of the same
// kind; the one restored at the end is still the DC's own.
class TSelection {
public:
    TSelection() = default;
    TSelection(HDC DC, HGDIOBJ Object) : FDC(DC), FOriginal(SelectObject(DC, Object)) {}
    ~TSelection() { Restore(); }

    TSelection(TSelection&& Other) noexcept
        : FDC(std::exchange(Other.FDC, nullptr)), FOriginal(std::exchange(Other.FOriginal, nullptr))
    {
    }
    TSelection& operator=(TSelection&& Other) noexcept
    {
        if (this != &Other) {
            Restore();
            FDC = std::exchange(Other.FDC, nullptr);
            FOriginal = std::exchange(Other.FOriginal, nullptr);
        }
        return *this;
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

    bool Active() const { return FDC != nullptr; }

    void Replace(HGDIOBJ Object) const { SelectObject(FDC, Object); }

    void Restore()
    {
        if (FDC != nullptr)
            SelectObject(FDC, FOriginal);
        FDC = nullptr;
        FOriginal = nullptr;
    }

private:
    HDC FDC = nullptr;
    HGDIOBJ FOriginal = nullptr;
};
