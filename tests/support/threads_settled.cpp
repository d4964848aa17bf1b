// Under Wine, the multimedia timer's thread ends when its last timer is
// cancelled and is started anew by the next timeSetEvent. A process that
// exits while such a thread is still starting can crash in Wine's own exit
// path, after every test has passed. So each Windows test program waits at
// its end, up to a few seconds, until the threads started during the run are
// gone.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

namespace {

int ThreadsOfThisProcess()
{
    const HANDLE Snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (Snapshot == INVALID_HANDLE_VALUE)
        return 0;
    const DWORD Process = GetCurrentProcessId();
    THREADENTRY32 Entry{};
    Entry.dwSize = sizeof(Entry);
    int Count = 0;
    for (BOOL More = Thread32First(Snapshot, &Entry); More; More = Thread32Next(Snapshot, &Entry))
        Count += Entry.th32OwnerProcessID == Process ? 1 : 0;
    CloseHandle(Snapshot);
    return Count;
}

class TThreadsSettled : public testing::Environment {
public:
    void SetUp() override
    {
        // GoogleTest watches each thread that first uses one of its
        // thread-local values (SCOPED_TRACE, a failed assertion) with a thread
        // of its own, which lives as long as the watched one. For this thread
        // that is until the process exits, so it is started before counting.
        {
            SCOPED_TRACE("the main thread's watcher");
        }
        FAtStart = ThreadsOfThisProcess();
    }

    void TearDown() override
    {
        constexpr DWORD Step = 10;
        constexpr DWORD Limit = 5000;
        for (DWORD Waited = 0; Waited < Limit && ThreadsOfThisProcess() > FAtStart; Waited += Step)
            Sleep(Step);
    }

private:
    int FAtStart = 0;
};

// gtest owns the environment from here on.
const testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new TThreadsSettled);

}  // namespace
