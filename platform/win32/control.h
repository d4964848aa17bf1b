// Controls: components with a place in a windowed parent. TControl holds the
// bounds (in the parent's client coordinates) and the mouse events; a
// graphic control has no window of its own: its parent paints it and hands
// it the mouse input over its area.
#pragma once

#include <windows.h>

#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/core/layout/layout_scaling.h"

class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TBounds Bounds() const { return {FLeft, FTop, FWidth, FHeight}; }
    void SetBounds(TBounds ABounds);

    // Scales position and size by Numerator / Denominator, as a form does for
    // a screen of another resolution while loading.
    virtual void ChangeScale(int Numerator, int Denominator);

    // Left, Top, Width, Height.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;

    // Mouse input in the control's own coordinates, as the parent delivers it.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }

protected:
    // After the bounds changed; the window of a windowed control follows.
    virtual void BoundsChanged(TBounds OldBounds);

    // The mouse events are published only by the classes that offer them.
    bool ReadMouseEvent(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers);

private:
    friend class TWinControl;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
};

class TGraphicControl : public TControl {
public:
    using TControl::TControl;

    // Called by the parent while it paints, with the origin at the control's
    // top left and drawing clipped to its paint area.
    virtual void Paint(HDC DC) = 0;

    // Where the control draws, in the parent's client coordinates: its
    // bounds, unless a class draws beyond them.
    virtual TBounds PaintArea() const { return Bounds(); }

    // Asks the parent to paint the control's area again.
    void Invalidate() const;

protected:
    void BoundsChanged(TBounds OldBounds) override;
};
