// The entry of a component class in the list of classes a form's layout may
// use. A control is placed in the windowed control whose object holds it.
#pragma once

#include <string_view>
#include <type_traits>

#include "platform/core/layout/layout_loader.h"
#include "platform/win32/win_control.h"

template <class TComponentType>
TComponent* CreateComponentOfClass(TComponent* Owner, TComponent* Container)
{
    if constexpr (std::is_base_of_v<TControl, TComponentType>) {
        auto* Parent = dynamic_cast<TWinControl*>(Container);
        if (Parent == nullptr)
            throw ELayoutError("a control must lie in a windowed control");
        auto* Control = new TComponentType(Owner);
        Control->SetParent(Parent);
        return Control;
    } else {
        return new TComponentType(Owner);
    }
}

template <class TComponentType>
constexpr TComponentClass ComponentClass(std::string_view Name)
{
    return {Name, &CreateComponentOfClass<TComponentType>};
}
