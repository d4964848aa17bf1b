// close-when-asked PROGRAM: starts PROGRAM (found beside this program first)
// and, when a line or the end of standard input arrives, asks its windows to
// close: WM_CLOSE to each top-level window of its process. That needs no
// keyboard focus and touches no other program of the same Wine prefix. A
// program that has not ended ten seconds later is ended. A program that ends
// by itself ends close-when-asked at once, so that whoever waits for its
// window learns it then. The exit status is the program's, or 124 when it
// had to be ended, as timeout(1) has it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD CloseWaitMilliseconds = 10000;
constexpr int EndedStatus = 124;

// A kernel handle with one owner.
class TOwnedHandle {
public:
    explicit TOwnedHandle(HANDLE Handle) : FHandle(Handle) {}
    TOwnedHandle(const TOwnedHandle&) = delete;
    TOwnedHandle& operator=(const TOwnedHandle&) = delete;
    ~TOwnedHandle() { CloseHandle(FHandle); }
    HANDLE Get() const { return FHandle; }

private:
    HANDLE FHandle;
};

BOOL CALLBACK CloseWindowOfProcess(HWND Window, LPARAM ProcessId)
{
    DWORD Owner = 0;
    GetWindowThreadProcessId(Window, &Owner);
    if (Owner == static_cast<DWORD>(ProcessId))
        PostMessageW(Window, WM_CLOSE, 0, 0);
    return TRUE;
}

// A thread of its own, which ends when the request arrives: the program's
// end and the request can then be waited for at once.
DWORD WINAPI WaitForRequest(LPVOID)
{
    char Line[256];
    DWORD Read = 0;
    const HANDLE Input = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(Input, Line, sizeof Line, &Read, nullptr) && Read > 0)
        if (std::string(Line, Read).find('\n') != std::string::npos)
            break;
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: close-when-asked PROGRAM\n", stderr);
        return 2;
    }
    std::wstring CommandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Started{};
    if (!CreateProcessW(nullptr, CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup,
                        &Started)) {
        std::fprintf(stderr, "close-when-asked: cannot start %ls (error %lu)\n", argv[1], GetLastError());
        return 2;
    }
    const TOwnedHandle Process(Started.hProcess);
    const TOwnedHandle Thread(Started.hThread);

    const TOwnedHandle Request(CreateThread(nullptr, 0, WaitForRequest, nullptr, 0, nullptr));
    if (!Request.Get()) {
        std::fprintf(stderr, "close-when-asked: cannot wait for a request (error %lu)\n", GetLastError());
        TerminateProcess(Process.Get(), EndedStatus);
        return 2;
    }
    // The program's end or the request; where both have come, the first
    // handle's, the program's end.
    const HANDLE Ends[] = {Process.Get(), Request.Get()};
    if (WaitForMultipleObjects(2, Ends, FALSE, INFINITE) != WAIT_OBJECT_0) {
        EnumWindows(CloseWindowOfProcess, static_cast<LPARAM>(Started.dwProcessId));
        if (WaitForSingleObject(Process.Get(), CloseWaitMilliseconds) == WAIT_TIMEOUT) {
            TerminateProcess(Process.Get(), EndedStatus);
            WaitForSingleObject(Process.Get(), CloseWaitMilliseconds);
            std::fprintf(stderr,
                         "close-when-asked: %ls did not end within %lu s of being asked to close; it was ended\n",
                         argv[1], CloseWaitMilliseconds / 1000);
            return EndedStatus;
        }
    }
    DWORD Status = 0;
    GetExitCodeProcess(Process.Get(), &Status);
    return static_cast<int>(Status);
}
