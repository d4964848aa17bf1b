#include "platform/win32/control_canvas.h"

#include <stdexcept>
#include <vector>

#include "platform/win32/win_control.h"

namespace {

// The canvases holding a device context now; the user-interface thread's.
std::vector<TControlCanvas*> HoldingCanvases;

}  // namespace

TControlCanvas::~TControlCanvas()
{
    FreeHandle();
}

void TControlCanvas::CreateHandle()
{
    if (FControl.Parent() == nullptr)
        throw std::logic_error(FControl.Name() + " has no parent window to draw on");
    const HWND Window = FControl.Parent()->Handle();
    // Clipped to the window's visible part without its child windows.
    const HDC DC = GetDCEx(Window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN);
    SetViewportOrgEx(DC, FControl.Left(), FControl.Top(), nullptr);
    IntersectClipRect(DC, 0, 0, FControl.Width(), FControl.Height());
    FWindow = Window;
    FDC = DC;
    HoldingCanvases.push_back(this);
    SetHandle(DC);
}

void TControlCanvas::FreeHandle()
{
    if (FDC == nullptr)
        return;
    // The canvas's pen, brush and font leave the DC before it goes back.
    SetHandle(nullptr);
    ReleaseDC(FWindow, FDC);
    FWindow = nullptr;
    FDC = nullptr;
    std::erase(HoldingCanvases, this);
}

void FreeDeviceContexts()
{
    while (!HoldingCanvases.empty())
        HoldingCanvases.back()->FreeHandle();
}
