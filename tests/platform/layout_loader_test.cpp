/*
 * Checks how a stored layout becomes a tree of components. The text is read into stored objects,
 * and the loader then looks up each class by name in a table, creates the component, and hands it
 * its properties one at a time; handler names are resolved through the root. The test components
 * write the properties they accept to a shared log, which shows the order of the load. The fixture
 * must set that log before anything is loaded. Failures are compared by their full message,
 * including the layout line.
 */
#include "platform/core/layout/layout_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/program_stack.h"

namespace {

using TLog = std::vector<std::string>;

// Logs every property it is given; publishes Width (an integer), Caption and
// OnClick, and records the container it was created in.
class TLoggingComponent : public TComponent {
public:
    // The owner frees the component, the container is the object it is nested in; the two differ
    // for anything nested deeper than one level.
    TLoggingComponent(TComponent* AOwner, TComponent* AContainer) : TComponent(AOwner), Container(AContainer) {}

    // False tells the loader that the property does not exist, which it reports with class and
    // line. A value of the wrong kind or range throws from the conversion instead, before the
    // entry is logged, so the log holds accepted properties only.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override
    {
        if (Property == "Width")
            Width = LayoutInteger(Value, 0, 10000);
        else if (Property == "Caption")
            Caption = LayoutString(Value);
        else if (Property == "OnClick")
            OnClick = Handlers.Resolve<TNotifyEvent>(Value);
        else
            return false;
        Log->push_back(Name() + "." + std::string(Property));
        return true;
    }

    // Static because the loader creates the components through the class table, which has no way
    // to pass a log along.
    static inline TLog* Log = nullptr;
    TComponent* Container;
    int64_t Width = 0;
    std::string Caption;
    TNotifyEvent OnClick;
};

// Behaves like its base; a separate type lets a test tell that the class name picked the right
// table entry.
class TBox : public TLoggingComponent {
    using TLoggingComponent::TLoggingComponent;
};

// Both the root component and the resolver of handler names, which is why the tests pass it to
// LoadLayout twice.
class TRoot : public TLoggingComponent, public THandlerResolver {
public:
    TRoot() : TLoggingComponent(nullptr, nullptr)
    {
        // The two events have different types, so that asking for ButtonClick's type under the
        // name BoxMouseMove can be refused.
        FHandlers.emplace("ButtonClick", TNotifyEvent(this, &TRoot::ButtonClick));
        FHandlers.emplace("BoxMouseMove", TMouseMoveEvent(this, &TRoot::BoxMouseMove));
    }

    // Null for an unknown name. The pointer leads into the map, which is not changed after
    // construction.
    const TPublishedHandler* FindHandler(std::string_view Name) const override
    {
        const auto Found = FHandlers.find(std::string(Name));
        return Found == FHandlers.end() ? nullptr : &Found->second;
    }

    void ButtonClick(TObject*) {}
    void BoxMouseMove(TObject*, TShiftState, int, int) {}

private:
    std::map<std::string, TPublishedHandler> FHandlers;
};

template <class T>
TComponent* Create(TComponent* Owner, TComponent* Container)
{
    return new T(Owner, Container);
}

// Stands for a class whose creation fails. It knows neither line nor name; the loader puts both in
// front of the message.
TComponent* Refuse(TComponent*, TComponent*)
{
    throw ELayoutError("cannot be placed here");
}

const TComponentClass Classes[] = {
    {"TLoggingComponent", Create<TLoggingComponent>},
    {"TBox", Create<TBox>},
    {"TRefused", Refuse},
};

class LayoutLoader : public testing::Test {
protected:
    void SetUp() override { TLoggingComponent::Log = &Log; }
    void TearDown() override { TLoggingComponent::Log = nullptr; }

    std::vector<TComponent*> Load(const std::string& Text) { return LoadLayout(ReadLayout(Text), Root, Classes, Root); }

    std::string ErrorOf(const std::string& Text)
    {
        try {
            Load(Text);
        } catch (const ELayoutError& Error) {
            return Error.what();
        }
        return "loaded without error";
    }

