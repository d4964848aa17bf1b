// Components: objects with a name and an owner. An owner destroys the
// components it owns when it is destroyed, the last created first; a
// component destroyed earlier leaves its owner's list. Components are
// created with new and never deleted by anyone but their owner, unless they
// have none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layout_binding.h"
#include "platform/core/object.h"

enum TComponentStateFlag : unsigned {
    // Placed in a designer rather than running in the program.
    csDesigning = 1 << 0,
};
using TComponentState = unsigned;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(std::string AName) { FName = std::move(AName); }
    TComponentState ComponentState() const { return FComponentState; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(Index); }
    TComponent* FindComponent(std::string_view AName) const;

    // Applies one property stored in a layout, through the property's setter,
    // as the loader reads it. Returns false for a name the class does not
    // publish; derived classes try their own names, then the inherited ones.
    virtual bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers);

    // Called by the loader once all stored properties are applied.
    virtual void Loaded() {}

protected:
    void SetDesigning(bool Value);

    // For owners whose components must go before the owner's own parts do
    // (a window before its window handle); the destructor finds none left.
    void DestroyComponents();

private:
    void Insert(TComponent* Component) { FComponents.push_back(Component); }
    void Remove(TComponent* Component);

    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
    std::string FName;
    TComponentState FComponentState = 0;
};
