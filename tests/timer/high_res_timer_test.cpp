/*
 * Runs a high-resolution timer component against real system timers and a real message queue, and
 * checks which events its owner sees. The timer's ticks reach its window as posted messages, so
 * handlers run while the test pumps or sends to that window. Most tests record events in a shared
 * log and measure from an index taken just before a change, which separates new events from
 * earlier ones. Starts and restarts are recognised by the ids of the periodic and one-shot timers,
 * with 0 for a timer that is not running. The last tests feed the component stored layout values,
 * which pass through the same setters.
 */
#include "timer/QxHighResTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/event_exceptions.h"
#include "tests/support/exception_log.h"
#include "tests/support/message_pump.h"

// These tests run on a shared, noisy machine: they wait for counts with
// generous time limits and never assert that something happened quickly.

namespace {

using TClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The component with what a test needs to see of its inside.
class TObservedTimer : public TQxHighResTimer {
public:
    using TQxHighResTimer::TQxHighResTimer;
    using TQxHighResTimer::OneShotTimerID;
    using TQxHighResTimer::PeriodicTimerID;
    using TQxHighResTimer::WindowHandle;
    // Forwards to the base class, so a test can put the timer in design mode without a form
    // designer.
    void SetDesigning(bool Value) { TComponent::SetDesigning(Value); }
};

// Receives the timer's events and keeps them in order of arrival.
class TEventLog : public TObject {
public:
    // Tells the two events apart in one list, so their relative order is kept as well as their
    // numbers.
    enum TKind { ekTick, ekStop };
    struct TEntry {
        TKind Kind;
        TObject* Sender;
        // The thread the handler ran on, which shows whether the event was brought back to the
        // thread that made the timer.
        DWORD Thread;
        // Taken when the handler runs, so it includes the time the message waited in the queue.
        TClock::time_point Time;
    };

    void Timer(TObject* Sender) { Entries.push_back({ekTick, Sender, GetCurrentThreadId(), TClock::now()}); }
    void StopTimer(TObject* Sender) { Entries.push_back({ekStop, Sender, GetCurrentThreadId(), TClock::now()}); }
    // Records the event before throwing, so that each entry has one reported exception at the same
    // index; throwing first would leave the log empty.
    void FailingTimer(TObject* Sender)
    {
        Timer(Sender);
        throw std::runtime_error("tick failed");
    }
    void FailingStopTimer(TObject* Sender)
    {
        StopTimer(Sender);
        throw std::runtime_error("stop failed");
    }

    // The timer keeps handlers bound to this log, so the log has to outlive the timer's last
    // event. The tests declare it first for that reason.
    void Attach(TQxHighResTimer& Timer)
    {
        Timer.SetOnTimer(THRTimerEvent(this, &TEventLog::Timer));
        Timer.SetOnStopTimer(THRTimerEvent(this, &TEventLog::StopTimer));
    }

    // From is an index into Entries, not a number of events. With From equal to Entries.size() the
    // result is 0 until something new arrives.
    int Count(TKind Kind, size_t From = 0) const
    {
        int Result = 0;
        for (size_t Index = From; Index < Entries.size(); ++Index)
            Result += Entries[Index].Kind == Kind ? 1 : 0;
        return Result;
    }
    // A condition for PumpUntil that counts afresh on each call. It holds a pointer to this log
    // and copies of the other values, so it may not outlive the log. An index stays valid when
    // Entries grows, where an iterator would not.
    std::function<bool()> HasAtLeast(TKind Kind, int Wanted, size_t From = 0) const
    {
        return [this, Kind, Wanted, From] { return Count(Kind, From) >= Wanted; };
    }

