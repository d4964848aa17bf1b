/*
 * Plays a recording back as if it were the device. Opening reads the description and leaves the
 * file standing at the first event line; each call of Next then reads one event until the file
 * ends. Events can be recorded again on the way, with their times counted anew.
 */
#include "calibrate/events/evemu_replay.h"

#include <cerrno>
#include <cstring>

#include <evemu.h>

std::unique_ptr<TEvemuReplay> TEvemuReplay::Open(const std::string& Path, std::string& Error)
{
    std::FILE* File = std::fopen(Path.c_str(), "r");
    if (!File) {
        Error = "cannot read the recording " + Path + ": " + std::strerror(errno);
        return nullptr;
    }
    TEvemuDevice Description = NewEvemuDevice();
    int Read;
    {
        // The inner scope restores standard error as soon as libevemu returns.
        const TQuietStandardError Quiet;
        Read = evemu_read(Description.get(), File);
    }
    if (Read <= 0) {
        std::fclose(File);
        Error = "the recording " + Path + " has no device description that evemu reads (N:, I:, P:, B:, A: lines)";
        return nullptr;
    }
    // From here on the description must be usable for touches as well as readable; the file is
    // closed on each refusal.
    const std::optional<TTouchDevice> Device = TouchDeviceOf(Description.get());
    if (!Device) {
        std::fclose(File);
        Error = "the recording " + Path + " has no absolute x and y axes with a range (A: lines)";
        return nullptr;
    }
    // The new object takes over the open file, and its destructor closes it.
    return std::unique_ptr<TEvemuReplay>(new TEvemuReplay(Path, File, std::move(Description), *Device));
}

TEvemuReplay::TEvemuReplay(std::string Path, std::FILE* File, TEvemuDevice Description, TTouchDevice Device)
    : FPath(std::move(Path)), FFile(File), FDescription(std::move(Description)), FDevice(std::move(Device))
{
}

TEvemuReplay::~TEvemuReplay()
{
    std::fclose(FFile);
}

// The wait is ignored: a file has its next event at once, and the times in the recording are not
// waited out, so Idle is never returned.
TSourceStep TEvemuReplay::Next(int32_t)
{
    input_event Event{};
    int Read;
    {
        const TQuietStandardError Quiet;
        Read = evemu_read_event(FFile, &Event);
    }
    // A negative result is a line that cannot be read and zero is the end of the file; keeping
    // them apart stops a damaged recording from passing for a finished one.
    if (Read < 0)
        return {TSourceStep::Failed, {}, "the recording " + FPath + " holds an event line that evemu cannot read"};
    if (Read == 0)
        return {TSourceStep::End, {}, ""};
    FRecorder.Write(Event);
    return {TSourceStep::Event, {Event.type, Event.code, Event.value}, ""};
}

bool TEvemuReplay::RecordTo(const std::string& Path, std::string& Error)
{
    return FRecorder.Open(Path, FDescription.get(), Error);
}
