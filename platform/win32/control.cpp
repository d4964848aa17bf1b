/*
 * Keeps a control's parent link, bounds and mouse handlers consistent. Changes of position or
 * size, whether from a layout property, scaling or a direct call, go through SetBounds, which
 * stores them and then calls the virtual BoundsChanged. Graphic controls answer that by having the
 * parent repaint the areas involved.
 */
#include "platform/win32/control.h"

#include "platform/win32/win_control.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    // Takes the control out of its parent's care, so the parent is not left with a pointer to a
    // destroyed object.
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent)
        return;
    if (FParent != nullptr)
        FParent->RemoveControl(this);
    // Set before InsertControl, so the new parent already finds itself as this control's Parent().
    FParent = AParent;
    if (FParent != nullptr)
        FParent->InsertControl(this);
}

void TControl::SetBounds(TBounds ABounds)
{
    const TBounds Old = Bounds();
    if (ABounds == Old)
        return;
    FLeft = ABounds.Left;
    FTop = ABounds.Top;
    FWidth = ABounds.Width;
    FHeight = ABounds.Height;
    // Runs after the fields are stored: an override reads the new bounds from the control and gets
    // the old ones as its argument.
    BoundsChanged(Old);
}

void TControl::ChangeScale(int Numerator, int Denominator)
{
    SetBounds(ScaleBounds(Bounds(), Numerator, Denominator));
}

void TControl::BoundsChanged(TBounds) {}

bool TControl::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    constexpr int64_t Extent = 32767;  // what a window's coordinates hold
    // Each property replaces one value and keeps the other three, so the four may come in any
    // order.
    TBounds New = Bounds();
    if (Property == "Left")
        New.Left = static_cast<int>(LayoutInteger(Value, -Extent, Extent));
    else if (Property == "Top")
        New.Top = static_cast<int>(LayoutInteger(Value, -Extent, Extent));
    else if (Property == "Width")
        New.Width = static_cast<int>(LayoutInteger(Value, 0, Extent));
    else if (Property == "Height")
        New.Height = static_cast<int>(LayoutInteger(Value, 0, Extent));
    else
        return TComponent::ReadProperty(Property, Value, Handlers);
    SetBounds(New);
    return true;
}

// Returns false for any other property, so the caller can go on to its inherited ones; a handler
// that cannot be resolved throws instead.
bool TControl::ReadMouseEvent(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    if (Property == "OnMouseDown")
        FOnMouseDown = Handlers.Resolve<TMouseEvent>(Value);
    else if (Property == "OnMouseMove")
        FOnMouseMove = Handlers.Resolve<TMouseMoveEvent>(Value);
    else if (Property == "OnMouseUp")
        FOnMouseUp = Handlers.Resolve<TMouseEvent>(Value);
    else
        return false;
    return true;
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FOnMouseDown)
        FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FOnMouseMove)
        FOnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FOnMouseUp)
        FOnMouseUp(this, Button, Shift, X, Y);
}

void TGraphicControl::Invalidate() const
{
    if (Parent() != nullptr)
        Parent()->InvalidateArea(PaintArea());
}

void TGraphicControl::BoundsChanged(TBounds OldBounds)
{
    if (Parent() == nullptr)
        return;
    // What was drawn beyond the old bounds, as far as it goes beyond them now.
    const TBounds Area = PaintArea();
    // If the control draws 130 wide with a Width of 100, the overhang is 30, so old bounds 80 wide
    // are repainted 110 wide.
    OldBounds.Width += Area.Width - Width();
    OldBounds.Height += Area.Height - Height();
    Parent()->InvalidateArea(OldBounds);
    Parent()->InvalidateArea(Area);
}
