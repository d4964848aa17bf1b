// An exception thrown by an event handler must never unwind through the
// operating system's window-procedure frames. Every window procedure of the
// layer catches it and hands it here; the application object installs the
// handler that reports it, and the program goes on.
#pragma once

#include <exception>

#include "platform/core/events.h"

using TExceptionEvent = TEvent<TObject*, std::exception_ptr>;

void SetEventExceptionHandler(TExceptionEvent Handler);

// Call inside a catch block: passes the current exception to the installed
// handler, or without one writes it to standard error. Never throws.
void HandleEventException(TObject* Sender) noexcept;
