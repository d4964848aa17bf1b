// The layout reader and loader over any text, with stand-ins for the
// program's component classes: a layout either loads whole or fails with an
// ELayoutError that names its line (or the text's size), and nothing else
// happens to the program.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layout/layout_loader.h"
#include "platform/core/layout/layout_reader.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Publishes the properties of the program's layout, by kind of value, and
// may contain controls when it stands for a windowed control.
class TStandIn : public TComponent {
public:
    TStandIn(TComponent* AOwner, bool AWindowed) : TComponent(AOwner), Windowed(AWindowed) {}

    // Converts the value by the kind its property name calls for and drops the result: only
    // whether the conversion accepts the value matters here. False is returned for a name in none
    // of the lists.
    bool ReadProperty(std::string_view Property, const TLayoutValue& Value, const THandlerResolver& Handlers) override
    {
        // Compares whole names, case included, so "Font.Height" is one name and is not matched by
        // "Height".
        const auto Is = [Property](std::initializer_list<std::string_view> Names) {
            return std::find(Names.begin(), Names.end(), Property) != Names.end();
        };
        if (Is({"Left", "Top", "Width", "Height", "ClientWidth", "ClientHeight", "TabOrder", "ItemIndex", "ItemHeight",
                "TextHeight", "PixelsPerInch", "Font.Height", "Interval", "Accuracy"}))
            LayoutInteger(Value, -100000, 100000);
        else if (Is({"Shape", "Style", "Position", "Color", "Font.Color", "Font.Charset", "BorderStyle"}))
            LayoutIdentifier(Value);
        else if (Is({"Caption", "Font.Name"}))
            LayoutString(Value);
        else if (Is({"Font.Style", "BorderIcons"}))
            LayoutSet(Value);
        else if (Is({"Items.Strings"}))
            LayoutStringList(Value);
        else if (Is({"Enabled"}))
            LayoutBoolean(Value);
        else if (Is({"OnCreate", "OnClick", "OnChange", "OnTimer"}))
            Handlers.Resolve<TNotifyEvent>(Value);
        else if (Is({"OnMouseDown", "OnMouseUp"}))
            Handlers.Resolve<TMouseEvent>(Value);
        else if (Is({"OnMouseMove"}))
            Handlers.Resolve<TMouseMoveEvent>(Value);
        else
            return false;
        return true;
    }

    // CreateStandIn reads this from the container to decide whether a control may lie in it.
    const bool Windowed;
};

// The form: its handlers are found by the ending of their names.
class TStandInForm : public TStandIn, public THandlerResolver {
public:
    // The form has no owner and counts as windowed, so that controls can lie directly in it. The
    // handlers are wrapped once here; FindHandler gives out pointers to these members, which hold
    // only while the form lives.
    TStandInForm()
        : TStandIn(nullptr, true), FNotify(TNotifyEvent(this, &TStandInForm::Notify)),
          FMouse(TMouseEvent(this, &TStandInForm::Mouse)), FMouseMove(TMouseMoveEvent(this, &TStandInForm::MouseMove))
    {
    }

    const TPublishedHandler* FindHandler(std::string_view Name) const override
    {
        // No ending tested here is the ending of another, so the order of the tests is free:
        // "Button1MouseUp" gives FMouse, "Button1Click" gives FNotify, and "FormPaint" gives null.
        if (Name.ends_with("MouseMove"))
            return &FMouseMove;
        if (Name.ends_with("MouseDown") || Name.ends_with("MouseUp"))
            return &FMouse;
        if (Name.ends_with("Click") || Name.ends_with("Create") || Name.ends_with("Change") || Name.ends_with("Timer"))
            return &FNotify;
        return nullptr;
    }

private:
    void Notify(TObject*) {}
    void Mouse(TObject*, TMouseButton, TShiftState, int, int) {}
    void MouseMove(TObject*, TShiftState, int, int) {}

    TPublishedHandler FNotify;
    TPublishedHandler FMouse;
    TPublishedHandler FMouseMove;
};