    std::vector<TEntry> Entries;
};

// The caps start at zero, so if the query fails wPeriodMax stays 0 and the caller's check for more
// than 250 ends the test.
TIMECAPS SystemTimeCaps()
{
    TIMECAPS Caps{};
    timeGetDevCaps(&Caps, sizeof(Caps));
    return Caps;
}

// Keeps fractions of a millisecond, as the count is a double; the result is negative when To is
// earlier than From.
double MillisecondsBetween(TClock::time_point From, TClock::time_point To)
{
    return std::chrono::duration<double, std::milli>(To - From).count();
}

// The window already exists in a timer that was never enabled, while both ids are 0. Later tests
// rely on these values, for instance on the 1000 ms interval.
TEST(HighResTimer, StartsStoppedWithItsStartingValues)
{
    TObservedTimer Timer(nullptr);
    EXPECT_EQ(Timer.Interval(), 1000u);
    EXPECT_EQ(Timer.Accuracy(), 0u);
    EXPECT_FALSE(Timer.Enabled());
    EXPECT_FALSE(Timer.OnTimer());
    EXPECT_FALSE(Timer.OnStopTimer());
    EXPECT_EQ(Timer.PeriodicTimerID(), 0u);
    EXPECT_EQ(Timer.OneShotTimerID(), 0u);
    EXPECT_TRUE(IsWindow(Timer.WindowHandle()));
}

// Timer, handlers and message loop all live on a second thread, so a tick delivered on the main
// thread or on one of the system's would show up as a wrong thread id.
TEST(HighResTimer, TicksArriveOnTheCreatingThreadOncePerInterval)
{
    constexpr uint32_t Interval = 20;
    constexpr int Wanted = 25;
    TEventLog Log;
    TObject* TimerAddress = nullptr;
    DWORD CreatingThread = 0;
    bool Arrived = false;
    TClock::time_point Started;

    // A thread of its own, which runs its own message loop.
    std::thread Owner([&] {
        CreatingThread = GetCurrentThreadId();
        TQxHighResTimer Timer(nullptr);
        TimerAddress = &Timer;
        Log.Attach(Timer);
        Timer.SetInterval(Interval);
        // Taken before enabling, so the measured span cannot come out shorter than the real one.
        Started = TClock::now();
        Timer.SetEnabled(true);
        // Only stored here and asserted after the join: a fatal assertion inside the lambda would
        // leave the lambda, not the test.
        Arrived = PumpUntil(Log.HasAtLeast(TEventLog::ekTick, Wanted), milliseconds(20000));
        // Long enough after the first tick that a second stop would show.
        PumpFor(milliseconds(5 * Interval));
    });
    // The join has to come before any ASSERT, since returning with a joinable thread ends the
    // program. It also makes the log and the captured variables readable here without a lock.
    Owner.join();

    ASSERT_TRUE(Arrived) << Log.Count(TEventLog::ekTick) << " ticks";
    EXPECT_NE(CreatingThread, GetCurrentThreadId());
    for (const auto& Entry : Log.Entries) {
        EXPECT_EQ(Entry.Thread, CreatingThread);
        EXPECT_EQ(Entry.Sender, TimerAddress);
    }
    EXPECT_EQ(Log.Count(TEventLog::ekStop), 1);
    // Never faster than the interval; half of it leaves room for clock grain.
    TClock::time_point Last;
    // Finds the time of the 25th tick and passes over the stop event and later ticks. The entry
    // exists because Arrived was asserted. The bound is 0.5 * 25 * 20 = 250 ms, against a nominal
    // 500 ms.
    int Ticks = 0;
    for (const auto& Entry : Log.Entries) {
        if (Entry.Kind == TEventLog::ekTick && ++Ticks == Wanted)
            Last = Entry.Time;
    }
    EXPECT_GE(MillisecondsBetween(Started, Last), 0.5 * Wanted * Interval);
}

TEST(HighResTimer, StopTimerFiresOnceAfterEachStartOrRestartWhileTicksGoOn)
{
    constexpr uint32_t Interval = 30;
    constexpr auto Limit = milliseconds(10000);
    TEventLog Log;
    TQxHighResTimer Timer(nullptr);
    Log.Attach(Timer);
    Timer.SetInterval(Interval);

    // The steps share one timer and run in this order, each on the state the last one left. The
    // interval goes from 30 to 35 and the accuracy from 0 to 2, both new values in range, so both
    // restart the timer.
    const std::vector<std::pair<const char*, std::function<void()>>> Restarts = {
        {"start", [&] { Timer.SetEnabled(true); }},
        {"disable and enable",
         [&] {
             Timer.SetEnabled(false);
             Timer.SetEnabled(true);
         }},
        {"Interval", [&] { Timer.SetInterval(Interval + 5); }},
        {"Accuracy", [&] { Timer.SetAccuracy(2); }},
    };
    for (const auto& [Name, Restart] : Restarts) {
        SCOPED_TRACE(Name);
        // Taken before the restart, so that even an event arriving at once is counted.
        const size_t From = Log.Entries.size();
        Restart();
        ASSERT_TRUE(PumpUntil(Log.HasAtLeast(TEventLog::ekStop, 1, From), Limit));
        // Ticks go on after the stop event, and no second one comes; by the
        // fifth of them no old message is left in the queue either.
        ASSERT_TRUE(PumpUntil(Log.HasAtLeast(TEventLog::ekTick, 5, From), Limit));
        // The search cannot run past the end, because the first wait has already seen a stop event
        // at or after From.
        size_t StopAt = From;
        while (Log.Entries[StopAt].Kind != TEventLog::ekStop)
            ++StopAt;
        // Counts from the stop event itself, so these five ticks all come after it, whatever
        // number came before.
        ASSERT_TRUE(PumpUntil(Log.HasAtLeast(TEventLog::ekTick, 5, StopAt), Limit));
        EXPECT_EQ(Log.Count(TEventLog::ekStop, From), 1);
    }
}

// What a setter does to the running system timers: keeps them, starts them
// afresh (new timer ids), or leaves none.
enum TOutcome { Kept, Restarted, NoneRunning };

// One row: the settings a fresh timer gets, the change made to it, and what must hold afterwards.
// Outcome is judged by timer ids, since the property values alone cannot tell a restart from a
// setter that did nothing.
struct TSetterCase {
    const char* Name;
    bool Enabled;
    uint32_t Interval, Accuracy;
    std::function<void(TQxHighResTimer&)> Change;
    uint32_t ExpectedInterval, ExpectedAccuracy;
    bool ExpectedEnabled;
    TOutcome Outcome;
};

TEST(HighResTimer, SettersAcceptOnlyNewValuesInRangeAndRestartOnEachAcceptedOne)
{
    const TIMECAPS Caps = SystemTimeCaps();
    // The rows use 250 as a valid interval that differs from the maximum. Were the maximum 250
    // itself, setting it would change nothing and the row expecting a restart would fail.
    ASSERT_GT(Caps.wPeriodMax, 250u);
    const uint32_t Max = Caps.wPeriodMax, Min = Caps.wPeriodMin;
    // Accuracy is held against Interval only when Accuracy is set: with an interval of 25, 26 is
    // refused and 25 accepted. Setting Interval makes no such check, so 50 is accepted under an
    // accuracy of 100, which stays as it is. A refused value leaves both the property and the
    // running timers alone.
    const std::vector<TSetterCase> Cases = {
        {"Interval unchanged", true, 250, 0, [](auto& T) { T.SetInterval(250); }, 250, 0, true, Kept},
        {"Interval 0", true, 250, 0, [](auto& T) { T.SetInterval(0); }, 250, 0, true, Kept},
        {"Interval minimum", true, 250, 0, [&](auto& T) { T.SetInterval(Min); }, Min, 0, true, Restarted},
        {"Interval maximum", true, 250, 0, [&](auto& T) { T.SetInterval(Max); }, Max, 0, true, Restarted},
        {"Interval above maximum", true, 250, 0, [&](auto& T) { T.SetInterval(Max + 1); }, 250, 0, true, Kept},
        {"Interval 2^32-1", true, 250, 0,
         [](auto& T) { T.SetInterval(std::numeric_limits<uint32_t>::max()); }, 250, 0, true, Kept},
        {"Interval 250 to 25", true, 250, 0, [](auto& T) { T.SetInterval(25); }, 25, 0, true, Restarted},
        {"Interval below Accuracy", true, 250, 100, [](auto& T) { T.SetInterval(50); }, 50, 100, true, Restarted},
        {"Accuracy unchanged", true, 250, 10, [](auto& T) { T.SetAccuracy(10); }, 250, 10, true, Kept},
        {"Accuracy above Interval", true, 25, 0, [](auto& T) { T.SetAccuracy(26); }, 25, 0, true, Kept},
        {"Accuracy equal to Interval", true, 25, 0, [](auto& T) { T.SetAccuracy(25); }, 25, 25, true, Restarted},
        {"Accuracy back to 0", true, 25, 5, [](auto& T) { T.SetAccuracy(0); }, 25, 0, true, Restarted},
        {"Enabled unchanged", true, 250, 0, [](auto& T) { T.SetEnabled(true); }, 250, 0, true, Kept},
        {"Enabled False", true, 250, 0, [](auto& T) { T.SetEnabled(false); }, 250, 0, false, NoneRunning},
        {"Interval while disabled", false, 250, 0, [](auto& T) { T.SetInterval(25); }, 25, 0, false, NoneRunning},
        {"Accuracy while disabled", false, 250, 0, [](auto& T) { T.SetAccuracy(3); }, 250, 3, false, NoneRunning},
        {"Interval 0 while disabled", false, 250, 0, [](auto& T) { T.SetInterval(0); }, 250, 0, false, NoneRunning},
    };
    for (const TSetterCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TObservedTimer Timer(nullptr);
        Timer.SetInterval(Case.Interval);
        Timer.SetAccuracy(Case.Accuracy);
        // Enabled comes last, so the timers start once, with the row's interval and accuracy
        // already stored.
        Timer.SetEnabled(Case.Enabled);
        // The ids before the change, which each outcome below is compared with.
        const UINT Periodic = Timer.PeriodicTimerID(), OneShot = Timer.OneShotTimerID();
        ASSERT_EQ(Periodic != 0, Case.Enabled);
        ASSERT_EQ(OneShot != 0, Case.Enabled);

        Case.Change(Timer);
        EXPECT_EQ(Timer.Interval(), Case.ExpectedInterval);
        EXPECT_EQ(Timer.Accuracy(), Case.ExpectedAccuracy);
        EXPECT_EQ(Timer.Enabled(), Case.ExpectedEnabled);
        switch (Case.Outcome) {
        // Equal ids show that neither timer was cancelled and started again.
        case Kept:
            EXPECT_EQ(Timer.PeriodicTimerID(), Periodic);
            EXPECT_EQ(Timer.OneShotTimerID(), OneShot);
            break;
        case Restarted:
            // The system numbers each timer it starts afresh.
            EXPECT_NE(Timer.PeriodicTimerID(), 0u);
            EXPECT_NE(Timer.OneShotTimerID(), 0u);
            EXPECT_NE(Timer.PeriodicTimerID(), Periodic);
            EXPECT_NE(Timer.OneShotTimerID(), OneShot);
            // The old ones are cancelled: the system no longer knows them.
            EXPECT_NE(timeKillEvent(Periodic), static_cast<MMRESULT>(TIMERR_NOERROR));
            EXPECT_NE(timeKillEvent(OneShot), static_cast<MMRESULT>(TIMERR_NOERROR));
            break;
        case NoneRunning:
            EXPECT_EQ(Timer.PeriodicTimerID(), 0u);
            EXPECT_EQ(Timer.OneShotTimerID(), 0u);
            // Rows that began disabled have id 0 and so no old timer to ask about; only the row
            // that turns Enabled off gets here with a real id.
            if (Periodic != 0) {
                EXPECT_NE(timeKillEvent(Periodic), static_cast<MMRESULT>(TIMERR_NOERROR));
            }
            break;
        }
    }
}

TEST(HighResTimer, SwitchingFrom250To25WhileRunningRestartsBothTimers)
{
    TEventLog Log;
    TQxHighResTimer Timer(nullptr);
    Log.Attach(Timer);
    Timer.SetInterval(250);
    Timer.SetEnabled(true);
    // The first start's stop event must be out of the way, or it could be counted below as the one
    // the new interval causes.
    ASSERT_TRUE(PumpUntil(Log.HasAtLeast(TEventLog::ekStop, 1), milliseconds(10000)));
    ASSERT_TRUE(PumpUntil(Log.HasAtLeast(TEventLog::ekTick, 2), milliseconds(10000)));

    const size_t From = Log.Entries.size();
    Timer.SetInterval(25);
    // The one-shot again, and ticks at the new pace: 20 of them take half a
    // second at 25 ms but five at 250 ms.
    EXPECT_TRUE(PumpUntil(Log.HasAtLeast(TEventLog::ekStop, 1, From), milliseconds(4000)));
    // The limit separates the two paces: 4000 ms hold only about 16 ticks at 250 ms, fewer than
    // the 20 wanted.
    EXPECT_TRUE(PumpUntil(Log.HasAtLeast(TEventLog::ekTick, 20, From), milliseconds(4000)))
        << Log.Count(TEventLog::ekTick, From) << " ticks";
    EXPECT_EQ(Log.Count(TEventLog::ekStop, From), 1);
}

TEST(HighResTimer, AnIntervalStoredWhileDisabledIsUsedWhenEnabled)
{
    TEventLog Log;
    TObservedTimer Timer(nullptr);
    Log.Attach(Timer);
    Timer.SetInterval(20);
    // Five intervals' worth of pumping, so a timer started by the setter alone would have shown
    // itself.
    PumpFor(milliseconds(100));
    EXPECT_TRUE(Log.Entries.empty());
    EXPECT_EQ(Timer.PeriodicTimerID(), 0u);

    // At the starting 1000 ms, ten ticks would take ten seconds.
    Timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil(Log.HasAtLeast(TEventLog::ekTick, 10), milliseconds(5000)))
        << Log.Count(TEventLog::ekTick) << " ticks";
}

