/*
 * Checks who owns and frees components, and how a bound event reaches its member. Components are
 * made with new and handed their owner, so one delete of the outermost one frees the whole tree,
 * while the destructors write their names to a log the test holds, in the order they run. The
 * event tests bind a member of a receiver to an object, call the event and look at what that
 * object recorded. An exception thrown by a handler is passed on from a catch block to the
 * installed exception handler.
 */
#include "platform/core/component.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/event_exceptions.h"
#include "tests/support/exception_log.h"

namespace {

// Records its destruction in a log the test owns.
class TLoggedComponent : public TComponent {
public:
    TLoggedComponent(TComponent* AOwner, std::string AName, std::vector<std::string>& ALog)
        : TComponent(AOwner), FLog(ALog)
    {
        SetName(std::move(AName));
    }
    // Name() still works here, since the base part is destroyed only after this body.
    ~TLoggedComponent() override { FLog.push_back(Name()); }

private:
    std::vector<std::string>& FLog;
};

TEST(Component, OwnerDestroysItsComponentsLastCreatedFirst)
{
    std::vector<std::string> Log;
    auto* Owner = new TLoggedComponent(nullptr, "Owner", Log);
    new TLoggedComponent(Owner, "First", Log);
    auto* Second = new TLoggedComponent(Owner, "Second", Log);
    new TLoggedComponent(Second, "Grandchild", Log);
    new TLoggedComponent(Owner, "Third", Log);
    // Grandchild belongs to Second, so it does not count here.
    EXPECT_EQ(Owner->ComponentCount(), 3);
    EXPECT_EQ(Owner->FindComponent("Second"), Second);
    // Names are matched with case.
    EXPECT_EQ(Owner->FindComponent("second"), nullptr);

    delete Owner;
    // Each destructor body runs before the components it owns go.
    EXPECT_EQ(Log, (std::vector<std::string>{"Owner", "Third", "Second", "Grandchild", "First"}));
}

TEST(Component, AComponentDestroyedFirstLeavesItsOwnersList)
{
    std::vector<std::string> Log;
    auto* Owner = new TLoggedComponent(nullptr, "Owner", Log);
    auto* First = new TLoggedComponent(Owner, "First", Log);
    new TLoggedComponent(Owner, "Second", Log);

    // The owner must forget First now, or deleting Owner would free it a second time.
    delete First;
    EXPECT_EQ(Owner->ComponentCount(), 1);
    EXPECT_EQ(Owner->Components(0)->Name(), "Second");
    delete Owner;
    EXPECT_EQ(Log, (std::vector<std::string>{"First", "Owner", "Second"}));
}

TEST(Component, PublishesNoPropertyOfItsOwn)
{
    struct TNoHandlers : THandlerResolver {
        const TPublishedHandler* FindHandler(std::string_view) const override { return nullptr; }
    } Handlers;
    TComponent Component(nullptr);
    TLayoutValue Value;
    Value.Kind = TLayoutValue::vkInteger;
    // False means that the name is not published, which a plain component answers even for Name
    // and Tag.
    EXPECT_FALSE(Component.ReadProperty("Name", Value, Handlers));
    EXPECT_FALSE(Component.ReadProperty("Tag", Value, Handlers));
}

class TReceiver : public TObject {
public:
    void Clicked(TObject* Sender) { Senders.push_back(Sender); }
    void Moved(TObject*, TShiftState Shift, int X, int Y) { Moves.push_back({Shift, X, Y}); }
    void Fails(TObject*) { throw std::runtime_error("handler failed"); }

    struct TMove {
        TShiftState Shift;
        int X, Y;
        friend bool operator==(const TMove&, const TMove&) = default;
    };
    std::vector<TObject*> Senders;
    std::vector<TMove> Moves;
};

TEST(Events, CallTheBoundMemberOnTheBoundObject)
{
    TReceiver Receiver, Other;
    const TNotifyEvent Unassigned;
    EXPECT_FALSE(Unassigned);

    const TNotifyEvent Click(&Receiver, &TReceiver::Clicked);
    ASSERT_TRUE(Click);
    Click(&Other);
    EXPECT_EQ(Receiver.Senders, (std::vector<TObject*>{&Other}));
    EXPECT_TRUE(Other.Senders.empty());
    EXPECT_EQ(Click, TNotifyEvent(&Receiver, &TReceiver::Clicked));
    EXPECT_NE(Click, TNotifyEvent(&Other, &TReceiver::Clicked));

    const TMouseMoveEvent Move(&Receiver, &TReceiver::Moved);
    Move(nullptr, ssLeft | ssShift, -3, 300);
    EXPECT_EQ(Receiver.Moves, (std::vector<TReceiver::TMove>{{ssLeft | ssShift, -3, 300}}));
}

TEST(Events, AnExceptionFromAHandlerReachesTheInstalledHandler)
{
    TReceiver Receiver, Sender;
    TExceptionLog Exceptions;
    // The installed handler points at the local Exceptions, so it has to be taken out again before
    // that goes.
    SetEventExceptionHandler(TExceptionEvent(&Exceptions, &TExceptionLog::Report));
    try {
        TNotifyEvent(&Receiver, &TReceiver::Fails)(&Sender);
    } catch (...) {
        // Only the sender is passed, so the call belongs inside the catch, where the exception is
        // still the current one.
        HandleEventException(&Sender);
    }
    SetEventExceptionHandler({});
    EXPECT_EQ(Exceptions.Reports, (std::vector<std::string>{"handler failed"}));
    EXPECT_EQ(Exceptions.Senders, (std::vector<TObject*>{&Sender}));
}

}  // namespace