// A skControl needs a windowed container and cannot be one itself; a skNonVisual goes anywhere,
// but cannot contain controls either.
enum TStandInKind { skWindowed, skControl, skNonVisual };

template <TStandInKind Kind>
TComponent* CreateStandIn(TComponent* Owner, TComponent* Container)
{
    if (Kind != skNonVisual) {
        // The cast gives null for a null container as well as for a component of another class, so
        // both end in the same error.
        const auto* Parent = dynamic_cast<TStandIn*>(Container);
        if (Parent == nullptr || !Parent->Windowed)
            throw ELayoutError("a control must lie in a windowed control");
    }
    // The owner passed on is what the fuzz target later checks through the form's ComponentCount.
    return new TStandIn(Owner, Kind == skWindowed);
}

const TComponentClass StandInClasses[] = {
    {"TButton", CreateStandIn<skWindowed>},    {"TComboBox", CreateStandIn<skWindowed>},
    {"TPaintBox", CreateStandIn<skControl>},   {"TLabel", CreateStandIn<skControl>},
    {"TBevel", CreateStandIn<skControl>},      {"TQxHighResTimer", CreateStandIn<skNonVisual>},
    {"TXPManifest", CreateStandIn<skNonVisual>},
};

// Counts the root and everything below it with a stack of its own instead of recursion, so deep
// nesting costs no call stack. The pointers refer into the tree, which must not change meanwhile.
size_t CountObjects(const TLayoutObject& Root)
{
    size_t Count = 0;
    std::vector<const TLayoutObject*> Pending{&Root};
    while (!Pending.empty()) {
        const TLayoutObject* Object = Pending.back();
        Pending.pop_back();
        ++Count;
        FuzzCheck(Object->Line >= 1, "every object has its line");
        for (const TLayoutObject& Child : Object->Children)
            Pending.push_back(&Child);
    }
    return Count;
}

// "layout line N: ..." with N at most the text's number of lines, or the
// text's size.
void CheckError(const std::string& Message, std::string_view Text)
{
    constexpr std::string_view LinePrefix = "layout line ";
    if (Message.starts_with("layout of ")) {
        FuzzCheck(Text.size() > MaxLayoutBytes, "only a text too large fails without its line");
        return;
    }
    FuzzCheck(Message.starts_with(LinePrefix), "an error names its line");
    const size_t Digits = Message.find(':', LinePrefix.size());
    FuzzCheck(Digits != std::string::npos, "the line number ends in ':'");
    const long long Line = std::stoll(Message.substr(LinePrefix.size(), Digits - LinePrefix.size()));
    // Counts both kinds of line ending separately, so this is an upper bound: a text of two lines
    // parted by "\r\n" gives 3.
    const auto Lines = static_cast<long long>(std::count(Text.begin(), Text.end(), '\n') +
                                              std::count(Text.begin(), Text.end(), '\r') + 1);
    FuzzCheck(Line >= 1 && Line <= Lines, "the line lies in the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    // Made anew for each input, so that no components or names carry over from the one before.
    TStandInForm Form;
    // Only ELayoutError is an accepted failure; an exception of another type leaves the function
    // and ends the run.
    try {
        const TLayoutObject Stored = ReadLayout(Text);
        const size_t Objects = CountObjects(Stored);
        // The form is passed twice, as the root to fill and as the resolver of handler names.
        const std::vector<TComponent*> Loaded = LoadLayout(Stored, Form, StandInClasses, Form);
        FuzzCheck(Loaded.size() == Objects, "every object is loaded");
        // The form is among the loaded objects but does not own itself: with two buttons there are
        // 3 objects and 2 owned components.
        FuzzCheck(static_cast<size_t>(Form.ComponentCount()) + 1 == Objects, "the form owns all it loaded");
        std::set<std::string> Names;
        // An empty name counts like any other, so two unnamed components would fail here.
        for (const TComponent* Component : Loaded)
            FuzzCheck(Names.insert(Component->Name()).second, "names are unique");
    } catch (const ELayoutError& Error) {
        CheckError(Error.what(), Text);
    }
    return 0;
}
