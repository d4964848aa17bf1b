// Hidden utility windows: message-only windows, invisible and never
// enumerated, whose messages reach a member function of the object that
// allocated them. A component uses one to receive messages posted from
// another thread on the thread that created it.
#pragma once

#include <windows.h>

#include "platform/win32/message.h"

// Creates a message-only window on the calling thread. Its creation messages
// go to the system's default procedure; every message after that goes to
// Method, on the calling thread, from its message loop. An exception
// thrown by Method is reported through HandleEventException with Method's
// object as the sender and never leaves the window procedure; the message
// then answers 0.
HWND AllocateHWnd(TWndMethod Method);

// Destroys a window made by AllocateHWnd. Method receives nothing from here
// on, not even the window's destruction messages; messages still posted to
// the window are never delivered. May be called from inside Method itself.
void DeallocateHWnd(HWND Wnd);
