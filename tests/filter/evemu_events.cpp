// Between evemu recordings and the filter's byte streams, through libevemu:
//
//   evemu_events binary RECORDING      the recording's events as struct
//                                      input_event on standard output
//   evemu_events recording RECORDING   the struct input_event of standard
//                                      input as an evemu recording of
//                                      RECORDING's device on standard output
//
// so that the filter's output, written as a recording of the device that
// uinput -d copies, can be played into an emulated device (umockdev) and
// read by the real stacks. Exit status 1 with one line where a file or a
// stream cannot be read or written.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <evemu.h>
#include <unistd.h>

#include "calibrate/events/evemu_description.h"
#include "filter/descriptor_streams.h"

namespace {

int Fail(const std::string& What)
{
    std::fprintf(stderr, "evemu_events: %s\n", What.c_str());
    return 1;
}

struct TFileClose {
    void operator()(std::FILE* File) const { std::fclose(File); }
};
using TFile = std::unique_ptr<std::FILE, TFileClose>;

int WriteBinary(std::FILE* Recording)
{
    TDescriptorOutput Output(STDOUT_FILENO);
    while (true) {
        input_event Event{};
        int Read;
        {
            const TQuietStandardError Quiet;
            Read = evemu_read_event(Recording, &Event);
        }
        if (Read < 0)
            return Fail("an event line that evemu cannot read");
        if (Read == 0)
            return 0;
        if (!Output.Write({reinterpret_cast<const char*>(&Event), sizeof Event}))
            return Fail(std::string("cannot write standard output: ") + std::strerror(Output.Error()));
    }
}

int WriteRecording(const evemu_device* Device)
{
    if (evemu_write(Device, stdout) != 0)
        return Fail("cannot write the description");
    TDescriptorInput Input(STDIN_FILENO);
    alignas(input_event) char Bytes[sizeof(input_event)];
    size_t Held = 0;
    while (true) {
        const ptrdiff_t Read = Input.Read({Bytes + Held, sizeof Bytes - Held});
        if (Read < 0)
            return Fail(std::string("cannot read standard input: ") + std::strerror(Input.Error()));
        if (Read == 0)
            break;
        Held += static_cast<size_t>(Read);
        if (Held == sizeof Bytes) {
            input_event Event;
            std::memcpy(&Event, Bytes, sizeof Event);
            evemu_write_event(stdout, &Event);
            Held = 0;
        }
    }
    if (Held > 0)
        return Fail("standard input ends inside an event");
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write standard output");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view Mode = argc == 3 ? argv[1] : "";
    if (Mode != "binary" && Mode != "recording")
        return Fail("usage: evemu_events binary|recording RECORDING");
    const TFile Recording(std::fopen(argv[2], "r"));
    if (!Recording)
        return Fail(std::string("cannot read ") + argv[2] + ": " + std::strerror(errno));
    TEvemuDevice Device = NewEvemuDevice();
    {
        const TQuietStandardError Quiet;
        if (evemu_read(Device.get(), Recording.get()) <= 0)
            return Fail(std::string(argv[2]) + " has no device description that evemu reads");
    }
    return Mode == "binary" ? WriteBinary(Recording.get()) : WriteRecording(Device.get());
}
