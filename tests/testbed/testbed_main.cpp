// touchscreen-testbed RECORDING NUMBER FOLDER [--taps FILE]:
// the files of a umockdev testbed in which the touchscreen of an evemu
// recording is /dev/input/eventNUMBER: FOLDER/eventNUMBER.umockdev (its
// sysfs and uevent), .ioctl (its evdev ioctls), .script (its touches: the
// taps of FILE, one "X Y" device reading a line, each alone, then the whole
// recording), .events (the same play as struct input_event, as a reader of
// the node receives it) and .touches (what the script holds: "taps N", its
// touches, the taps' included, "touches N", and those of the first slot,
// "first-slot-touches N").
#include <charconv>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/testbed/frame_script.h"
#include "tests/testbed/ioctl_answers.h"
#include "tests/testbed/recorded_device.h"
#include "tests/testbed/sysfs_description.h"

namespace {

int Refuse(const std::string& Error)
{
    std::cerr << "touchscreen-testbed: " << Error << '\n';
    return 2;
}

bool ReadTaps(const std::string& Path, std::vector<TReading>& Taps)
{
    std::ifstream File(Path);
    TReading Tap;
    while (File >> Tap.FX >> Tap.FY)
        Taps.push_back(Tap);
    return File.eof();
}

bool Write(const std::string& Path, const std::string& Text)
{
    std::ofstream File(Path, std::ios::binary);
    File << Text;
    return static_cast<bool>(File.flush());
}

}  // namespace

// The event nodes evdev numbers from minor 64 on.
constexpr int MostNodes = 32;

int main(int argc, char** argv)
{
    const std::vector<std::string> Arguments(argv + 1, argv + argc);
    int Number = -1;
    if ((Arguments.size() != 3 && (Arguments.size() != 5 || Arguments[3] != "--taps")) ||
        std::from_chars(Arguments[1].data(), Arguments[1].data() + Arguments[1].size(), Number).ptr !=
            Arguments[1].data() + Arguments[1].size() ||
        Number < 0 || Number >= MostNodes)
        return Refuse("usage: touchscreen-testbed RECORDING NUMBER FOLDER [--taps FILE], NUMBER 0 to 31");
    std::vector<TReading> Taps;
    if (Arguments.size() == 5 && !ReadTaps(Arguments[4], Taps))
        return Refuse("cannot read the taps " + Arguments[4]);
    std::string Error;
    const std::optional<TRecordedDevice> Device = ReadRecording(Arguments[0], Error);
    if (!Device)
        return Refuse(Error);
    const std::string Node = "/dev/input/event" + std::to_string(Number);
    const std::string Files = Arguments[2] + "/event" + std::to_string(Number);
    // A second ahead of the clock, so that a reader started within it finds
    // no event from before its start, which libinput would call late.
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    const int64_t Start = (static_cast<int64_t>(Now.tv_sec) + 1) * 1000000 + Now.tv_nsec / 1000;
    const TFrameScript Script = FrameScript(*Device, Taps, Start);
    std::ostringstream Touches;
    Touches << "taps " << Taps.size() << "\ntouches " << Script.FTouches.FAll << "\nfirst-slot-touches "
            << Script.FTouches.FFirstSlot << '\n';
    if (!Write(Files + ".umockdev", SysfsDescription(*Device, Number)) ||
        !Write(Files + ".ioctl", IoctlAnswers(*Device, Node)) || !Write(Files + ".script", Script.FText) ||
        !Write(Files + ".events", Script.FEvents) || !Write(Files + ".touches", Touches.str()))
        return Refuse("cannot write " + Files + ".*");
    return 0;
}
