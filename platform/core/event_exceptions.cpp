/*
 * Keeps the one handler that receives exceptions caught in event handlers and passes it the
 * exception in flight. Without a handler, or when the handler itself throws, a message goes to
 * standard error instead.
 */
#include "platform/core/event_exceptions.h"

#include <cstdio>

namespace {

// Set once by the application object at start, read on the UI thread only.
TExceptionEvent EventExceptionHandler;

void WriteToStandardError(std::exception_ptr Exception) noexcept
{
    try {
        std::rethrow_exception(Exception);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "unhandled exception in an event handler: %s\n", Error.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled exception in an event handler\n");
    }
}

}  // namespace

void SetEventExceptionHandler(TExceptionEvent Handler)
{
    EventExceptionHandler = Handler;
}

void HandleEventException(TObject* Sender) noexcept
{
    const std::exception_ptr Exception = std::current_exception();
    if (!EventExceptionHandler) {
        WriteToStandardError(Exception);
        return;
    }
    try {
        EventExceptionHandler(Sender, Exception);
    } catch (...) {
        // Nothing may leave this noexcept function, or the program would end; the handler's own
        // exception is the one written.
        WriteToStandardError(std::current_exception());
    }
}
