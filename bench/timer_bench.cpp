// Tick timing of TQxHighResTimer under the real system timer, next to a bare
// multimedia timer posting to a bare message-only window: the delivered
// period at 25 and 250 ms, ticks delivered against expected, and what the
// component's message path costs per tick; once on an otherwise idle
// machine, once with every core kept busy by threads of this program.
//
// timer_bench [--ticks25 N] [--ticks250 N]   (defaults 400 and 200)

#include <windows.h>

#include <mmsystem.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/tick_statistics.h"
#include "tests/support/message_pump.h"
#include "timer/QxHighResTimer.h"

namespace {

using TClock = std::chrono::steady_clock;

const TClock::time_point Epoch = TClock::now();

double NowMs()
{
    return std::chrono::duration<double, std::milli>(TClock::now() - Epoch).count();
}

// Runs this thread's message loop until the time given (NowMs scale).
void PumpUntilTime(double EndMs)
{
    for (;;) {
        PumpPending();
        const double Left = EndMs - NowMs();
        if (Left <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::ceil(Left)), QS_ALLINPUT);
    }
}

// Keeps every core busy with arithmetic until destroyed.
class TLoad {
public:
    explicit TLoad(unsigned Threads)
    {
        for (unsigned Index = 0; Index < Threads; ++Index) {
            FThreads.emplace_back([this] {
                volatile double Sink = 1;
                while (!FStop.load(std::memory_order_relaxed)) {
                    for (int Step = 0; Step < 10000; ++Step)
                        Sink = Sink * 1.0000001 + 0.5;
                }
            });
        }
    }
    ~TLoad()
    {
        FStop = true;
        for (auto& Thread : FThreads)
            Thread.join();
    }

private:
    std::atomic<bool> FStop{false};
    std::vector<std::thread> FThreads;
};

// --- the reference: a multimedia timer posting to a bare window ----------

constexpr UINT WM_BARETICK = WM_APP + 1;
std::vector<double>* BareDeliveries = nullptr;

LRESULT CALLBACK BareWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_BARETICK) {
        if (BareDeliveries != nullptr)
            BareDeliveries->push_back(NowMs());
        return 0;
    }
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

