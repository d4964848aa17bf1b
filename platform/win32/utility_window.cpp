#include "platform/win32/utility_window.h"

#include <memory>

#include "platform/core/event_exceptions.h"

namespace {

const wchar_t UtilityWindowClassName[] = L"TUtilityWindow";

// The bound method lives on the heap, its address in the window's user data
// from AllocateHWnd until DeallocateHWnd takes it back.
TWndMethod* StoredMethod(HWND Wnd)
{
    return reinterpret_cast<TWndMethod*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
}

LRESULT CALLBACK UtilityWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const TWndMethod* Stored = StoredMethod(Wnd);
    if (Stored == nullptr)
        return DefWindowProcW(Wnd, Msg, WParam, LParam);

    // A copy, because the method may deallocate this very window.
    const TWndMethod Method = *Stored;
    TMessage Message{Msg, WParam, LParam, 0};
    try {
        Method(Message);
    } catch (...) {
        // Unwinding through the system's frames that called us is undefined.
        HandleEventException(Method.Receiver());
        return 0;
    }
    return Message.Result;
}

// The window class, registered once per process by whichever thread comes
// first.
const wchar_t* UtilityWindowClass()
{
    static const ATOM Registered = [] {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof(Class);
        Class.lpfnWndProc = UtilityWindowProc;
        Class.hInstance = GetModuleHandleW(nullptr);
        Class.lpszClassName = UtilityWindowClassName;
        return RegisterClassExW(&Class);
    }();
    static_cast<void>(Registered);
    return UtilityWindowClassName;
}

}  // namespace

HWND AllocateHWnd(TWndMethod Method)
{
    const HWND Wnd = CreateWindowExW(0, UtilityWindowClass(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    if (Wnd != nullptr)
        SetWindowLongPtrW(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TWndMethod(Method)));
    return Wnd;
}

void DeallocateHWnd(HWND Wnd)
{
    const std::unique_ptr<TWndMethod> Stored(StoredMethod(Wnd));
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, 0);
    DestroyWindow(Wnd);
}
