// A drop-down list: the system's combo box, with an edit field (csDropDown)
// or choosing from its items only (csDropDownList). OnChange follows the
// user's choice; setting ItemIndex from the program raises nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/win_control.h"

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
public:
    using TWinControl::TWinControl;

    TComboBoxStyle Style() const { return FStyle; }
    const std::vector<std::string>& Items() const { return FItems; }
    void SetItems(std::vector<std::string> Value);
    // -1: nothing chosen.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    // The height of an item, which the open list is sized for (the system
    // draws the items of a list that is not owner-drawn in the font's height).
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    TNotifyEvent OnChange() const { return FOnChange; }

    void ChangeScale(int Numerator, int Denominator) override;
    // Style, Items.Strings, ItemIndex, ItemHeight, OnChange, and what
    // TWinControl reads.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override;
    // A stored ItemIndex must name one of the stored items.
    void Loaded() override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitializeHandle() override;
    void Notify(WORD Code) override;
    void BoundsChanged(TBounds OldBounds) override;
    int WindowHeight(int ControlHeight) const override;

private:
    void FillItems();
    void FitSelectionField();

    TComboBoxStyle FStyle = csDropDown;
    std::vector<std::string> FItems;
    int FItemIndex = -1;  // while there is no window
    int FItemHeight = 0;  // 0: the system's
    TNotifyEvent FOnChange;
};
