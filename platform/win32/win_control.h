// Windowed controls: controls with a window of their own that hold other
// controls. The window is made when first needed, the parent's first. A
// window of the layer's own class (a form's) paints its graphic children in
// their stored order and hands them the mouse input over their areas, the
// one stored last on top; a left-button press captures the mouse for the
// control pressed until that button is released. Children's notifications
// come back to the child that sent them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/control.h"
#include "platform/win32/graphics/control_font.h"
#include "platform/win32/message.h"

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The window, made (with the parent's) when there is none yet.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(Index); }

    // The place among the parent's windowed controls that Tab goes through.
    int TabOrder() const;
    void SetTabOrder(int Value);

    void SetFocus();
    bool Focused() const;

    // The font text is drawn with: the parent's, unless a class has its own.
    virtual const TControlFont& Font() const;

    // The control whose window of the layer's own class Window is, if any.
    static TWinControl* FromHandle(HWND Window);

    // Marks an area of the client area for painting, as a graphic child does.
    void InvalidateArea(TBounds Area);

    // Scales the control and the controls it holds.
    void ChangeScale(int Numerator, int Denominator) override;

    // TabOrder, and what TControl reads.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;

protected:
    struct TCreateParams {
        const wchar_t* WindowClass = nullptr;  // none: the layer's own class
        std::wstring Caption;
        DWORD Style = 0;
        DWORD ExStyle = 0;
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Height = 0;
    };
    // What the window is made with; a child's bounds and styles by default.
    virtual void CreateParams(TCreateParams& Params);
    // Called once the window exists: hands it what was set before.
    virtual void InitializeHandle() {}
    void DestroyHandle();
    // The window, or none while it is not made.
    HWND WindowHandle() const { return FHandle; }

    // The messages of a window of the layer's own class. Messages a class
    // does not handle go on to DefaultHandler.
    virtual void WndProc(TMessage& Message);
    void DefaultHandler(TMessage& Message);

    // A notification code (WM_COMMAND) that the control's own window sent.
    virtual void Notify(WORD Code);

    void BoundsChanged(TBounds OldBounds) override;

    // The window's height for the given control height: a drop-down list's
    // window also holds its list.
    virtual int WindowHeight(int ControlHeight) const { return ControlHeight; }

private:
    friend class TControl;
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);

    void CreateHandle();
    void UpdateZOrder();
    TControl* ControlAtPos(int X, int Y) const;
    void PaintControls();
    void ChildNotified(HWND Child, WORD Code);
    void MouseButtonDown(TMouseButton Button, const TMessage& Message);
    void MouseButtonUp(TMouseButton Button, const TMessage& Message);
    void MouseMoved(const TMessage& Message);

    // The one window procedure of the layer's own window class.
    static LRESULT CALLBACK WindowProcedure(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    static ATOM WindowClass();

    HWND FHandle = nullptr;
    std::vector<TControl*> FControls;     // stored order: painting, hit-testing
    std::vector<TWinControl*> FTabList;   // windowed children in tab order
    TControl* FCaptureControl = nullptr;  // holds the mouse until left-button release
};

// The shift state of a mouse message: Shift, Ctrl and the buttons as the
// message reports them, Alt as the key is now.
TShiftState MouseShiftState(WPARAM Keys);