TEST(HighResTimer, InDesignModeSettersStoreValuesAndStartNothing)
{
    TEventLog Log;
    TObservedTimer Timer(nullptr);
    // Has to come before the setters, as Enabled would otherwise start real timers.
    Timer.SetDesigning(true);
    Log.Attach(Timer);
    Timer.SetInterval(20);
    Timer.SetAccuracy(5);
    Timer.SetEnabled(true);
    EXPECT_EQ(Timer.Interval(), 20u);
    EXPECT_EQ(Timer.Accuracy(), 5u);
    // Enabled reports the stored value, not whether timers run: here it is true while both ids are
    // 0.
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.PeriodicTimerID(), 0u);
    EXPECT_EQ(Timer.OneShotTimerID(), 0u);
    PumpFor(milliseconds(200));
    EXPECT_TRUE(Log.Entries.empty());
}

// Two timers cover two states at destruction: Fast has ticks waiting in the queue, while Slow, at
// 60 seconds, has its periodic timer still waiting for its first tick.
TEST(HighResTimer, DestructionByTheOwnerCancelsTheTimersAndDropsTicksAlreadyPosted)
{
    TEventLog Log;
    // Made with new so that the test chooses the moment of destruction; deleting the owner takes
    // both timers with it.
    auto* Owner = new TComponent(nullptr);
    auto* Fast = new TObservedTimer(Owner);
    auto* Slow = new TObservedTimer(Owner);
    Log.Attach(*Fast);
    Log.Attach(*Slow);
    Fast->SetInterval(5);
    Fast->SetEnabled(true);
    Slow->SetInterval(60000);
    Slow->SetEnabled(true);
    // Windows and ids are copied now, since the components can no longer be asked once the owner
    // is deleted.
    const HWND FastWindow = Fast->WindowHandle(), SlowWindow = Slow->WindowHandle();
    const UINT FastPeriodic = Fast->PeriodicTimerID();
    const UINT SlowPeriodic = Slow->PeriodicTimerID(), SlowOneShot = Slow->OneShotTimerID();

    // Ticks pile up in the queue while nobody pumps.
    Sleep(150);
    MSG Msg;
    // Confirms that a tick really is waiting, or the empty log at the end would prove nothing.
    // PM_NOREMOVE leaves it in the queue for the destruction to deal with.
    ASSERT_TRUE(PeekMessageW(&Msg, FastWindow, WM_HRTIMER, WM_HRTIMER, PM_NOREMOVE));

    delete Owner;
    EXPECT_FALSE(IsWindow(FastWindow));
    EXPECT_FALSE(IsWindow(SlowWindow));
    EXPECT_NE(timeKillEvent(FastPeriodic), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_NE(timeKillEvent(SlowPeriodic), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_NE(timeKillEvent(SlowOneShot), static_cast<MMRESULT>(TIMERR_NOERROR));
    // Pumping after the deletion would deliver any tick that had outlived its window.
    PumpFor(milliseconds(100));
    EXPECT_TRUE(Log.Entries.empty());
}

TEST(HighResTimer, AHandlerThatThrowsIsReportedAndTicksGoOn)
{
    TExceptionLog Exceptions;
    SetEventExceptionHandler(TExceptionEvent(&Exceptions, &TExceptionLog::Report));
    TEventLog Log;
    TQxHighResTimer Timer(nullptr);
    Timer.SetOnTimer(THRTimerEvent(&Log, &TEventLog::FailingTimer));
    Timer.SetOnStopTimer(THRTimerEvent(&Log, &TEventLog::FailingStopTimer));
    Timer.SetInterval(20);
    Timer.SetEnabled(true);
    // Wants exactly one stop event but at least five ticks, which shows that a throwing handler
    // stops neither the periodic timer nor the message loop.
    const bool Arrived = PumpUntil(
        [&] { return Log.Count(TEventLog::ekTick) >= 5 && Log.Count(TEventLog::ekStop) == 1; }, milliseconds(10000));
    Timer.SetEnabled(false);
    // The handler points at the local Exceptions, so it is removed before the assertions, any of
    // which may leave the function. Disabling the timer and pumping no more keeps both lists fixed
    // while they are compared.
    SetEventExceptionHandler({});

    ASSERT_TRUE(Arrived);
    ASSERT_EQ(Exceptions.Reports.size(), Log.Entries.size());
    // The two lists can be paired by index, because each handler logs its event and then throws,
    // and its exception is reported before the next message is dispatched.
    for (size_t Index = 0; Index < Log.Entries.size(); ++Index) {
        EXPECT_EQ(Exceptions.Reports[Index], Log.Entries[Index].Kind == TEventLog::ekTick ? "tick failed" : "stop failed");
        EXPECT_EQ(Exceptions.Senders[Index], &Timer);
    }
}

TEST(HighResTimer, AnswersItsOwnMessagesWith0AndHandsOthersToTheSystem)
{
    TEventLog Log;
    TObservedTimer Timer(nullptr);
    Log.Attach(Timer);
    // Sending on the window's own thread calls its window procedure directly, so no pumping is
    // needed. The timer was never enabled: the message alone raises the event.
    EXPECT_EQ(SendMessageW(Timer.WindowHandle(), WM_HRTIMER, 1, 0), 0);
    EXPECT_EQ(SendMessageW(Timer.WindowHandle(), WM_HRSTOPTIMER, 2, 0), 0);
    ASSERT_EQ(Log.Entries.size(), 2u);
    EXPECT_EQ(Log.Entries[0].Kind, TEventLog::ekTick);
    EXPECT_EQ(Log.Entries[1].Kind, TEventLog::ekStop);

    // The text is stored by the system's default handling, so reading back 5, the length of
    // "Probe", shows that foreign messages are passed on and not swallowed.
    EXPECT_TRUE(SendMessageW(Timer.WindowHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Probe")));
    EXPECT_EQ(SendMessageW(Timer.WindowHandle(), WM_GETTEXTLENGTH, 0, 0), 5);
}

// The handlers a form publishes, as the layout loader offers them.
class THandlers : public THandlerResolver, public TObject {
public:
    void RefreshPaintboxTimerTimer(TObject*) { ++Ticks; }
    // Does nothing; it offers a handler of another event type, which a timer event must refuse.
    void Paintbox1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {}

    // Names must match in full and in case. The pointer leads into FHandlers and is good as long
    // as this object; an unknown name gives nullptr.
    const TPublishedHandler* FindHandler(std::string_view Name) const override
    {
        for (const auto& [HandlerName, Handler] : FHandlers) {
            if (HandlerName == Name)
                return &Handler;
        }
        return nullptr;
    }

    int Ticks = 0;

private:
    // The entries are bound to this very object, so it has to stay alive while a timer may still
    // call them.
    const std::vector<std::pair<std::string, TPublishedHandler>> FHandlers = {
        {"RefreshPaintboxTimerTimer",
         TNotifyEvent(const_cast<THandlers*>(this), &THandlers::RefreshPaintboxTimerTimer)},
        {"Paintbox1MouseDown", TMouseEvent(const_cast<THandlers*>(this), &THandlers::Paintbox1MouseDown)},
    };
};

// This and the next two helpers build a value as the layout reader would, setting Kind and the one
// field that belongs to it. Integer takes 64 bits so that tests can pass numbers just outside 32
// bits.
TLayoutValue Integer(int64_t Value)
{
    TLayoutValue Result;
    Result.Kind = TLayoutValue::vkInteger;
    Result.Integer = Value;
    return Result;
}

TLayoutValue Boolean(bool Value)
{
    TLayoutValue Result;
    Result.Kind = TLayoutValue::vkBoolean;
    Result.Boolean = Value;
    return Result;
}

TLayoutValue Identifier(std::string Name)
{
    TLayoutValue Result;
    Result.Kind = TLayoutValue::vkIdentifier;
    Result.Text = std::move(Name);
    return Result;
}

TEST(HighResTimer, LoadsFromAStoredLayoutAndStartsWhenItSaysEnabled)
{
    THandlers Handlers;
    TObservedTimer Timer(nullptr);
    // The stored order of the main window's refresh timer.
    EXPECT_TRUE(Timer.ReadProperty("OnTimer", Identifier("RefreshPaintboxTimerTimer"), Handlers));
    EXPECT_TRUE(Timer.ReadProperty("Interval", Integer(100), Handlers));
    EXPECT_TRUE(Timer.ReadProperty("Accuracy", Integer(0), Handlers));
    // Event, interval and accuracy are in place and nothing runs yet; the Enabled that follows
    // starts the timers with all of them known.
    EXPECT_EQ(Timer.PeriodicTimerID(), 0u);
    EXPECT_TRUE(Timer.ReadProperty("Enabled", Boolean(true), Handlers));

    EXPECT_EQ(Timer.OnTimer(), TNotifyEvent(&Handlers, &THandlers::RefreshPaintboxTimerTimer));
    EXPECT_FALSE(Timer.OnStopTimer());
    EXPECT_EQ(Timer.Interval(), 100u);
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_NE(Timer.PeriodicTimerID(), 0u);
    EXPECT_TRUE(PumpUntil([&] { return Handlers.Ticks >= 2; }, milliseconds(10000)));
}

// ReadProperty has three results here: true for a property it knows with a value of the right type
// and range, even if the setter then ignores it; ELayoutError for a known property with an
// unusable value; false for a name it does not know.
TEST(HighResTimer, LayoutValuesGoThroughTheSettersAndWrongOnesFailTheLoad)
{
    THandlers Handlers;
    TQxHighResTimer Timer(nullptr);
    EXPECT_TRUE(Timer.ReadProperty("OnStopTimer", Identifier("RefreshPaintboxTimerTimer"), Handlers));
    EXPECT_EQ(Timer.OnStopTimer(), TNotifyEvent(&Handlers, &THandlers::RefreshPaintboxTimerTimer));
    // In range for the layout, refused by the setters' rules.
    EXPECT_TRUE(Timer.ReadProperty("Interval", Integer(0), Handlers));
    EXPECT_EQ(Timer.Interval(), 1000u);
    // Refused because 1001 exceeds the current interval of 1000.
    EXPECT_TRUE(Timer.ReadProperty("Accuracy", Integer(1001), Handlers));
    EXPECT_EQ(Timer.Accuracy(), 0u);
    // 4294967295 is 2^32-1, the largest value the property's type holds, so the load accepts it
    // and the setter refuses it. One more no longer fits and is among the failing values below.
    EXPECT_TRUE(Timer.ReadProperty("Interval", Integer(4294967295), Handlers));
    EXPECT_EQ(Timer.Interval(), 1000u);

    // In turn: a handler name that does not exist, one with the wrong event type, a number where a
    // name belongs, numbers below and above the unsigned 32-bit range, and Boolean and integer
    // mixed up both ways.
    const std::vector<std::pair<const char*, TLayoutValue>> Wrong = {
        {"OnTimer", Identifier("RefreshPaintboxTimer")},
        {"OnTimer", Identifier("Paintbox1MouseDown")},
        {"OnStopTimer", Integer(1)},
        {"Interval", Integer(-1)},
        {"Interval", Integer(4294967296)},
        {"Accuracy", Boolean(false)},
        {"Enabled", Integer(1)},
    };
    for (const auto& [Property, Value] : Wrong) {
        SCOPED_TRACE(Property);
        EXPECT_THROW(Timer.ReadProperty(Property, Value, Handlers), ELayoutError);
    }
    // The failed reads must leave nothing behind: no handler attached and the timer still off.
    EXPECT_FALSE(Timer.OnTimer());
    EXPECT_FALSE(Timer.Enabled());
    EXPECT_FALSE(Timer.ReadProperty("Tag", Integer(0), Handlers));
    // Property names are case-sensitive, so this counts as unknown, just like Tag.
    EXPECT_FALSE(Timer.ReadProperty("interval", Integer(25), Handlers));
}

}  // namespace
