// Event handlers: an object together with one of its member functions, as the
// layout binds them by name ("OnClick = Button1Click").
#pragma once

#include <cstdint>

#include "platform/core/object.h"

template <class... TArgs>
class TEvent {
public:
    TEvent() = default;

    // Method may belong to any class derived from TObject; it is called on
    // Receiver, whose class it belongs to, so the conversion to a member of
    // TObject is sound.
    template <class TReceiver>
    TEvent(TReceiver* Receiver, void (TReceiver::*Method)(TArgs...))
        : FReceiver(static_cast<TObject*>(Receiver)), FMethod(static_cast<TMethod>(Method))
    {
    }

    // Whether a handler is assigned.
    explicit operator bool() const { return FReceiver != nullptr && FMethod != nullptr; }

    void operator()(TArgs... Args) const { (FReceiver->*FMethod)(Args...); }

    // The object the handler is called on, as the sender of its failures.
    TObject* Receiver() const { return FReceiver; }

    friend bool operator==(const TEvent&, const TEvent&) = default;

private:
    using TMethod = void (TObject::*)(TArgs...);
    TObject* FReceiver = nullptr;
    TMethod FMethod = nullptr;
};

using TNotifyEvent = TEvent<TObject*>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The set of held mouse buttons and modifier keys of a mouse event.
enum TShiftFlag : uint8_t {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
};
using TShiftState = uint8_t;

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
