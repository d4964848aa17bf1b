#include "platform/win32/controls/combo_box.h"

#include "platform/win32/graphics/wide_string.h"

namespace {

// How many items the open list shows before it scrolls.
constexpr int DropDownCount = 8;

}  // namespace

void TComboBox::SetItems(std::vector<std::string> Value)
{
    FItems = std::move(Value);
    if (WindowHandle() == nullptr)
        return;
    const int Index = ItemIndex();
    FillItems();
    SetItemIndex(Index);
}

int TComboBox::ItemIndex() const
{
    if (WindowHandle() == nullptr)
        return FItemIndex;
    return static_cast<int>(SendMessageW(WindowHandle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int Value)
{
    // Out of range chooses nothing, as the system does.
    FItemIndex = Value >= 0 && Value < static_cast<int>(FItems.size()) ? Value : -1;
    if (WindowHandle() != nullptr)
        SendMessageW(WindowHandle(), CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
}

void TComboBox::SetItemHeight(int Value)
{
    FItemHeight = Value;
    if (WindowHandle() != nullptr)
        BoundsChanged(Bounds());
}

void TComboBox::ChangeScale(int Numerator, int Denominator)
{
    TWinControl::ChangeScale(Numerator, Denominator);
    SetItemHeight(ScaleValue(FItemHeight, Numerator, Denominator));
}

bool TComboBox::ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers)
{
    if (Property == "Style") {
        if (WindowHandle() != nullptr)
            throw ELayoutError("the style of a drop-down list is fixed once its window exists");
        const std::string& Style = LayoutIdentifier(Value);
        if (Style == "csDropDown")
            FStyle = csDropDown;
        else if (Style == "csDropDownList")
            FStyle = csDropDownList;
        else
            throw ELayoutError("unknown drop-down list style " + Style);
    } else if (Property == "Items.Strings") {
        SetItems(LayoutStringList(Value));
    } else if (Property == "ItemIndex") {
        // Checked against the items once all are read (Loaded).
        FItemIndex = static_cast<int>(LayoutInteger(Value, -1, 32767));
        if (WindowHandle() != nullptr)
            SetItemIndex(FItemIndex);
    } else if (Property == "ItemHeight") {
        SetItemHeight(static_cast<int>(LayoutInteger(Value, 1, 255)));
    } else if (Property == "OnChange") {
        FOnChange = Handlers.Resolve<TNotifyEvent>(Value);
    } else {
        return TWinControl::ReadProperty(Property, Value, Handlers);
    }
    return true;
}

void TComboBox::Loaded()
{
    if (FItemIndex >= static_cast<int>(FItems.size()))
        throw ELayoutError(Name() + ": ItemIndex " + std::to_string(FItemIndex) + " names no item");
}

void TComboBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WindowClass = L"COMBOBOX";
    Params.Style |= WS_TABSTOP | WS_VSCROLL | (FStyle == csDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL);
}

int TComboBox::WindowHeight(int ControlHeight) const
{
    // The window holds the open list too.
    const int ItemsHeight = FItemHeight > 0 ? FItemHeight : ControlHeight;
    return ControlHeight + DropDownCount * ItemsHeight + 2;
}

void TComboBox::InitializeHandle()
{
    SendMessageW(WindowHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
    FillItems();
    SendMessageW(WindowHandle(), CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
    FitSelectionField();
}

void TComboBox::FillItems()
{
    SendMessageW(WindowHandle(), CB_RESETCONTENT, 0, 0);
    for (const std::string& Item : FItems)
        SendMessageW(WindowHandle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(Item).c_str()));
}

// The closed list's height follows its selection field, which the system
// sizes from the font. The field is set so that the closed list has the
// control's height; the field's height as set and as read back need not
// agree (Wine pads it), so each step corrects the one set before.
void TComboBox::FitSelectionField()
{
    auto Field = static_cast<int>(SendMessageW(WindowHandle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int Step = 0; Step < 3; ++Step) {
        RECT Closed;
        GetWindowRect(WindowHandle(), &Closed);
        const int Difference = Height() - (Closed.bottom - Closed.top);
        if (Difference == 0 || Field + Difference <= 0)
            return;
        Field += Difference;
        SendMessageW(WindowHandle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Field);
    }
}

void TComboBox::BoundsChanged(TBounds OldBounds)
{
    TWinControl::BoundsChanged(OldBounds);
    if (WindowHandle() != nullptr)
        FitSelectionField();
}

void TComboBox::Notify(WORD Code)
{
    if (Code == CBN_SELCHANGE && FOnChange)
        FOnChange(this);
}
