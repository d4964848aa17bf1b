// eckenrichter-filter through a pipe, as interception's chain runs it, over
// a stream of more than 10 MB made of the perspective recording's events
// repeated: events per second beside a pass-through that reads the same
// events and writes each frame at its SYN_REPORT (event_passthrough), and
// the ratio; and the filter's core alone, with and without the pipe's
// loop, in nanoseconds per frame. Medians of repetitions taken by turns.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <evemu.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/harness.h"
#include "calibrate/events/evemu_description.h"
#include "filter/filter_options.h"
#include "filter/touch_filter.h"

namespace {

// A lower bound: Stream adds whole laps of the recording until it is reached, so the stream ends
// at or a little above it. With a 24-byte input_event that takes at least 436,907 events.
constexpr size_t StreamBytes = 10 * 1024 * 1024;

// The options of the udevmon job that eckenrichter-calibrate writes for the
// perspective recording.
const std::vector<std::string_view> Options = {
    "--screen", "1280,800", "--raw-size", "9000", "--method", "perspective", "--rounding", "nearest",
    "--source-corners", "1479,1020,7695,1116,7590,5107,1386,5189", "--corners", "160,100,1120,100,1120,700,160,700",
    "--axes", "100,9099,50,6049", "--shift", "0"};

// Gives an empty vector when the file cannot be opened or its device description cannot be read;
// main treats both as a failed start.
std::vector<input_event> RecordingEvents(const char* Path)
{
    std::FILE* File = std::fopen(Path, "r");
    std::vector<input_event> Events;
    if (!File)
        return Events;
    TEvemuDevice Device = NewEvemuDevice();
    // The device description stands before the events in the file, so it has to be read first to
    // leave File at the first event.
    if (evemu_read(Device.get(), File) > 0) {
        input_event Event;
        while (evemu_read_event(File, &Event) > 0)
            Events.push_back(Event);
    }
    std::fclose(File);
    return Events;
}

// The recording again and again, each time a second later, to StreamBytes.
std::vector<input_event> Stream(const std::vector<input_event>& Recording)
{
    std::vector<input_event> Events;
    // Recording must not be empty, or the size would never grow and the loop never end; main
    // checks this before the call.
    for (time_t Lap = 0; Events.size() * sizeof(input_event) < StreamBytes; ++Lap)
        for (input_event Event : Recording) {
            // Lap 0 keeps the recorded times, lap 1 adds 100 seconds, lap 2 adds 200, so time does
            // not run backwards between laps of a recording shorter than that.
            Event.time.tv_sec += Lap * 100;
            Events.push_back(Event);
        }
    return Events;
}

bool WriteAll(int Descriptor, const char* Bytes, size_t Size)
{
    while (Size > 0) {
        // A pipe may take only part of the bytes, so the loop moves on by what was written and
        // offers the rest again. An interrupted call wrote nothing and is repeated as it was.
        const ssize_t Written = write(Descriptor, Bytes, Size);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0)
            return false;
        Bytes += Written;
        Size -= static_cast<size_t>(Written);
    }
    return true;
}

// Program with Arguments between two pipes: the stream written into one,
// the other read to its end. The bytes that came out.
size_t ThroughPipes(const char* Program, const std::vector<std::string>& Arguments, const std::vector<input_event>& Events)
{
    int Into[2], OutOf[2];
    // Close-on-exec keeps the pipes' original ends out of the child, which gets only the copies
    // made by dup2 below. If it inherited the write end of its own input, it would never see that
    // input end.
    if (pipe2(Into, O_CLOEXEC) != 0 || pipe2(OutOf, O_CLOEXEC) != 0)
        return 0;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Into[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, OutOf[1], STDOUT_FILENO);
    std::vector<char*> Words{const_cast<char*>(Program)};
    for (const std::string& Argument : Arguments)
        Words.push_back(const_cast<char*>(Argument.c_str()));
    Words.push_back(nullptr);
    pid_t Child;
    const int Spawned = posix_spawn(&Child, Program, &Actions, nullptr, Words.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    // The parent gives up the child's ends. While it held OutOf[1] open, the read loop below would
    // wait forever instead of getting 0 at the end.
    close(Into[0]);
    close(OutOf[1]);
    // Writing needs its own thread: a pipe holds far less than the stream, so with one thread the
    // child would block on its full output while the parent blocked on the child's full input.
    // Closing Into[1] afterwards is what tells the child that its input has ended.
    std::thread Writer([&] {
        WriteAll(Into[1], reinterpret_cast<const char*>(Events.data()), Events.size() * sizeof(input_event));
        close(Into[1]);
    });
    size_t Received = 0;
    static char Buffer[1 << 16];
    for (ssize_t Read; (Read = read(OutOf[0], Buffer, sizeof Buffer)) != 0;)
        if (Read > 0)
            Received += static_cast<size_t>(Read);
        else if (errno != EINTR)
            break;
    Writer.join();
    close(OutOf[0]);
    int Status = 0;
    // Child is set only by a successful spawn. Waiting also puts the child's exit inside the timed
    // call.
    if (Spawned == 0)
        waitpid(Child, &Status, 0);
    // 0 stands for failure, so bytes from a program that was killed or exited with an error do not
    // count.
    return Spawned == 0 && WIFEXITED(Status) && WEXITSTATUS(Status) == 0 ? Received : 0;
}

size_t FrameCount(const std::vector<input_event>& Events)
{
    size_t Frames = 0;
    for (const input_event& Event : Events)
        Frames += Event.type == EV_SYN && Event.code == SYN_REPORT;
    return Frames;
}

}  // namespace

