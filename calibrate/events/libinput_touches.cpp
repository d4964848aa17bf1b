/*
 * Reads one touchscreen through a libinput path context and hands its touches out as input events.
 * Open checks the node, builds the context around a TLog and adds the device; libinput calls
 * OpenRestricted and KeepMessage back with that log, so the log must outlive the context.
 * TakeEvents empties libinput's queue into FTouches, and Next serves FTouches first, reading
 * libinput again once nothing waits there. A removed device sets FRemoved, which Next reports
 * after the touches taken before it.
 */
#include "calibrate/events/libinput_touches.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include <fcntl.h>
#include <libinput.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "calibrate/events/evdev_device.h"

namespace {

using TLog = TLibinputTouches::TLog;

int OpenRestricted(const char* Path, int Flags, void* Data)
{
    const int Handle = open(Path, Flags | O_CLOEXEC);
    if (Handle < 0) {
        // libinput_path_add_device returns just a null pointer, so the reason is kept here for
        // Open to name.
        static_cast<TLog*>(Data)->FOpenError = errno;
        // libinput's interface wants a negative errno for a failed open, not -1.
        return -errno;
    }
    return Handle;
}

void CloseRestricted(int Handle, void*)
{
    close(Handle);
}

constexpr libinput_interface Interface = {OpenRestricted, CloseRestricted};

// libinput's messages, the last of which names a refusal; kept rather than
// printed, as the calibrator says what went wrong in one line of its own.
void KeepMessage(libinput* Context, libinput_log_priority, const char* Format, va_list Arguments)
{
    char Text[512];
    std::vsnprintf(Text, sizeof Text, Format, Arguments);
    std::string& Last = static_cast<TLog*>(libinput_get_user_data(Context))->FLast;
    Last = Text;
    // The message ends up inside a one-line error, so its own line end has to go.
    while (!Last.empty() && (Last.back() == '\n' || Last.back() == ' '))
        Last.pop_back();
}

// The pixel a position falls in, on the screen or at its edge.
int32_t PixelOf(double Position, int32_t Side)
{
    // Written as a negation so that a NaN also gives 0; converting one to an integer would be
    // undefined.
    if (!(Position >= 0))
        return 0;
    // The far edge belongs to the last pixel: with Side 800, both 799.6 and 800.0 give 799.
    return Position >= Side ? Side - 1 : static_cast<int32_t>(std::floor(Position));
}

}  // namespace

std::unique_ptr<TLibinputTouches> TLibinputTouches::Open(const std::string& Path, TScreenSize Screen,
                                                         std::string& Error)
{
    // libinput calls a path it cannot find its client's bug.
    struct stat Node;
    if (stat(Path.c_str(), &Node) != 0) {
        Error = AccessError(Path, errno);
        return nullptr;
    }
    if (!S_ISCHR(Node.st_mode)) {
        Error = Path + " is no event device";
        return nullptr;
    }
    // On the heap because libinput keeps the bare pointer: moving the unique_ptr into the object
    // leaves the log's address unchanged.
    auto Log = std::make_unique<TLog>();
    libinput* Context = libinput_path_create_context(&Interface, Log.get());
    if (!Context) {
        Error = "libinput cannot start: no udev context";
        return nullptr;
    }
    libinput_log_set_handler(Context, KeepMessage);
    libinput_log_set_priority(Context, LIBINPUT_LOG_PRIORITY_ERROR);
    libinput_device* Added = libinput_path_add_device(Context, Path.c_str());
    if (!Added || !libinput_device_has_capability(Added, LIBINPUT_DEVICE_CAP_TOUCH)) {
        if (Log->FOpenError != 0)
            Error = AccessError(Path, Log->FOpenError);
        else if (!Added)
            Error = "libinput refuses " + Path + (Log->FLast.empty() ? "" : ": " + Log->FLast);
        else
            Error = "libinput takes " + Path + " for no touchscreen";
        // Released while Log still lives, as closing a device calls back into this file. Added is
        // the context's own and needs no release.
        libinput_unref(Context);
        return nullptr;
    }
    const TTouchDevice Device{libinput_device_get_name(Added), PixelAxes(Screen), TTouchProtocol::MultiTouch};
    return std::unique_ptr<TLibinputTouches>(new TLibinputTouches(Context, std::move(Log), Path, Device, Screen));
}