    TLog Log;
    TRoot Root;
};

TEST_F(LayoutLoader, CreatesComponentsAndAppliesPropertiesInStoredOrder)
{
    const std::vector<TComponent*> Loaded = Load(
        "object Form1: TRoot\n"
        "  Caption = 'Root'\n"
        "  object First: TBox\n"
        "    Width = 3\n"
        "    object Inner: TLoggingComponent\n"
        "      Caption = 'inside'\n"
        "    end\n"
        "    Caption = 'after inner'\n"
        "  end\n"
        "  object Second: TLoggingComponent\n"
        "    OnClick = ButtonClick\n"
        "    Width = 7\n"
        "  end\n"
        "  Width = 1\n"
        "end\n");
    EXPECT_EQ(Root.Name(), "Form1");
    // An object's own properties come before the objects it holds.
    EXPECT_EQ(Log, (TLog{"Form1.Caption", "Form1.Width", "First.Width", "First.Caption", "Inner.Caption",
                         "Second.OnClick", "Second.Width"}));
    // Inner counts too: the root owns all components, however deep they are nested, and only
    // Container keeps the nesting.
    ASSERT_EQ(Root.ComponentCount(), 3);
    auto* First = dynamic_cast<TBox*>(Root.FindComponent("First"));
    auto* Inner = dynamic_cast<TLoggingComponent*>(Root.FindComponent("Inner"));
    auto* Second = dynamic_cast<TLoggingComponent*>(Root.FindComponent("Second"));
    ASSERT_TRUE(First && Inner && Second);
    // The root comes first, and each object before those nested in it.
    EXPECT_EQ(Loaded, (std::vector<TComponent*>{&Root, First, Inner, Second}));
    EXPECT_EQ(First->Container, &Root);
    EXPECT_EQ(Inner->Container, First);
    EXPECT_EQ(Inner->Owner(), &Root);
    EXPECT_EQ(First->Caption, "after inner");
    EXPECT_EQ(Second->Width, 7);
    EXPECT_EQ(Second->OnClick, TNotifyEvent(&Root, &TRoot::ButtonClick));
}

TEST_F(LayoutLoader, ANameThatDoesNotExistFailsTheLoadAtItsLine)
{
    struct TCase {
        std::string Body;
        std::string Message;
    };
    const TCase Cases[] = {
        {"  object A: TUnknown\n  end\n", "line 2: unknown component class TUnknown of A"},
        {"  object A: TBox\n    Height = 3\n  end\n", "line 3: TBox has no property Height (in A)"},
        {"  Colour = 3\n", "line 2: TRoot has no property Colour (in Form1)"},
        {"  object A: TBox\n    OnClick = ButtonClik\n  end\n", "line 3: A.OnClick: no handler named ButtonClik"},
        {"  object A: TBox\n    OnClick = BoxMouseMove\n  end\n",
         "line 3: A.OnClick: handler BoxMouseMove does not fit this event"},
        {"  object A: TBox\n    OnClick = 'ButtonClick'\n  end\n", "line 3: A.OnClick: expected a name, found a string"},
        {"  object A: TBox\n    Width = -1\n  end\n", "line 3: A.Width: -1 is outside 0..10000"},
        {"  object A: TBox\n  end\n  object A: TBox\n  end\n", "line 4: a second component named A"},
        {"  object Form1: TBox\n  end\n", "line 2: a second component named Form1"},
        {"  object A: TRefused\n  end\n", "line 2: A: cannot be placed here"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Body);
        // A failed load leaves its components with the root, so a shared one would make the next
        // case fail over a second A.
        TRoot Fresh;
        try {
            LoadLayout(ReadLayout("object Form1: TRoot\n" + Case.Body + "end\n"), Fresh, Classes, Fresh);
            ADD_FAILURE() << "loaded without error";
        } catch (const ELayoutError& Error) {
            EXPECT_EQ(std::string(Error.what()), "layout " + Case.Message);
        }
    }
}

TEST_F(LayoutLoader, ComponentsCreatedBeforeAnErrorStayWithTheRoot)
{
    const std::string Error = ErrorOf(
        "object Form1: TRoot\n"
        "  object A: TBox\n"
        "  end\n"
        "  object B: TBox\n"
        "    Width = 'wide'\n"
        "  end\n"
        "  object C: TBox\n"
        "  end\n"
        "end\n");
    EXPECT_EQ(Error, "layout line 5: B.Width: expected an integer, found a string");
    // The root frees them; the sanitizer build would see a leak otherwise.
    ASSERT_EQ(Root.ComponentCount(), 2);
    // B exists although its property failed, since a component is created before its properties
    // are applied. C was never reached.
    EXPECT_EQ(Root.Components(0)->Name(), "A");
    EXPECT_EQ(Root.Components(1)->Name(), "B");
}

TEST_F(LayoutLoader, ATreeBuiltInCodeNestedBeyondTheLimitFailsAtItsLineOnTheProgramsStack)
{
    // The reader refuses such a tree; the loader does not rely on that.
    RunOnProgramStack([this] {
        TLayoutObject Stored;
        Stored.Name = "Form1";
        Stored.ClassName = "TRoot";
        Stored.Line = 1;
        // Each new object is the first child of the one before, so adding it moves no object
        // already in the tree and the pointer stays valid.
        TLayoutObject* Deepest = &Stored;
        for (int Depth = 2; Depth <= 100000; ++Depth) {
            Deepest = &Deepest->Children.emplace_back();
            Deepest->Name = "Box" + std::to_string(Depth);
            Deepest->ClassName = "TBox";
            Deepest->Line = Depth;
        }
        try {
            LoadLayout(Stored, Root, Classes, Root);
            ADD_FAILURE() << "loaded without error";
        } catch (const ELayoutError& Error) {
            EXPECT_EQ(std::string(Error.what()), "layout line 101: objects nested more than 100 deep");
        }
        // The root takes one of the permitted levels and is not its own component, which leaves
        // 99.
        EXPECT_EQ(Root.ComponentCount(), MaxLayoutDepth - 1);
    });
}

TEST_F(LayoutLoader, AsManyObjectsAsTheReaderTakesLoad)
{
    std::string Text = "object Form1: TRoot\n";
    // Starts at 1 because the root is itself one of the permitted objects.
    for (int I = 1; I < MaxLayoutObjects; ++I)
        Text += "  object Box" + std::to_string(I) + ": TBox\n  end\n";
    Text += "end\n";
    EXPECT_EQ(Load(Text).size(), size_t(MaxLayoutObjects));
    // Box1 has index 0, so the last box, number MaxLayoutObjects - 1, has index MaxLayoutObjects -
    // 2.
    EXPECT_EQ(Root.Components(MaxLayoutObjects - 2)->Name(), "Box9999");
}

}  // namespace
