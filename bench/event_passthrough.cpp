// The filter's baseline in make bench: the same events read from standard
// input and written to standard output through the same loop, each frame in
// one write at its SYN_REPORT, with nothing corrected.
#include <unistd.h>

#include <vector>

#include "filter/descriptor_streams.h"
#include "filter/event_pipe.h"

namespace {

class TFramePassThrough {
public:
    std::span<const input_event> Take(const input_event& Event)
    {
        if (FWritten) {
            FFrame.clear();
            FWritten = false;
        }
        FFrame.push_back(Event);
        FWritten = Event.type == EV_SYN && (Event.code == SYN_REPORT || Event.code == SYN_DROPPED);
        return FWritten ? std::span<const input_event>(FFrame) : std::span<const input_event>();
    }
    std::span<const input_event> Finish()
    {
        if (FWritten)
            FFrame.clear();
        FWritten = true;
        return FFrame;
    }

private:
    std::vector<input_event> FFrame;
    bool FWritten = false;
};

}  // namespace

int main()
{
    TFramePassThrough PassThrough;
    TDescriptorInput Input(STDIN_FILENO);
    TDescriptorOutput Output(STDOUT_FILENO);
    return PipeEvents(PassThrough, Input, Output) == TPipeEnd::EndOfInput ? 0 : 1;
}
