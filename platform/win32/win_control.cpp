/*
 * Ties each control object to a system window and routes that window's messages back to the
 * object. The window procedure finds the object through the window's user data; WndProc then
 * paints, dispatches mouse input and forwards notifications, and leaves the rest to
 * DefaultHandler. Windows are made on demand, parent before child, and CreateHandle descends
 * through FTabList, whose order also sets the z-order. FControls orders painting and hit-testing,
 * and FCaptureControl overrides hit-testing while a left press lasts.
 */
#include "platform/win32/win_control.h"

#include <windowsx.h>

#include <algorithm>
#include <system_error>

#include "platform/core/event_exceptions.h"

// Starts empty and adds one bit for each key or button held. The message for a button's release no
// longer counts that button, so a MouseUp for the left button comes without ssLeft.
TShiftState MouseShiftState(WPARAM Keys)
{
    TShiftState Shift = 0;
    if (Keys & MK_SHIFT)
        Shift |= ssShift;
    if (Keys & MK_CONTROL)
        Shift |= ssCtrl;
    if (Keys & MK_LBUTTON)
        Shift |= ssLeft;
    if (Keys & MK_RBUTTON)
        Shift |= ssRight;
    if (Keys & MK_MBUTTON)
        Shift |= ssMiddle;
    // Mouse messages do not report Alt.
    if (GetKeyState(VK_MENU) < 0)
        Shift |= ssAlt;
    return Shift;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Messages sent during destruction still reach WndProc through the user data, so the members
    // must still be alive. Overrides in derived classes no longer take part at this point.
    DestroyHandle();
    // Leaves the parent while still a windowed control.
    SetParent(nullptr);
    // Children owned elsewhere outlive their place here.
    for (TControl* Control : FControls)
        Control->FParent = nullptr;
}

ATOM TWinControl::WindowClass()
{
    // The static's initialiser runs once, at the first call, so the class is registered before the
    // first window is made from it.
    static const ATOM Atom = [] {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof(Class);
        Class.lpfnWndProc = WindowProcedure;
        Class.hInstance = GetModuleHandleW(nullptr);
        Class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        Class.hIcon = static_cast<HICON>(
            LoadImageW(Class.hInstance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
        // No background brush: a form erases with its own colour.
        Class.lpszClassName = L"TForm";
        return RegisterClassExW(&Class);
    }();
    return Atom;
}

TWinControl* TWinControl::FromHandle(HWND Window)
{
    // The class is checked before the user data is read, because a window of another class may
    // keep something else there.
    if (Window == nullptr || GetClassLongPtrW(Window, GCW_ATOM) != WindowClass())
        return nullptr;
    return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

LRESULT CALLBACK TWinControl::WindowProcedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    auto* Control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    // The creation data carries the object that CreateHandle passed as the last argument. Linking
    // both ways here lets the messages sent while CreateWindowExW is still running reach WndProc
    // with FHandle set. Messages that come before this one take the default path below.
    if (Msg == WM_NCCREATE) {
        Control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Control));
        Control->FHandle = Window;
    }
    if (Control == nullptr)
        return DefWindowProcW(Window, Msg, WParam, LParam);
    TMessage Message{Msg, WParam, LParam, 0};
    // No exception may unwind through the system's frames.
    try {
        Control->WndProc(Message);
    } catch (...) {
        HandleEventException(Control);
    }
    // This is the last message a window gets. Unlinking here also covers a window the system
    // destroys along with its parent.
    if (Msg == WM_NCDESTROY) {
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        Control->FHandle = nullptr;
    }
    return Message.Result;
}

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (FHandle != nullptr)
        return;
    // A parent makes its children's windows with its own.
    if (Parent() != nullptr && !Parent()->HandleAllocated()) {
        // The parent's CreateHandle also makes the windows of the children in its FTabList,
        // usually including this one. Without the second check this control would get two windows.
        Parent()->HandleNeeded();
        if (FHandle != nullptr)
            return;
    }
    CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = WindowHeight(Height());
}

void TWinControl::CreateHandle()
{
    TCreateParams Params;
    CreateParams(Params);
    const HWND ParentWindow = Parent() != nullptr ? Parent()->FHandle : nullptr;
    const wchar_t* Class = Params.WindowClass != nullptr
                               ? Params.WindowClass
                               : reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(WindowClass()));
    const HWND Window = CreateWindowExW(Params.ExStyle, Class, Params.Caption.c_str(), Params.Style, Params.X,
                                        Params.Y, Params.Width, Params.Height, ParentWindow, nullptr,
                                        GetModuleHandleW(nullptr), this);
    if (Window == nullptr)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "cannot create the window of " + Name());
    // WM_NCCREATE has already set this for the layer's own class; a window of another class gets
    // it here. It must be set before the children are made, as they read it as their parent
    // window.
    FHandle = Window;
    InitializeHandle();
    for (TWinControl* Child : FTabList) {
        if (Child->FHandle == nullptr)
            Child->CreateHandle();
    }
    UpdateZOrder();
}

