/*
 * Finds the touchscreens under /dev/input, and reads one of them as a stream of events. OpenEvdev
 * is the common way in: FindTouchscreens uses it to look at a device and closes it again, while
 * TEvdevDevice::Open grabs the device and keeps it until the destructor. Next hands out at most
 * one event a call and keeps in FSyncing whether libevdev is still replaying state after lost
 * events. The error texts take positive errno values, so libevdev's negative results are negated
 * on the way.
 */
#include "calibrate/events/evdev_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <evemu.h>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <unistd.h>

#include "calibrate/events/udev_database.h"

namespace {

// FHandle below 0 means the opening failed, and FError says why. Otherwise the receiver has to
// free FEvdev and close FHandle itself, as the struct has no destructor for them.
struct TOpened {
    int FHandle = -1;
    libevdev* FEvdev = nullptr;
    TEvemuDevice FDescription;
    int FError = 0;
};

TOpened OpenEvdev(const std::string& Path)
{
    TOpened Opened;
    // Without O_NONBLOCK a read with no event pending would block inside libevdev, and Next would
    // never see the -EAGAIN it builds its wait on.
    Opened.FHandle = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Opened.FHandle < 0) {
        Opened.FError = errno;
        return Opened;
    }
    Opened.FDescription = NewEvemuDevice();
    const int Described = evemu_extract(Opened.FDescription.get(), Opened.FHandle);
    const int Made = libevdev_new_from_fd(Opened.FHandle, &Opened.FEvdev);
    if (Described != 0 || Made != 0) {
        Opened.FError = Made != 0 ? -Made : -Described;
        if (Opened.FEvdev)
            libevdev_free(Opened.FEvdev);
        Opened.FEvdev = nullptr;
        // libevdev_free leaves the descriptor open, so it is closed here; the -1 then tells the
        // caller that nothing is left to release.
        close(Opened.FHandle);
        Opened.FHandle = -1;
    }
    return Opened;
}

std::optional<TTouchDevice> TouchscreenOf(const TOpened& Opened, const std::optional<TUdevMarks>& Marks)
{
    if (!IsTouchscreen(Marks, libevdev_has_property(Opened.FEvdev, INPUT_PROP_DIRECT)))
        return std::nullopt;
    return TouchDeviceOf(Opened.FDescription.get());
}

}  // namespace

std::string AccessError(const std::string& Path, int Error)
{
    std::string Text = "cannot read " + Path + ": " + std::strerror(Error);
    if (Error == EACCES || Error == EPERM)
        Text += "; join the group 'input' (sudo usermod -aG input $USER, then log in again) or run as root";
    return Text;
}

std::string GrabError(const std::string& Path, int Error)
{
    if (Error == EBUSY)
        return "cannot grab " + Path + ": another program has grabbed it; udevmon holds the panel while it runs "
               "eckenrichter-filter on it: stop it first (sudo systemctl stop udevmon)";
    return "cannot grab " + Path + ": " + std::strerror(Error);
}

// On success the new object takes over the handle, the libevdev state and the description. Both
// failures fall through to the release at the end. Unlike FindTouchscreens this asks for the axes
// alone and not for udev's marks, so a path given directly can open a device that the search
// passes over.
std::unique_ptr<TEvdevDevice> TEvdevDevice::Open(const std::string& Path, std::string& Error)
{
    TOpened Opened = OpenEvdev(Path);
    if (Opened.FHandle < 0) {
        Error = AccessError(Path, Opened.FError);
        return nullptr;
    }
    const std::optional<TTouchDevice> Device = TouchDeviceOf(Opened.FDescription.get());
    if (!Device) {
        Error = Path + " has no absolute x and y axes: it is no touchscreen";
    } else if (const int Grab = libevdev_grab(Opened.FEvdev, LIBEVDEV_GRAB); Grab != 0) {
        Error = GrabError(Path, -Grab);
    } else {
        return std::unique_ptr<TEvdevDevice>(
            new TEvdevDevice(Path, Opened.FHandle, Opened.FEvdev, std::move(Opened.FDescription), *Device));
    }
    libevdev_free(Opened.FEvdev);
    close(Opened.FHandle);
    return nullptr;
}