TLibinputTouches::TLibinputTouches(libinput* Context, std::unique_ptr<TLog> Log, std::string Path,
                                   TTouchDevice Device, TScreenSize Screen)
    : FContext(Context), FLog(std::move(Log)), FPath(std::move(Path)), FDevice(std::move(Device)), FScreen(Screen)
{
}

TLibinputTouches::~TLibinputTouches()
{
    // The body runs before the members are destroyed, so FLog is still there for callbacks during
    // the release.
    libinput_unref(FContext);
}

void TLibinputTouches::TakeEvents()
{
    libinput_dispatch(FContext);
    while (libinput_event* Event = libinput_get_event(FContext)) {
        const libinput_event_type Type = libinput_event_get_type(Event);
        // Null for an event that is no touch event, such as the one for an added device; that one
        // is just destroyed below.
        libinput_event_touch* Touch = libinput_event_get_touch_event(Event);
        if (Type == LIBINPUT_EVENT_DEVICE_REMOVED) {
            FRemoved = true;
        } else if (Type == LIBINPUT_EVENT_TOUCH_FRAME) {
            // A frame counts as a touch event too, so it is tested before Touch; further down it
            // would pass for an Up.
            FTouches.EndFrame();
        } else if (Touch) {
            const int64_t Finger = libinput_event_touch_get_seat_slot(Touch);
            // Up and cancel events carry no position, and libinput forbids asking them for one.
            // Both therefore keep this Up at 0, 0.
            TPointerEvent Pointer{TPointerAction::Up, Finger, {0, 0}};
            if (Type == LIBINPUT_EVENT_TOUCH_DOWN || Type == LIBINPUT_EVENT_TOUCH_MOTION) {
                Pointer.FAction = Type == LIBINPUT_EVENT_TOUCH_DOWN ? TPointerAction::Down : TPointerAction::Move;
                const double X = libinput_event_touch_get_x_transformed(Touch, FScreen.FWidth);
                const double Y = libinput_event_touch_get_y_transformed(Touch, FScreen.FHeight);
                Pointer.FPixel = {PixelOf(X, FScreen.FWidth), PixelOf(Y, FScreen.FHeight)};
            }
            // A touch libinput cancels is one whose events were lost.
            if (Type == LIBINPUT_EVENT_TOUCH_CANCEL)
                FTouches.LoseEvents();
            FTouches.Take(Pointer);
        }
        libinput_event_destroy(Event);
    }
}

TSourceStep TLibinputTouches::Next(int32_t WaitMilliseconds)
{
    if (!FTouches.Waiting()) {
        TakeEvents();
        // The first TakeEvents comes before the poll because libinput may already hold events in
        // its own queue, which its descriptor does not announce.
        if (!FTouches.Waiting() && !FRemoved) {
            pollfd Ready{libinput_get_fd(FContext), POLLIN, 0};
            // Waits once at most: a timeout, an interrupted poll or events without a touch all
            // leave FTouches empty, and the step is Idle, perhaps before the full wait is over.
            poll(&Ready, 1, WaitMilliseconds);
            TakeEvents();
        }
    }
    if (const std::optional<TInputEvent> Event = FTouches.Next())
        return {TSourceStep::Event, *Event, ""};
    // FRemoved is never reset, so once the waiting touches are handed out each further call fails
    // the same way.
    if (FRemoved)
        return {TSourceStep::Failed, {}, "libinput lost " + FPath};
    return {TSourceStep::Idle, {}, ""};
}

bool TLibinputTouches::RecordTo(const std::string&, std::string& Error)
{
    Error = "--record: libinput's touches are no device's events";
    return false;
}
