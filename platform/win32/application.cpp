#include "platform/win32/application.h"

#include <commctrl.h>

#include <cstdio>

#include "platform/win32/control_canvas.h"
#include "platform/win32/form.h"
#include "platform/win32/graphics/wide_string.h"

namespace {

TApplication TheApplication;

std::string Describe(std::exception_ptr Exception)
{
    try {
        std::rethrow_exception(Exception);
    } catch (const std::exception& Error) {
        return Error.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace

TApplication* const Application = &TheApplication;

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::Initialize()
{
    INITCOMMONCONTROLSEX Controls{sizeof(Controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&Controls);
    SetEventExceptionHandler(TExceptionEvent(this, &TApplication::HandleException));
}

void TApplication::Run()
{
    if (FMainForm != nullptr)
        FMainForm->Show();
    MSG Message;
    while (!FTerminated && GetMessageW(&Message, nullptr, 0, 0) > 0)
        Dispatch(Message);
    FTerminated = true;
    // The forms go now, while the program still runs: their components
    // (timers among them) stop before the process ends.
    DestroyComponents();
}

void TApplication::Terminate()
{
    if (FTerminated)
        return;
    FTerminated = true;
    PostQuitMessage(0);
}

void TApplication::ProcessMessages()
{
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        if (Message.message == WM_QUIT) {
            FTerminated = true;
            return;
        }
        Dispatch(Message);
    }
}

void TApplication::Dispatch(MSG& Message)
{
    DispatchToWindow(Message);
    // What the handlers drew on windowless controls is on the screen now.
    FreeDeviceContexts();
}

void TApplication::DispatchToWindow(MSG& Message)
{
    const HWND Root = GetAncestor(Message.hwnd, GA_ROOT);
    if (TWinControl::FromHandle(Root) != nullptr) {
        // Alt+F4 closes the form whichever control has the focus (Wine's
        // combo box keeps every Alt key to itself).
        if (Message.message == WM_SYSKEYDOWN && Message.wParam == VK_F4 && Message.hwnd != Root) {
            SendMessageW(Root, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        }
        // Tab and the other dialog keys move through the form's controls.
        if (IsDialogMessageW(Root, &Message))
            return;
    }
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
}

void TApplication::HandleException(TObject* Sender, std::exception_ptr Exception)
{
    if (FOnException)
        FOnException(Sender, Exception);
    else
        ShowException(Exception);
}

void TApplication::ShowException(std::exception_ptr Exception)
{
    const std::string Text = Describe(Exception);
    std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), Text.c_str());
    std::fflush(stderr);
    // The box's own message loop goes on handling ticks; a handler that
    // fails on every tick must not stack up boxes.
    if (FShowingException)
        return;
    FShowingException = true;
    const HWND Owner = FMainForm != nullptr && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
    MessageBoxW(Owner, WideFromUtf8(Text).c_str(), WideFromUtf8(FTitle).c_str(), MB_OK | MB_ICONERROR);
    FShowingException = false;
}

void TApplication::FormDestroyed(TForm* Form)
{
    if (FMainForm == Form)
        FMainForm = nullptr;
}