TEvdevDevice::TEvdevDevice(std::string Path, int Handle, libevdev* Evdev, TEvemuDevice Description,
                           TTouchDevice Device)
    : FPath(std::move(Path)), FHandle(Handle), FEvdev(Evdev), FDescription(std::move(Description)),
      FDevice(std::move(Device))
{
}

TEvdevDevice::~TEvdevDevice()
{
    // The grab is given up first, while the libevdev state and the descriptor it needs still
    // exist.
    libevdev_grab(FEvdev, LIBEVDEV_UNGRAB);
    libevdev_free(FEvdev);
    close(FHandle);
}

TSourceStep TEvdevDevice::Next(int32_t WaitMilliseconds)
{
    input_event Event{};
    int Status = libevdev_next_event(FEvdev, FSyncing ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL, &Event);
    // During a replay -EAGAIN means that the replay is complete, not that the device is idle, so
    // normal reading resumes within the same call.
    if (FSyncing && Status == -EAGAIN) {
        FSyncing = false;
        Status = libevdev_next_event(FEvdev, LIBEVDEV_READ_FLAG_NORMAL, &Event);
    }
    // The wait comes after the read because libevdev may hold queued events that poll cannot see
    // on the descriptor. Whatever ends the wait, this call returns Idle, and the next one fetches
    // the event.
    if (Status == -EAGAIN) {
        pollfd Wait{FHandle, POLLIN, 0};
        poll(&Wait, 1, WaitMilliseconds);
        return {TSourceStep::Idle, {}, ""};
    }
    if (Status < 0)
        return {TSourceStep::Failed, {}, AccessError(FPath, -Status)};
    // Replayed events carry the same status, so the test of FSyncing singles out the one that
    // starts the replay.
    if (Status == LIBEVDEV_READ_STATUS_SYNC && !FSyncing) {
        // Event is the SYN_DROPPED itself: the touch under way is refused,
        // and the state that follows brings the reader up to date.
        FSyncing = true;
    }
    // The recorder is handed the same events in the same order as the caller, SYN_DROPPED and the
    // replayed ones included.
    FRecorder.Write(Event);
    return {TSourceStep::Event, {Event.type, Event.code, Event.value}, ""};
}

bool TEvdevDevice::RecordTo(const std::string& Path, std::string& Error)
{
    return FRecorder.Open(Path, FDescription.get(), Error);
}

TTouchscreenSearch FindTouchscreens()
{
    std::vector<std::pair<int, std::string>> Paths;
    std::error_code Failure;
    // With the error code passed in, a directory that cannot be opened gives an empty range and no
    // exception, and the search then finds nothing.
    for (const auto& Entry : std::filesystem::directory_iterator("/dev/input", Failure)) {
        const std::string Name = Entry.path().filename().string();
        // The length test keeps out a bare "event": all_of is true for an empty range, and stoi
        // would throw on the empty text.
        if (Name.rfind("event", 0) == 0 && Name.size() > 5 &&
            std::all_of(Name.begin() + 5, Name.end(), [](char C) { return C >= '0' && C <= '9'; }))
            Paths.emplace_back(std::stoi(Name.substr(5)), Entry.path().string());
    }
    // Sorting by the number puts event2 before event10, which sorting by path would not.
    std::sort(Paths.begin(), Paths.end());
    TTouchscreenSearch Search;
    for (const auto& [Number, Path] : Paths) {
        const std::optional<TUdevMarks> Marks = UdevMarksOf(Path);
        // udev's answer needs no access to the device: a keyboard the user
        // may not read is no touchscreen that cannot be read.
        if (UdevSaysTouchscreen(Marks) == false)
            continue;
        TOpened Opened = OpenEvdev(Path);
        if (Opened.FHandle < 0) {
            // One error text is enough for the user, so the first is kept, while all unreadable
            // paths are listed.
            if (Search.FUnreadable.empty())
                Search.FFirstError = AccessError(Path, Opened.FError);
            Search.FUnreadable.push_back(Path);
            continue;
        }
        if (const std::optional<TTouchDevice> Device = TouchscreenOf(Opened, Marks))
            Search.FFound.push_back({Path, *Device});
        // The search keeps no device open: its result holds paths and descriptions, and
        // TEvdevDevice::Open opens the chosen path anew.
        libevdev_free(Opened.FEvdev);
        close(Opened.FHandle);
    }
    return Search;
}
