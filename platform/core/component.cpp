#include "platform/core/component.h"

#include <vector>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner != nullptr)
        FOwner->Insert(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner != nullptr)
        FOwner->Remove(this);
}

TComponent* TComponent::FindComponent(std::string_view AName) const
{
    for (TComponent* Component : FComponents) {
        if (Component->Name() == AName)
            return Component;
    }
    return nullptr;
}

// The name is not a property here: the loader sets it from the object's header.
bool TComponent::ReadProperty(std::string_view, const TLayoutValue&, const THandlerResolver&)
{
    return false;
}

void TComponent::SetDesigning(bool Value)
{
    if (Value)
        FComponentState |= csDesigning;
    else
        FComponentState &= ~csDesigning;
}

void TComponent::DestroyComponents()
{
    // Each destructor takes its component out of the list.
    while (!FComponents.empty())
        delete FComponents.back();
}

void TComponent::Remove(TComponent* Component)
{
    std::erase(FComponents, Component);
}
