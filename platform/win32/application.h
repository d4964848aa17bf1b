// The application object: the program's forms, its message loop, and the
// report of exceptions that event handlers let escape (the program goes on).
#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event_exceptions.h"
#include "platform/win32/form.h"

class TApplication : public TComponent, public TFormOwner {
public:
    TApplication();

    // Common controls, and this object as the handler of exceptions from
    // event handlers.
    void Initialize();

    // The program's name; heads its reports.
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string Value) { FTitle = std::move(Value); }

    // Creates a form owned by the application; the first one is the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& Reference)
    {
        Reference = new TFormClass(this);
        if (FMainForm == nullptr)
            FMainForm = Reference;
    }
    TForm* MainForm() const override { return FMainForm; }

    // Shows the main form and handles messages until Terminate; then frees
    // the forms.
    void Run();
    void Terminate() override;
    bool Terminated() const { return FTerminated; }
    // Handles the messages waiting now, as a long operation or a test does.
    void ProcessMessages();

    // When assigned, takes the exceptions instead of the report.
    TExceptionEvent OnException() const { return FOnException; }
    void SetOnException(TExceptionEvent Handler) { FOnException = Handler; }
    void HandleException(TObject* Sender, std::exception_ptr Exception);
    // Writes the exception to standard error and shows it in a message box,
    // one box at a time.
    void ShowException(std::exception_ptr Exception);

private:
    void FormDestroyed(TForm* Form) override;
    void Dispatch(MSG& Message);
    void DispatchToWindow(MSG& Message);

    std::string FTitle;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FShowingException = false;
    TExceptionEvent FOnException;
};

extern TApplication* const Application;
