// Forms: top-level windows built from a stored layout. A form class
// publishes the components and handlers its layout refers to by name; loading
// creates the layout's components, applies every stored property in stored
// order, binds events to the published handlers, fits the layout to the
// screen's resolution and finally raises OnCreate. Anything the layout names
// that the program does not have fails the form's construction.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/graphics/control_font.h"
#include "platform/core/layout/layout_loader.h"
#include "platform/win32/win_control.h"

enum TFormBorderStyle { bsSizeable, bsSingle };

enum TBorderIcon : unsigned {
    biSystemMenu = 1 << 0,
    biMinimize = 1 << 1,
    biMaximize = 1 << 2,
};
using TBorderIcons = unsigned;

enum TPosition { poDesigned, poScreenCenter };

class TForm;

// What a form needs of the application object, which owns the forms it
// creates and implements this: the main form's closing ends the program,
// and a form that goes is no longer the main form. Forms reach the
// application only through their owner, so they need not know its class.
class TFormOwner {
public:
    virtual TForm* MainForm() const = 0;
    virtual void Terminate() = 0;
    virtual void FormDestroyed(TForm* Form) = 0;

protected:
    ~TFormOwner() = default;
};

class TForm : public TWinControl, public THandlerResolver {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string Value);
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    void SetClientSize(int AClientWidth, int AClientHeight);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    TPosition Position() const { return FPosition; }
    const TControlFont& Font() const override { return FFont; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The resolution and text height the layout is at (after loading: the
    // screen's).
    int PixelsPerInch() const { return FPixelsPerInch; }
    int TextHeight() const { return FTextHeight; }
    TNotifyEvent OnCreate() const { return FOnCreate; }

    // Makes the window (centred on the screen for poScreenCenter) and shows it.
    void Show();
    // The main form's closing ends the program's message loop; another form hides.
    void Close();

    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;
    const TPublishedHandler* FindHandler(std::string_view Name) const override;

protected:
    // Field must be bound to the layout's component of that name and class.
    template <class TComponentType>
    void PublishComponent(std::string Name, TComponentType*& Field)
    {
        FPublishedComponents.push_back({std::move(Name), [&Field](TComponent* Component) {
                                            Field = dynamic_cast<TComponentType*>(Component);
                                            return Field != nullptr;
                                        }});
    }
    void PublishHandler(std::string Name, TPublishedHandler Handler);

    // Loads the layout stored in the executable as an RCDATA resource named
    // ClassName, whose root must be of that class, then raises OnCreate.
    // Classes lists the component classes the layout may use.
    void LoadLayoutResource(std::string_view ClassName, std::span<const TComponentClass> Classes);
    // The same for a layout given as text.
    void LoadLayoutText(std::string_view ClassName, std::string_view Text, std::span<const TComponentClass> Classes);

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

private:
    struct TPublishedComponent {
        std::string Name;
        std::function<bool(TComponent*)> Bind;
    };

    // The owner, when it is the application object; otherwise none.
    TFormOwner* FormOwner() const;
    void BindPublishedComponents();
    void ScaleToScreen();
    void RestoreFocus();
    void KeepFixedSize(WINDOWPOS& Position) const;

    std::string FCaption;
    int FClientWidth = 0;
    int FClientHeight = 0;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition FPosition = poDesigned;
    TControlFont FFont;
    TColor FColor = clBtnFace;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    TNotifyEvent FOnCreate;
    HWND FFocusedChild = nullptr;  // kept while the form is inactive
    std::vector<std::pair<std::string, TPublishedHandler>> FPublishedHandlers;
    std::vector<TPublishedComponent> FPublishedComponents;
};