void TWinControl::DestroyHandle()
{
    if (FHandle == nullptr)
        return;
    const HWND Window = FHandle;
    // For the layer's own class, WM_NCDESTROY clears FHandle during this call; the assignment
    // after it covers windows with another procedure.
    DestroyWindow(Window);
    FHandle = nullptr;
}

// Tab moves through sibling windows in their z-order, first child first.
void TWinControl::UpdateZOrder()
{
    // Each window is placed directly behind the previous one: with A, B, C, A goes to the top, B
    // behind A, C behind B. Children without a window are skipped without breaking the chain.
    HWND Previous = HWND_TOP;
    for (TWinControl* Child : FTabList) {
        if (Child->FHandle == nullptr)
            continue;
        SetWindowPos(Child->FHandle, Previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Previous = Child->FHandle;
    }
}

void TWinControl::InsertControl(TControl* Control)
{
    FControls.push_back(Control);
    if (auto* Windowed = dynamic_cast<TWinControl*>(Control)) {
        FTabList.push_back(Windowed);
        // Without a window here, the child's waits until CreateHandle walks FTabList.
        if (FHandle != nullptr)
            Windowed->HandleNeeded();
        UpdateZOrder();
    } else if (auto* Graphic = dynamic_cast<TGraphicControl*>(Control)) {
        Graphic->Invalidate();
    }
}

void TWinControl::RemoveControl(TControl* Control)
{
    // Otherwise later mouse messages would still go to a control that is no longer held here.
    if (FCaptureControl == Control) {
        FCaptureControl = nullptr;
        if (GetCapture() == FHandle)
            ReleaseCapture();
    }
    std::erase(FControls, Control);
    // The search compares base pointers, so Control needs no cast.
    const auto Tab = std::find(FTabList.begin(), FTabList.end(), Control);
    if (Tab != FTabList.end()) {
        // A child window goes with its place; a new parent makes it anew.
        (*Tab)->DestroyHandle();
        FTabList.erase(Tab);
    }
    InvalidateArea(Control->Bounds());
}

int TWinControl::TabOrder() const
{
    if (Parent() == nullptr)
        return -1;
    const std::vector<TWinControl*>& List = Parent()->FTabList;
    return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    if (Parent() == nullptr)
        return;
    std::vector<TWinControl*>& List = Parent()->FTabList;
    // Taken out first, so Value counts places among the siblings: in A, B, C, moving A to 1 leaves
    // B, C and gives B, A, C. Negative values mean first.
    std::erase(List, this);
    // Beyond the end means last.
    const size_t Place = std::min(static_cast<size_t>(std::max(Value, 0)), List.size());
    List.insert(List.begin() + static_cast<std::ptrdiff_t>(Place), this);
    Parent()->UpdateZOrder();
}

void TWinControl::SetFocus()
{
    ::SetFocus(Handle());
}

bool TWinControl::Focused() const
{
    return FHandle != nullptr && GetFocus() == FHandle;
}

const TControlFont& TWinControl::Font() const
{
    // The call climbs the parents until a class overrides Font or the topmost control returns the
    // shared default.
    if (Parent() != nullptr)
        return Parent()->Font();
    static const TControlFont Default;
    return Default;
}

void TWinControl::InvalidateArea(TBounds Area)
{
    if (FHandle == nullptr)
        return;
    // Right and bottom are exclusive: Left 10 and Width 5 give 15, covering pixels 10 to 14.
    const RECT Rect{Area.Left, Area.Top, Area.Left + Area.Width, Area.Top + Area.Height};
    InvalidateRect(FHandle, &Rect, TRUE);
}

void TWinControl::ChangeScale(int Numerator, int Denominator)
{
    TControl::ChangeScale(Numerator, Denominator);
    for (TControl* Control : FControls)
        Control->ChangeScale(Numerator, Denominator);
}

bool TWinControl::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    if (Property == "TabOrder") {
        // Applied among the siblings present at this moment, so a stored place beyond their number
        // puts the control last for now.
        SetTabOrder(static_cast<int>(LayoutInteger(Value, 0, 32767)));
        return true;
    }
    return TControl::ReadProperty(Property, Value, Handlers);
}

