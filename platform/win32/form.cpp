/*
 * Builds a top-level window from a stored layout and runs it. Loading parses the text, applies the
 * properties through ReadProperty and FindHandler, binds the published fields, scales to the
 * screen, then calls Loaded and OnCreate, so components and handlers must be published before a
 * layout is loaded. Client size, border style and position live in fields: CreateParams turns them
 * into a window when one is made, and WndProc then looks after background, fixed size and focus.
 */
#include "platform/win32/form.h"

#include "platform/win32/graphics/layout_color.h"
#include "platform/win32/graphics/screen.h"
#include "platform/win32/graphics/wide_string.h"
#include "platform/core/layout/layout_reader.h"

namespace {

// The height of text in the given font on the screen, as the layout's
// stored text height was measured.
int32_t ScreenTextHeight(const TControlFont& Font, int32_t FontHeight)
{
    // A separate font with the same name, charset and style, so that a height can be tried without
    // changing the form's own font.
    TControlFont Measured;
    Measured.SetName(Font.Name());
    Measured.SetCharset(Font.Charset());
    Measured.SetStyle(Font.Style());
    Measured.SetHeight(FontHeight);
    const HDC DC = GetDC(nullptr);
    const HGDIOBJ Previous = SelectObject(DC, Measured.Handle());
    SIZE Extent{};
    GetTextExtentPoint32W(DC, L"0", 1, &Extent);
    // The measured font must leave the DC before it is destroyed at the end of this function.
    SelectObject(DC, Previous);
    ReleaseDC(nullptr, DC);
    return Extent.cy;
}

std::string_view StoredLayout(std::string_view ClassName)
{
    const HMODULE Module = GetModuleHandleW(nullptr);
    const HRSRC Resource = FindResourceW(Module, WideFromUtf8(ClassName).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    // A failure at either step carries a null on to the one check below.
    const HGLOBAL Loaded = Resource != nullptr ? LoadResource(Module, Resource) : nullptr;
    const void* Data = Loaded != nullptr ? LockResource(Loaded) : nullptr;
    if (Data == nullptr)
        throw ELayoutError("the program holds no stored layout for " + std::string(ClassName));
    // The view points straight into the module's resource memory; nothing is copied, and nothing
    // needs freeing.
    return {static_cast<const char*>(Data), SizeofResource(Module, Resource)};
}

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {}

TForm::~TForm()
{
    // The owner is told first, so that it no longer counts this form as its main form while the
    // rest is taken down.
    if (TFormOwner* Holder = FormOwner())
        Holder->FormDestroyed(this);
    // The components go while the window still exists, then the window.
    DestroyComponents();
    // Done here because virtual calls no longer reach TForm's overrides once this destructor has
    // ended.
    DestroyHandle();
}

TFormOwner* TForm::FormOwner() const
{
    // Null both for a form without an owner and for an owner that does not implement TFormOwner.
    return dynamic_cast<TFormOwner*>(Owner());
}

void TForm::SetCaption(std::string Value)
{
    FCaption = std::move(Value);
    if (HandleAllocated())
        SetWindowTextW(Handle(), WideFromUtf8(FCaption).c_str());
}

void TForm::SetClientSize(int AClientWidth, int AClientHeight)
{
    // The fields change before the window does: SetWindowPos sends WM_WINDOWPOSCHANGING, and
    // KeepFixedSize sizes a fixed-border window from these fields, so old values would undo the
    // new size.
    FClientWidth = AClientWidth;
    FClientHeight = AClientHeight;
    if (!HandleAllocated())
        return;
    const HWND Window = Handle();
    RECT Outer{0, 0, FClientWidth, FClientHeight};
    // Grows the client rectangle by frame and caption, which makes left and top negative; the
    // outer size is therefore right minus left and bottom minus top.
    AdjustWindowRectEx(&Outer, static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(Window, GWL_EXSTYLE)));
    SetWindowPos(Window, nullptr, 0, 0, Outer.right - Outer.left, Outer.bottom - Outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetColor(TColor Value)
{
    FColor = Value;
    if (HandleAllocated())
        InvalidateRect(WindowHandle(), nullptr, TRUE);
}

void TForm::PublishHandler(std::string Name, TPublishedHandler Handler)
{
    FPublishedHandlers.emplace_back(std::move(Name), Handler);
}

// The first handler published under a name wins. The pointer leads into the vector, so a later
// PublishHandler may leave it dangling.
const TPublishedHandler* TForm::FindHandler(std::string_view Name) const
{
    for (const auto& [HandlerName, Handler] : FPublishedHandlers) {
        if (HandlerName == Name)
            return &Handler;
    }
    return nullptr;
}

bool TForm::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    constexpr std::string_view FontPrefix = "Font.";
    // The font sees the name without its prefix: "Font.Height" arrives there as "Height".
    if (Property.starts_with(FontPrefix))
        return FFont.ReadProperty(Property.substr(FontPrefix.size()), Value);
    if (Property == "Caption") {
        SetCaption(LayoutString(Value));
    } else if (Property == "Color") {
        SetColor(LayoutColor(Value));
    } else if (Property == "ClientWidth") {
        // Width and height are stored as separate properties, so each one is set with the other's
        // current value.
        SetClientSize(static_cast<int>(LayoutInteger(Value, 0, 32767)), FClientHeight);
    } else if (Property == "ClientHeight") {
        SetClientSize(FClientWidth, static_cast<int>(LayoutInteger(Value, 0, 32767)));
    } else if (Property == "BorderStyle") {
        const std::string& Style = LayoutIdentifier(Value);
        if (Style == "bsSingle")
            FBorderStyle = bsSingle;
        else if (Style == "bsSizeable")
            FBorderStyle = bsSizeable;
        else
            throw ELayoutError("unknown border style " + Style);
    } else if (Property == "BorderIcons") {
        // A stored set replaces the default icons rather than adding to them; an empty set leaves
        // none.
        FBorderIcons = 0;
        for (const std::string& Icon : LayoutSet(Value)) {
            if (Icon == "biSystemMenu")
                FBorderIcons |= biSystemMenu;
            else if (Icon == "biMinimize")
                FBorderIcons |= biMinimize;
            else if (Icon == "biMaximize")
                FBorderIcons |= biMaximize;
            else
                throw ELayoutError("unknown border icon " + Icon);
        }
    } else if (Property == "Position") {
        const std::string& Position = LayoutIdentifier(Value);
        if (Position == "poDesigned")
            FPosition = poDesigned;
        else if (Position == "poScreenCenter")
            FPosition = poScreenCenter;
        else
            throw ELayoutError("unknown position " + Position);
    } else if (Property == "PixelsPerInch") {
        FPixelsPerInch = static_cast<int>(LayoutInteger(Value, 1, 10000));
    } else if (Property == "TextHeight") {
        FTextHeight = static_cast<int>(LayoutInteger(Value, 1, 1000));
    } else if (Property == "OnCreate") {
        FOnCreate = Handlers.Resolve<TNotifyEvent>(Value);
    } else if (Property == "Left" || Property == "Top") {
        // The designed position on the screen; a form stores its client
        // size rather than Width and Height, and has no tab order.
        return TControl::ReadProperty(Property, Value, Handlers);
    } else {
        return false;
    }
    return true;
}

void TForm::LoadLayoutResource(std::string_view ClassName, std::span<const TComponentClass> Classes)
{
    LoadLayoutText(ClassName, StoredLayout(ClassName), Classes);
}

void TForm::LoadLayoutText(std::string_view ClassName, std::string_view Text, std::span<const TComponentClass> Classes)
{
    const TLayoutObject Stored = ReadLayout(Text);
    if (Stored.ClassName != ClassName)
        throw ELayoutError("layout line " + std::to_string(Stored.Line) + ": the layout is of " + Stored.ClassName +
                           ", not of " + std::string(ClassName));
    // The form is passed twice: as the root that receives the components and as the resolver of
    // handler names.
    const std::vector<TComponent*> Loaded = LoadLayout(Stored, *this, Classes, *this);
    // Binding and scaling come before Loaded and OnCreate, so that code run from there finds its
    // published fields filled and the controls at their final size.
    BindPublishedComponents();
    ScaleToScreen();
    for (TComponent* Component : Loaded)
        Component->Loaded();
    if (FOnCreate)
        FOnCreate(this);
}

void TForm::BindPublishedComponents()
{
    for (const TPublishedComponent& Published : FPublishedComponents) {
        TComponent* Component = FindComponent(Published.Name);
        if (Component == nullptr)
            throw ELayoutError("the layout of " + Name() + " holds no " + Published.Name);
        // Bind casts to the field's type; on a mismatch it has already set the field to null when
        // this throws.
        if (!Published.Bind(Component))
            throw ELayoutError(Published.Name + " in the layout of " + Name() + " is of another class");
    }
}

void TForm::ScaleToScreen()
{
    // The callback measures the form's font at whatever height the calculation wants to try.
    const TLayoutScale Scale =
        ScaleForScreen(FFont.Height(), FPixelsPerInch, FTextHeight, Screen->PixelsPerInch(),
                       [this](int32_t FontHeight) { return ScreenTextHeight(FFont, FontHeight); });
    FFont.SetHeight(Scale.FontHeight);
    // Recorded even when nothing has to be scaled, since the layout then already fits the screen.
    FPixelsPerInch = Screen->PixelsPerInch();
    if (!Scale.Scales())
        return;
    // With a scale of 16 to 13, a client width of 260 becomes 320, and the text height noted below
    // becomes 16.
    SetClientSize(ScaleValue(FClientWidth, Scale.Numerator, Scale.Denominator),
                  ScaleValue(FClientHeight, Scale.Numerator, Scale.Denominator));
    for (int I = 0; I < ControlCount(); ++I)
        Controls(I)->ChangeScale(Scale.Numerator, Scale.Denominator);
    FTextHeight = Scale.Numerator;
}

void TForm::CreateParams(TCreateParams& Params)
{
    Params.Caption = WideFromUtf8(FCaption);
    // WS_CLIPCHILDREN keeps the form's background erasing from painting over its child windows.
    Params.Style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (FBorderStyle == bsSizeable)
        Params.Style |= WS_THICKFRAME;
    // Minimise and maximise buttons come with the system menu only.
    if (FBorderIcons & biSystemMenu) {
        Params.Style |= WS_SYSMENU;
        if (FBorderIcons & biMinimize)
            Params.Style |= WS_MINIMIZEBOX;
        if (FBorderIcons & biMaximize)
            Params.Style |= WS_MAXIMIZEBOX;
    }
    // Lets the dialog functions for tab order step into the form's children.
    Params.ExStyle = WS_EX_CONTROLPARENT;
    RECT Outer{0, 0, FClientWidth, FClientHeight};
    AdjustWindowRectEx(&Outer, Params.Style, FALSE, Params.ExStyle);
    Params.Width = Outer.right - Outer.left;
    Params.Height = Outer.bottom - Outer.top;
    if (FPosition == poScreenCenter) {
        // Centring needs the outer size worked out above: a window 800 wide on a screen of 1920
        // starts at 560. One wider than the screen gets a negative position.
        Params.X = (Screen->Width() - Params.Width) / 2;
        Params.Y = (Screen->Height() - Params.Height) / 2;
    } else {
        Params.X = Left();
        Params.Y = Top();
    }
}

void TForm::Show()
{
    ShowWindow(Handle(), SW_SHOW);
    // Paints at once instead of waiting for the message loop to get to WM_PAINT.
    UpdateWindow(Handle());
}

void TForm::Close()
{
    TFormOwner* Holder = FormOwner();
    // Hiding keeps the window and its components, so the form can be shown again.
    if (Holder != nullptr && Holder->MainForm() == this)
        Holder->Terminate();
    else if (HandleAllocated())
        ShowWindow(Handle(), SW_HIDE);
}

// A fixed border keeps the window at its client size whoever asks to
// resize it: the system has no frame to drag, but a window manager or a tool
// may still resize the X window that Wine shows it in.
void TForm::KeepFixedSize(WINDOWPOS& Position) const
{
    const HWND Window = WindowHandle();
    const auto Style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    // With SWP_NOSIZE the sizes in Position are ignored, and a minimised or maximised window must
    // keep the size the system gives it.
    if (FBorderStyle != bsSingle || (Position.flags & SWP_NOSIZE) || (Style & (WS_MINIMIZE | WS_MAXIMIZE)))
        return;
    RECT Outer{0, 0, FClientWidth, FClientHeight};
    AdjustWindowRectEx(&Outer, Style, FALSE, static_cast<DWORD>(GetWindowLongW(Window, GWL_EXSTYLE)));
    Position.cx = Outer.right - Outer.left;
    Position.cy = Outer.bottom - Outer.top;
}

// Focus goes back to the control that had it when the form was left, or
// to the first one in tab order.
void TForm::RestoreFocus()
{
    const HWND Window = WindowHandle();
    // The remembered window may have been destroyed or moved elsewhere since, so it counts only
    // while it is still a child of this form.
    if (FFocusedChild == nullptr || !IsChild(Window, FFocusedChild))
        FFocusedChild = GetNextDlgTabItem(Window, nullptr, FALSE);
    if (FFocusedChild != nullptr)
        ::SetFocus(FFocusedChild);
}

// Cases that return keep the message from the base class; WM_WINDOWPOSCHANGING breaks instead, so
// that it travels on with the corrected size.
void TForm::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND: {
        // wParam: the device context to erase.
        RECT Client;
        GetClientRect(WindowHandle(), &Client);
        const TBrushObject Brush(CreateSolidBrush(ColorToRGB(FColor)));
        FillRect(reinterpret_cast<HDC>(Message.WParam), &Client, Brush.Handle());
        // Nonzero tells the system that the background is done.
        Message.Result = 1;
        return;
    }
    case WM_WINDOWPOSCHANGING:
        KeepFixedSize(*reinterpret_cast<WINDOWPOS*>(Message.LParam));
        break;
    case WM_CLOSE:
        Close();
        // Passing WM_CLOSE on to the system's default handling would destroy the window, where
        // Close hides it or ends the program.
        return;
    case WM_ACTIVATE:
        // LOWORD(wParam): WA_INACTIVE when another window takes over.
        if (LOWORD(Message.WParam) == WA_INACTIVE) {
            // Focus outside the form's children is not noted, so an earlier remembered child
            // stays.
            const HWND Focus = GetFocus();
            if (Focus != nullptr && IsChild(WindowHandle(), Focus))
                FFocusedChild = Focus;
        } else {
            RestoreFocus();
        }
        // The default handling would put the focus on the form itself.
        return;
    case WM_SETFOCUS:
        // Focus given to the form's own window is handed on to a child.
        RestoreFocus();
        return;
    }
    TWinControl::WndProc(Message);
}
