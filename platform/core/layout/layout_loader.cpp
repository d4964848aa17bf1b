/*
 * Turns a parsed layout tree into components, walking it depth first. Each component is created,
 * named and given its stored properties before the objects it holds are created with it as their
 * container. An ELayoutError raised by a factory or by ReadProperty is thrown again with the
 * layout line and the object's name in front.
 */
#include "platform/core/layout/layout_loader.h"

#include <string>

namespace {

[[noreturn]] void FailAt(int Line, const std::string& What)
{
    throw ELayoutError("layout line " + std::to_string(Line) + ": " + What);
}

class TLoader {
public:
    TLoader(TComponent& Root, std::span<const TComponentClass> Classes, const THandlerResolver& Handlers)
        : FRoot(Root), FClasses(Classes), FHandlers(Handlers)
    {
    }

    std::vector<TComponent*> Load(const TLayoutObject& Stored)
    {
        FRoot.SetName(Stored.Name);
        FLoaded.push_back(&FRoot);
        ApplyProperties(Stored, FRoot);
        // The root counts as level 1, so its children start at 2.
        LoadChildren(Stored, FRoot, 2);
        // FLoaded is a member, so without the move it would be copied; the loader serves a single
        // load.
        return std::move(FLoaded);
    }

private:
    // The reader's limits hold here too, for trees built some other way.
    void LoadChildren(const TLayoutObject& Stored, TComponent& Container, int Depth)
    {
        for (const TLayoutObject& Child : Stored.Children) {
            if (Depth > MaxLayoutDepth)
                FailAt(Child.Line, std::string("objects nested more than ") + std::to_string(MaxLayoutDepth) + " deep");
            // FLoaded already holds the root, so the limit counts it too.
            if (FLoaded.size() >= static_cast<size_t>(MaxLayoutObjects))
                FailAt(Child.Line, std::string("more than ") + std::to_string(MaxLayoutObjects) + " objects");
            // Components are created with the root as owner whatever their container, so this one
            // search covers the names of the whole layout, not just those of siblings.
            if (Child.Name == FRoot.Name() || FRoot.FindComponent(Child.Name) != nullptr)
                FailAt(Child.Line, "a second component named " + Child.Name);
            TComponent* Component = CreateComponent(Child, Container);
            Component->SetName(Child.Name);
            FLoaded.push_back(Component);
            ApplyProperties(Child, *Component);
            LoadChildren(Child, *Component, Depth + 1);
        }
    }

    TComponent* CreateComponent(const TLayoutObject& Stored, TComponent& Container)
    {
        for (const TComponentClass& Class : FClasses) {
            if (Class.Name == Stored.ClassName) {
                try {
                    return Class.Create(&FRoot, &Container);
                } catch (const ELayoutError& Error) {
                    FailAt(Stored.Line, Stored.Name + ": " + Error.what());
                }
            }
        }
        FailAt(Stored.Line, "unknown component class " + Stored.ClassName + " of " + Stored.Name);
    }

    void ApplyProperties(const TLayoutObject& Stored, TComponent& Component)
    {
        for (const TLayoutProperty& Property : Stored.Properties) {
            bool Known;
            try {
                Known = Component.ReadProperty(Property.Name, Property.Value, FHandlers);
            } catch (const ELayoutError& Error) {
                FailAt(Property.Line, Stored.Name + "." + Property.Name + ": " + Error.what());
            }
            // False means the class does not know the name; a value it rejects with an
            // ELayoutError is handled above.
            if (!Known)
                FailAt(Property.Line, Stored.ClassName + " has no property " + Property.Name + " (in " + Stored.Name + ")");
        }
    }

    TComponent& FRoot;
    std::span<const TComponentClass> FClasses;
    const THandlerResolver& FHandlers;
    std::vector<TComponent*> FLoaded;
};

}  // namespace

std::vector<TComponent*> LoadLayout(const TLayoutObject& Stored, TComponent& Root,
                                    std::span<const TComponentClass> Classes, const THandlerResolver& Handlers)
{
    return TLoader(Root, Classes, Handlers).Load(Stored);
}