void TWinControl::BoundsChanged(TBounds)
{
    if (FHandle != nullptr && Parent() != nullptr)
        SetWindowPos(FHandle, nullptr, Left(), Top(), Width(), WindowHeight(Height()),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::Notify(WORD) {}

void TWinControl::DefaultHandler(TMessage& Message)
{
    Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::WndProc(TMessage& Message)
{
    // A case that returns leaves Result as the handler left it, 0 from the window procedure; a
    // case that breaks goes on to DefaultHandler.
    switch (Message.Msg) {
    case WM_PAINT:
        PaintControls();
        return;
    case WM_COMMAND:
        // lParam: the child window that notifies; HIWORD(wParam): its code.
        if (Message.LParam != 0) {
            ChildNotified(reinterpret_cast<HWND>(Message.LParam), HIWORD(Message.WParam));
            return;
        }
        break;
    case WM_LBUTTONDOWN:
        MouseButtonDown(mbLeft, Message);
        return;
    case WM_RBUTTONDOWN:
        MouseButtonDown(mbRight, Message);
        return;
    case WM_MBUTTONDOWN:
        MouseButtonDown(mbMiddle, Message);
        return;
    case WM_LBUTTONUP:
        MouseButtonUp(mbLeft, Message);
        return;
    case WM_RBUTTONUP:
        MouseButtonUp(mbRight, Message);
        return;
    case WM_MBUTTONUP:
        MouseButtonUp(mbMiddle, Message);
        return;
    case WM_MOUSEMOVE:
        MouseMoved(Message);
        return;
    case WM_CAPTURECHANGED:
        FCaptureControl = nullptr;
        break;
    }
    DefaultHandler(Message);
}

void TWinControl::PaintControls()
{
    PAINTSTRUCT Paint;
    // BeginPaint also validates the update region; without it the system would keep sending
    // WM_PAINT.
    const HDC DC = BeginPaint(FHandle, &Paint);
    for (TControl* Control : FControls) {
        auto* Graphic = dynamic_cast<TGraphicControl*>(Control);
        if (Graphic == nullptr)
            continue;
        const TBounds Drawn = Graphic->PaintArea();
        const RECT Area{Drawn.Left, Drawn.Top, Drawn.Left + Drawn.Width, Drawn.Top + Drawn.Height};
        RECT Overlap;
        if (!IntersectRect(&Overlap, &Area, &Paint.rcPaint))
            continue;
        // Clip and origin are set per control and undone by RestoreDC; otherwise each clip would
        // narrow the next. The clip comes before the origin, since Area is in client coordinates
        // and would be shifted by a moved origin.
        const int Saved = SaveDC(DC);
        IntersectClipRect(DC, Area.left, Area.top, Area.right, Area.bottom);
        SetViewportOrgEx(DC, Control->Left(), Control->Top(), nullptr);
        Graphic->Paint(DC);
        RestoreDC(DC, Saved);
    }
    EndPaint(FHandle, &Paint);
}

void TWinControl::ChildNotified(HWND Child, WORD Code)
{
    for (TWinControl* Control : FTabList) {
        if (Control->FHandle == Child) {
            Control->Notify(Code);
            // Leaving at once also avoids walking on through a list that Notify may have changed.
            return;
        }
    }
}

// Later controls lie on top of earlier ones; windowed children take their
// own input before it gets here.
TControl* TWinControl::ControlAtPos(int X, int Y) const
{
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* Control = *It;
        if (dynamic_cast<TGraphicControl*>(Control) == nullptr)
            continue;
        // The right and bottom edges are outside: Left 10 and Width 5 hit at 10 to 14, not at 15.
        if (X >= Control->Left() && X < Control->Left() + Control->Width() && Y >= Control->Top() &&
            Y < Control->Top() + Control->Height())
            return Control;
    }
    return nullptr;
}

void TWinControl::MouseButtonDown(TMouseButton Button, const TMessage& Message)
{
    // The coordinates are signed: with the mouse captured, a point left of or above the client
    // area is negative.
    const int X = GET_X_LPARAM(Message.LParam);
    const int Y = GET_Y_LPARAM(Message.LParam);
    TControl* Target = FCaptureControl != nullptr ? FCaptureControl : ControlAtPos(X, Y);
    if (Target == nullptr)
        return;
    // Only the left button captures; right and middle presses leave moves and
    // releases to whatever lies under the cursor.
    if (Button == mbLeft && FCaptureControl == nullptr) {
        SetCapture(FHandle);
        // Set after SetCapture, so a WM_CAPTURECHANGED arriving during that call cannot clear it.
        FCaptureControl = Target;
    }
    // Controls get positions relative to their own corner: X 30 with Left 25 arrives as 5.
    Target->MouseDown(Button, MouseShiftState(Message.WParam), X - Target->Left(), Y - Target->Top());
}

void TWinControl::MouseButtonUp(TMouseButton Button, const TMessage& Message)
{
    const int X = GET_X_LPARAM(Message.LParam);
    const int Y = GET_Y_LPARAM(Message.LParam);
    // Chosen before the capture is dropped, so the control that was pressed gets the release even
    // outside its area. The capture is gone by the time MouseUp runs.
    TControl* Target = FCaptureControl != nullptr ? FCaptureControl : ControlAtPos(X, Y);
    if (Button == mbLeft && FCaptureControl != nullptr) {
        FCaptureControl = nullptr;
        ReleaseCapture();
    }
    if (Target != nullptr)
        Target->MouseUp(Button, MouseShiftState(Message.WParam), X - Target->Left(), Y - Target->Top());
}

void TWinControl::MouseMoved(const TMessage& Message)
{
    const int X = GET_X_LPARAM(Message.LParam);
    const int Y = GET_Y_LPARAM(Message.LParam);
    // During a capture the position passed on can be negative or beyond the control's size.
    TControl* Target = FCaptureControl != nullptr ? FCaptureControl : ControlAtPos(X, Y);
    if (Target != nullptr)
        Target->MouseMove(MouseShiftState(Message.WParam), X - Target->Left(), Y - Target->Top());
}
