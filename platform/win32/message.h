// A window message as the component layer hands it to a component's message
// method: decoded once, answered through Result.
#pragma once

#include <windows.h>

#include "platform/core/events.h"

struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

// A component's message method, bound like any event handler.
using TWndMethod = TEvent<TMessage&>;
