/*
 * Puts the system's BUTTON window behind a caption and a click handler. Both are kept in fields,
 * so they can be set before the window exists; CreateParams hands over the caption and
 * InitializeHandle the font. A press arrives in Notify and reaches the handler through Click.
 */
#include "platform/win32/controls/button.h"

#include "platform/win32/graphics/wide_string.h"

void TButton::SetCaption(std::string Value)
{
    FCaption = std::move(Value);
    if (WindowHandle() != nullptr)
        SetWindowTextW(WindowHandle(), WideFromUtf8(FCaption).c_str());
}

void TButton::Click()
{
    if (FOnClick)
        FOnClick(this);
}

bool TButton::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    if (Property == "Caption")
        SetCaption(LayoutString(Value));
    else if (Property == "OnClick")
        FOnClick = Handlers.Resolve<TNotifyEvent>(Value);
    else
        return TWinControl::ReadProperty(Property, Value, Handlers);
    return true;
}

void TButton::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WindowClass = L"BUTTON";
    Params.Caption = WideFromUtf8(FCaption);
    // Added with |= so that the style bits from the base class stay.
    Params.Style |= WS_TABSTOP | BS_PUSHBUTTON;
}

void TButton::InitializeHandle()
{
    SendMessageW(WindowHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
}

void TButton::Notify(WORD Code)
{
    if (Code == BN_CLICKED)
        Click();
}
