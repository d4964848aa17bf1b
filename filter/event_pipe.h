// Events read as bytes and written as bytes, whole: the filter's loop
// between any byte source and sink, so that the tests and the fuzz target
// feed it bytes in any pieces. Every frame goes out in one write at its end.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>

#include <linux/input.h>

class TByteInput {
public:
    virtual ~TByteInput() = default;
    // Up to Bytes.size() bytes into Bytes: their number, 0 at the end of
    // the input, -1 when reading fails.
    virtual ptrdiff_t Read(std::span<char> Bytes) = 0;
};

class TByteOutput {
public:
    virtual ~TByteOutput() = default;
    // All of Bytes, or false.
    virtual bool Write(std::span<const char> Bytes) = 0;
};

enum class TPipeEnd { EndOfInput, InsideEvent, ReadFailed, WriteFailed };

// Feeds Filter (TTouchFilter, or anything with its Take and Finish) the
// events of Input and writes what it gives to Output. A partial event at
// the end is never passed on: the frame before it is written, then
// InsideEvent. A failed read writes what is left of the frame too.
template <class TFilter>
TPipeEnd PipeEvents(TFilter& Filter, TByteInput& Input, TByteOutput& Output)
{
    constexpr size_t EventSize = sizeof(input_event);
    alignas(input_event) char Buffer[256 * EventSize];
    size_t Held = 0;
    const auto Write = [&Output](std::span<const input_event> Events) {
        const std::span<const std::byte> Bytes = std::as_bytes(Events);
        return Events.empty() || Output.Write({reinterpret_cast<const char*>(Bytes.data()), Bytes.size()});
    };
    while (true) {
        const ptrdiff_t Read = Input.Read(std::span<char>(Buffer + Held, sizeof Buffer - Held));
        if (Read < 0)
            return Write(Filter.Finish()) ? TPipeEnd::ReadFailed : TPipeEnd::WriteFailed;
        if (Read == 0)
            break;
        Held += static_cast<size_t>(Read);
        const size_t Whole = Held / EventSize * EventSize;
        for (size_t Offset = 0; Offset < Whole; Offset += EventSize) {
            input_event Event;
            std::memcpy(&Event, Buffer + Offset, EventSize);
            if (!Write(Filter.Take(Event)))
                return TPipeEnd::WriteFailed;
        }
        Held -= Whole;
        std::memmove(Buffer, Buffer + Whole, Held);
    }
    if (!Write(Filter.Finish()))
        return TPipeEnd::WriteFailed;
    return Held > 0 ? TPipeEnd::InsideEvent : TPipeEnd::EndOfInput;
}
