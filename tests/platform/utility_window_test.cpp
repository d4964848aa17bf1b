/*
 * Creates utility windows with AllocateHWnd and checks that their messages reach a bound method
 * until DeallocateHWnd ends that. TWindowOwner owns one such window and logs each message before
 * acting on it, so the tests can compare the log with what they sent. SendMessageW calls the
 * method at once and returns its result, while posted messages wait in the thread's queue until
 * PumpPending. All of this happens on one thread, since a window's messages are delivered on the
 * thread that created it.
 */
#include "platform/win32/utility_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/event_exceptions.h"
#include "tests/support/exception_log.h"
#include "tests/support/message_pump.h"

namespace {

constexpr UINT WM_PROBE = WM_APP + 1;
constexpr UINT WM_FAIL = WM_APP + 2;
constexpr UINT WM_RELEASE_SELF = WM_APP + 3;

// Owns one utility window and records what reaches its message method.
class TWindowOwner : public TObject {
public:
    // WndProc uses FWindow, which is not set until AllocateHWnd returns. Received is declared
    // before FWindow and so is already constructed while the window is being made.
    TWindowOwner() : FWindow(AllocateHWnd(TWndMethod(this, &TWindowOwner::WndProc))) {}
    ~TWindowOwner() override
    {
        // Release leaves null behind, so a window already deallocated is not deallocated a second
        // time.
        if (FWindow != nullptr)
            DeallocateHWnd(FWindow);
    }

    HWND Window() const { return FWindow; }
    void Release()
    {
        DeallocateHWnd(FWindow);
        FWindow = nullptr;
    }

    struct TReceived {
        UINT Msg;
        WPARAM WParam;
        LPARAM LParam;
        DWORD Thread;
    };
    std::vector<TReceived> Received;

private:
    void WndProc(TMessage& Message)
    {
        // Logged before the switch, so a message counts as received even if its handling throws.
        Received.push_back({Message.Msg, Message.WParam, Message.LParam, GetCurrentThreadId()});
        switch (Message.Msg) {
        case WM_PROBE:
            Message.Result = static_cast<LRESULT>(Message.WParam + Message.LParam);
            break;
        case WM_FAIL:
            // Set before the throw so that the test can tell that this result is dropped: the
            // sender must get 0, not 99.
            Message.Result = 99;
            throw std::runtime_error("message method failed");
        case WM_RELEASE_SELF:
            // The window is destroyed while its own message is still being handled. The owner and
            // Message outlive it, so the result can still be stored.
            Release();
            Message.Result = 7;
            break;
        default:
            Message.Result = DefWindowProcW(FWindow, Message.Msg, Message.WParam, Message.LParam);
            break;
        }
    }

    HWND FWindow;
};

std::vector<UINT> Numbers(const std::vector<TWindowOwner::TReceived>& Received)
{
    std::vector<UINT> Result;
    for (const auto& Message : Received)
        Result.push_back(Message.Msg);
    return Result;
}

TEST(UtilityWindow, IsAMessageOnlyWindowWhoseMessagesReachTheBoundMethod)
{
    TWindowOwner Owner;
    ASSERT_NE(Owner.Window(), nullptr);
    EXPECT_TRUE(IsWindow(Owner.Window()));
    EXPECT_FALSE(IsWindowVisible(Owner.Window()));
    // HWND_MESSAGE as the parent restricts the search to message-only windows, so finding the
    // window here shows its kind.
    EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, L"TUtilityWindow", nullptr), Owner.Window());
    // The window's creation is no business of its owner's.
    EXPECT_TRUE(Owner.Received.empty());

    EXPECT_EQ(SendMessageW(Owner.Window(), WM_PROBE, 40, 2), 42);
    PostMessageW(Owner.Window(), WM_PROBE, 5, 6);
    PostMessageW(Owner.Window(), WM_PROBE, 7, 8);
    PumpPending();
    ASSERT_EQ(Numbers(Owner.Received), (std::vector<UINT>{WM_PROBE, WM_PROBE, WM_PROBE}));
    EXPECT_EQ(Owner.Received[1].WParam, 5u);
    EXPECT_EQ(Owner.Received[1].LParam, 6);
    EXPECT_EQ(Owner.Received[2].WParam, 7u);
    EXPECT_EQ(Owner.Received[2].Thread, GetCurrentThreadId());

    // What the method hands to the default procedure is answered there.
    EXPECT_TRUE(SendMessageW(Owner.Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Probe")));
    wchar_t Text[16] = {};
    // WM_GETTEXT returns the number of characters copied without the terminating null, 5 for
    // "Probe".
    EXPECT_EQ(SendMessageW(Owner.Window(), WM_GETTEXT, 16, reinterpret_cast<LPARAM>(Text)), 5);
    EXPECT_EQ(std::wstring(Text), L"Probe");
}

TEST(UtilityWindow, AnExceptionFromTheMethodIsReportedAndTheWindowGoesOn)
{
    TExceptionLog Exceptions;
    SetEventExceptionHandler(TExceptionEvent(&Exceptions, &TExceptionLog::Report));
    TWindowOwner Owner;

    EXPECT_EQ(SendMessageW(Owner.Window(), WM_FAIL, 0, 0), 0);
    PostMessageW(Owner.Window(), WM_FAIL, 0, 0);
    PostMessageW(Owner.Window(), WM_PROBE, 1, 1);
    PumpPending();
    // The handler is bound to the local Exceptions, so it has to be removed before that log goes
    // out of scope.
    SetEventExceptionHandler({});

    EXPECT_EQ(Numbers(Owner.Received), (std::vector<UINT>{WM_FAIL, WM_FAIL, WM_PROBE}));
    EXPECT_EQ(Exceptions.Reports, (std::vector<std::string>{"message method failed", "message method failed"}));
    // The sender reported is the object the method is bound to.
    EXPECT_EQ(Exceptions.Senders, (std::vector<TObject*>{&Owner, &Owner}));
    EXPECT_EQ(SendMessageW(Owner.Window(), WM_PROBE, 2, 3), 5);
}

TEST(UtilityWindow, ADeallocatedWindowDeliversNothingMore)
{
    TWindowOwner Owner;
    const HWND Window = Owner.Window();
    PostMessageW(Window, WM_PROBE, 1, 2);
    PostMessageW(Window, WM_PROBE, 3, 4);

    // Two messages are still in the queue when the window goes. The one posted afterwards names a
    // handle that is no longer a window.
    Owner.Release();
    EXPECT_FALSE(IsWindow(Window));
    PostMessageW(Window, WM_PROBE, 5, 6);
    PumpPending();
    // Neither the posted messages nor the window's own destruction.
    EXPECT_TRUE(Owner.Received.empty());
}

TEST(UtilityWindow, TheMethodMayDeallocateItsOwnWindow)
{
    TWindowOwner Owner;
    const HWND Window = Owner.Window();
    // Posted messages arrive in order, so the window is already gone when the probe's turn comes,
    // and the log must end with the first message.
    PostMessageW(Window, WM_RELEASE_SELF, 0, 0);
    PostMessageW(Window, WM_PROBE, 1, 2);
    PumpPending();

    EXPECT_FALSE(IsWindow(Window));
    EXPECT_EQ(Numbers(Owner.Received), (std::vector<UINT>{WM_RELEASE_SELF}));
}

}  // namespace
