/*
 * Narrows a DC's clipping while an object lives. The constructor saves the current clip region,
 * builds one region from the boxes and applies it; the destructor selects the saved one again, so
 * nested scopes must end in reverse order.
 */
#include "platform/win32/graphics/clip_scope.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TRegionObject RegionOf(std::span<const RECT> Boxes)
{
    RGNDATAHEADER Header{};
    Header.dwSize = sizeof Header;
    Header.iType = RDH_RECTANGLES;
    Header.nCount = static_cast<DWORD>(Boxes.size());
    Header.nRgnSize = static_cast<DWORD>(Boxes.size_bytes());
    // Starting from the zeroed header would stretch the bound to the origin: a lone box from 10 to
    // 20 would get 0 to 20.
    if (!Boxes.empty())
        Header.rcBound = Boxes.front();
    for (const RECT& Box : Boxes) {
        Header.rcBound.left = std::min(Header.rcBound.left, Box.left);
        Header.rcBound.top = std::min(Header.rcBound.top, Box.top);
        Header.rcBound.right = std::max(Header.rcBound.right, Box.right);
        Header.rcBound.bottom = std::max(Header.rcBound.bottom, Box.bottom);
    }
    std::vector<BYTE> Data(sizeof Header + Boxes.size_bytes());
    std::memcpy(Data.data(), &Header, sizeof Header);
    if (!Boxes.empty())
        std::memcpy(Data.data() + sizeof Header, Boxes.data(), Boxes.size_bytes());
    return TRegionObject(
        ExtCreateRegion(nullptr, static_cast<DWORD>(Data.size()), reinterpret_cast<const RGNDATA*>(Data.data())));
}

} // namespace

TClipScope::TClipScope(HDC DC, std::span<const RECT> Boxes) : FDC(DC)
{
    TRegionObject Previous(CreateRectRgn(0, 0, 0, 0));
    // A result of 0 means no clip region; FPrevious then stays null, and selecting null in the
    // destructor removes the clipping.
    if (GetClipRgn(DC, Previous.Handle()) == 1)
        FPrevious = std::move(Previous);
    // The DC keeps a copy of the region.
    const TRegionObject Region = RegionOf(Boxes);
    if (FPrevious)
        ExtSelectClipRgn(DC, Region.Handle(), RGN_AND);
    else
        SelectClipRgn(DC, Region.Handle());
}

TClipScope::~TClipScope()
{
    SelectClipRgn(FDC, FPrevious.Handle());
}
