// What a component sees of the stored layout it is loaded from: the value of
// one property as written there, and the owner's handlers to bind events to
// by name. Anything the layout names that does not exist, or a value of the
// wrong kind, is an ELayoutError: a layout never loads half.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/events.h"

class ELayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TLayoutValue {
    enum TKind { vkInteger, vkBoolean, vkIdentifier, vkString, vkSet, vkStringList };
    TKind Kind = vkInteger;
    int64_t Integer = 0;
    bool Boolean = false;
    std::string Text;                // identifier or string
    std::vector<std::string> Items;  // set members or list strings
};

// Each throws ELayoutError when the value is of another kind or out of range.
int64_t LayoutInteger(const TLayoutValue& Value, int64_t Low, int64_t High);
bool LayoutBoolean(const TLayoutValue& Value);
const std::string& LayoutIdentifier(const TLayoutValue& Value);
const std::string& LayoutString(const TLayoutValue& Value);
const std::vector<std::string>& LayoutSet(const TLayoutValue& Value);
const std::vector<std::string>& LayoutStringList(const TLayoutValue& Value);

using TPublishedHandler = std::variant<TNotifyEvent, TMouseEvent, TMouseMoveEvent>;

// The handlers that a layout's root (a form) publishes, found by name.
class THandlerResolver {
public:
    virtual const TPublishedHandler* FindHandler(std::string_view Name) const = 0;

    // The handler of that name and event type; ELayoutError when there is
    // none or its parameters do not fit the event.
    template <class TEventType>
    TEventType Resolve(const TLayoutValue& Value) const
    {
        const std::string& Name = LayoutIdentifier(Value);
        const TPublishedHandler* Handler = FindHandler(Name);
        if (Handler == nullptr)
            throw ELayoutError("no handler named " + Name);
        const TEventType* Event = std::get_if<TEventType>(Handler);
        if (Event == nullptr)
            throw ELayoutError("handler " + Name + " does not fit this event");
        return *Event;
    }

protected:
    ~THandlerResolver() = default;
};
