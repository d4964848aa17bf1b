// A push button: the system's button; OnClick when it is pressed.
#pragma once

#include <string>

#include "platform/win32/win_control.h"

class TButton : public TWinControl {
public:
    using TWinControl::TWinControl;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string Value);
    TNotifyEvent OnClick() const { return FOnClick; }

    // What a press of the button does.
    void Click();

    // Caption, OnClick, and what TWinControl reads.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitializeHandle() override;
    void Notify(WORD Code) override;

private:
    std::string FCaption;
    TNotifyEvent FOnClick;
};
