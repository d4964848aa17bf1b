// Loading a stored layout into its root component: the components it holds
// are created in stored order, each named, and every stored property is
// applied in stored order through the component's ReadProperty, handlers
// bound by name. A class, property or handler the layout names that does not
// exist is an ELayoutError naming the layout line; nothing is skipped.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout/layout_reader.h"

// Creates a component of one class, owned by Owner. Container is the
// component whose object holds it in the layout (the place a control is put).
using TComponentFactory = TComponent* (*)(TComponent* Owner, TComponent* Container);

struct TComponentClass {
    std::string_view Name;
    TComponentFactory Create;
};

// Gives Root the stored name and properties, then creates the components
// Stored holds, owned by Root, from Classes. Returns the loaded components in
// creation order, Root first; the caller calls their Loaded once it has done
// its own part of loading. On an error the components created so far stay
// owned by Root.
std::vector<TComponent*> LoadLayout(const TLayoutObject& Stored, TComponent& Root,
                                    std::span<const TComponentClass> Classes, const THandlerResolver& Handlers);