HWND CreateBareWindow()
{
    static const ATOM Registered = [] {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof(Class);
        Class.lpfnWndProc = BareWindowProc;
        Class.hInstance = GetModuleHandleW(nullptr);
        Class.lpszClassName = L"TBareTickWindow";
        return RegisterClassExW(&Class);
    }();
    static_cast<void>(Registered);
    return CreateWindowExW(0, L"TBareTickWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void CALLBACK BareTimerProc(UINT, UINT, DWORD_PTR User, DWORD_PTR, DWORD_PTR)
{
    PostMessageW(reinterpret_cast<HWND>(User), WM_BARETICK, timeGetTime(), 0);
}

// --- the component ------------------------------------------------------

class TBenchTimer : public TQxHighResTimer {
public:
    using TQxHighResTimer::TQxHighResTimer;
    using TQxHighResTimer::WindowHandle;
};

class TTickRecorder : public TObject {
public:
    void Timer(TObject*) { Deliveries.push_back(NowMs()); }
    void Nothing(TObject*) {}
    std::vector<double> Deliveries;
};

struct TRun {
    std::vector<double> Deliveries;
    size_t Expected = 0;
};

// The ticks due between a start and now: the loop may wake up late, and
// every tick posted until the timer is stopped counts.
size_t ExpectedTicks(double Start, uint32_t Interval)
{
    return static_cast<size_t>((NowMs() - Start) / Interval);
}

// Starts the timer, pumps for Ticks intervals and a half, stops it and
// delivers what was posted until then.
TRun RunBare(uint32_t Interval, size_t Ticks)
{
    TRun Run;
    const HWND Window = CreateBareWindow();
    BareDeliveries = &Run.Deliveries;
    const double Start = NowMs();
    const UINT Timer = timeSetEvent(Interval, 0, BareTimerProc, reinterpret_cast<DWORD_PTR>(Window),
                                    TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
    PumpUntilTime(Start + (static_cast<double>(Ticks) + 0.5) * Interval);
    Run.Expected = ExpectedTicks(Start, Interval);
    timeKillEvent(Timer);
    PumpPending();
    BareDeliveries = nullptr;
    DestroyWindow(Window);
    return Run;
}

TRun RunComponent(uint32_t Interval, size_t Ticks)
{
    TRun Run;
    TTickRecorder Recorder;
    TBenchTimer Timer(nullptr);
    Timer.SetOnTimer(THRTimerEvent(&Recorder, &TTickRecorder::Timer));
    Timer.SetInterval(Interval);
    const double Start = NowMs();
    Timer.SetEnabled(true);
    PumpUntilTime(Start + (static_cast<double>(Ticks) + 0.5) * Interval);
    Run.Expected = ExpectedTicks(Start, Interval);
    Timer.SetEnabled(false);
    PumpPending();
    Run.Deliveries = std::move(Recorder.Deliveries);
    return Run;
}

void Report(const char* Load, const char* Kind, uint32_t Interval, const TRun& Run)
{
    const TTickStatistics Figures = MeasureTicks(Run.Deliveries, Interval);
    std::printf("%-5s %-9s %4u ms  %5zu/%-5zu %9.3f ms (%+7.3f %%) %9.3f ms %8.3f ms %8.3f ms\n", Load, Kind,
                Interval, Run.Deliveries.size(), Run.Expected, Figures.MeanPeriod,
                100.0 * (Figures.MeanPeriod - Interval) / Interval, Figures.MedianPeriod, Figures.P99Deviation,
                Figures.MaxDeviation);
}

// Microseconds per message from GetMessage to the handler's return, for
// messages posted in batches below the queue's limit.
double DispatchMicroseconds(HWND Window, UINT Msg, int Messages)
{
    constexpr int Batch = 1000;
    double Spent = 0;
    for (int Done = 0; Done < Messages; Done += Batch) {
        for (int Index = 0; Index < Batch; ++Index)
            PostMessageW(Window, Msg, 0, 0);
        const double Start = NowMs();
        PumpPending();
        Spent += NowMs() - Start;
    }
    return 1000.0 * Spent / Messages;
}

void ReportDispatch(const char* Load)
{
    constexpr int Messages = 100000;
    const HWND Bare = CreateBareWindow();
    TTickRecorder Recorder;
    TBenchTimer Timer(nullptr);
    Timer.SetOnTimer(THRTimerEvent(&Recorder, &TTickRecorder::Nothing));
    // Alternating, so that a change of machine load hits both alike.
    double BareTotal = 0, ComponentTotal = 0;
    for (int Round = 0; Round < 5; ++Round) {
        BareTotal += DispatchMicroseconds(Bare, WM_BARETICK, Messages / 5);
        ComponentTotal += DispatchMicroseconds(Timer.WindowHandle(), WM_HRTIMER, Messages / 5);
    }
    DestroyWindow(Bare);
    std::printf("%-5s message delivery per tick: bare window %.3f us, component %.3f us, added %.3f us\n", Load,
                BareTotal / 5, ComponentTotal / 5, (ComponentTotal - BareTotal) / 5);
}

void Measure(const char* Load, size_t Ticks25, size_t Ticks250)
{
    Report(Load, "bare", 25, RunBare(25, Ticks25));
    Report(Load, "component", 25, RunComponent(25, Ticks25));
    Report(Load, "component", 250, RunComponent(250, Ticks250));
    ReportDispatch(Load);
}

}  // namespace

int main(int Count, char** Arguments)
{
    size_t Ticks25 = 400, Ticks250 = 200;
    for (int Index = 1; Index + 1 < Count; Index += 2) {
        if (std::strcmp(Arguments[Index], "--ticks25") == 0)
            Ticks25 = std::strtoul(Arguments[Index + 1], nullptr, 10);
        else if (std::strcmp(Arguments[Index], "--ticks250") == 0)
            Ticks250 = std::strtoul(Arguments[Index + 1], nullptr, 10);
    }
    const unsigned Cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("Delivered tick periods; deviations are |period - interval|.\n");
    std::printf("load  timer     interval  delivered/expected mean period             median period  p99 dev  max dev\n");
    Measure("idle", Ticks25, Ticks250);
    {
        const TLoad Load(Cores);
        Measure("busy", Ticks25, Ticks250);
    }
    std::printf("idle: no load of this program's own; busy: %u threads of arithmetic, one per core\n", Cores);
    return 0;
}