int main()
{
    const std::vector<input_event> Recording = RecordingEvents(ECKENRICHTER_RECORDINGS "/perspective.evemu");
    TFilterSetup Setup;
    std::string Error;
    // The options are parsed only once the recording has been read, so Error stays empty when the
    // recording is what failed.
    if (Recording.empty() || ParseFilterOptions(Options, Setup, Error) != TFilterParse::Setup) {
        std::fprintf(stderr, "filter_bench: no recording %s, or %s", ECKENRICHTER_RECORDINGS "/perspective.evemu",
                     Error.c_str());
        return 1;
    }
    const std::vector<input_event> Events = Stream(Recording);
    const size_t Frames = FrameCount(Events);
    const double Megabytes = static_cast<double>(Events.size() * sizeof(input_event)) / (1024 * 1024);
    std::printf("a stream of %.1f MiB: %zu events in %zu frames, the perspective recording %zu times\n", Megabytes,
                Events.size(), Frames, Events.size() / Recording.size());

    const std::vector<std::string> FilterArguments(Options.begin(), Options.end());
    size_t FilterOut = 0, PassedOut = 0;
    // Each timed call covers starting the program, passing the whole stream through it and waiting
    // for its exit: one untimed round, then 15 timed ones.
    const auto [Filtered, Passed] = TimeCallsByTurns(
        [&] { FilterOut = ThroughPipes(ECKENRICHTER_FILTER, FilterArguments, Events); },
        [&] { PassedOut = ThroughPipes(ECKENRICHTER_PASSTHROUGH, {}, Events); }, 15, 1);
    // The pass-through has to return every byte it was given. The filter may write a different
    // number of events, so only an empty result counts as failure.
    if (FilterOut == 0 || PassedOut != Events.size() * sizeof(input_event)) {
        std::fprintf(stderr, "filter_bench: a program through the pipes failed\n");
        return 1;
    }
    const auto EventsPerSecond = [&](const TTiming& Timing) {
        // Events per microsecond are the same number as millions of events per second: 500,000
        // events in 50,000 us give 10.
        return static_cast<double>(Events.size()) / Timing.MedianMicroseconds;
    };
    PrintTiming("eckenrichter-filter through pipes, the whole stream", Filtered);
    PrintTiming("pass-through (event_passthrough), the whole stream", Passed);
    std::printf("eckenrichter-filter  %6.2f million events per second\n", EventsPerSecond(Filtered));
    std::printf("pass-through         %6.2f million events per second\n", EventsPerSecond(Passed));
    std::printf("ratio                %6.2f x the pass-through's time (goal: at most 1.5)\n",
                Filtered.MedianMicroseconds / Passed.MedianMicroseconds);

    // The core in the process: frames in, frames out, no pipe.
    const TTiming Core = TimeCalls(
        [&] {
            // A new filter for every call, so that each repetition starts from the same state.
            // Using Written afterwards keeps the work from being optimised away.
            TTouchFilter Filter(Setup);
            size_t Written = 0;
            for (const input_event& Event : Events)
                Written += Filter.Take(Event).size();
            if (Written == 0)
                std::abort();
        },
        9, 1);
    // The correction alone: each frame's touches, as the filter corrects them.
    std::vector<TEckenrichterPoint> Readings;
    // The event after an X is taken as its Y without looking at its code, which relies on the
    // recording reporting the two in that order. Index + 1 keeps that look ahead inside the
    // stream, and there are at most as many readings as frames.
    for (size_t Index = 0; Index + 1 < Events.size() && Readings.size() < Frames; ++Index)
        if (Events[Index].code == ABS_MT_POSITION_X && Events[Index].type == EV_ABS)
            Readings.push_back({Events[Index].value, Events[Index + 1].value});
    // Sum runs on over all the repetitions and its last digit is printed, so the corrections have
    // a visible use and cannot be dropped.
    int64_t Sum = 0;
    const TTiming Correction = TimeCalls(
        [&] {
            for (const TEckenrichterPoint& Reading : Readings) {
                const TEckenrichterPoint Corrected = CorrectedReading(Setup, Setup.FMultiTouch, Reading);
                Sum += Corrected.X + Corrected.Y;
            }
        },
        9, 1);
    // Microseconds for the whole stream times 1000, shared among its frames: 5,000 us over 100,000
    // frames are 50 ns each.
    std::printf("the filter's core without the pipe   %6.0f ns per frame\n",
                Core.MedianMicroseconds * 1000 / static_cast<double>(Frames));
    std::printf("the correction alone, a touch        %6.0f ns per corrected position (%zu positions; %lld)\n",
                Correction.MedianMicroseconds * 1000 / static_cast<double>(Readings.size()), Readings.size(),
                static_cast<long long>(Sum % 10));
    return 0;
}
