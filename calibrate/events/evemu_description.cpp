/*
 * Bridges libevemu and the calibrator: it reads a device's name, axes and touch protocol out of an
 * evemu description, silences standard error around libevemu's calls, and writes recordings. A
 * description starts out empty and is filled by its user before TouchDeviceOf looks at it. A
 * recorder must be opened, which writes the description, before its Write has any effect.
 */
#include "calibrate/events/evemu_description.h"

#include <cerrno>
#include <cstring>

#include <evemu.h>
#include <fcntl.h>
#include <unistd.h>

// InputCodes repeats the kernel's numbers under its own names. Should one differ from the kernel
// header, the build stops here instead of events being misread.
static_assert(InputCodes::EvSyn == EV_SYN && InputCodes::EvKey == EV_KEY && InputCodes::EvAbs == EV_ABS);
static_assert(InputCodes::SynReport == SYN_REPORT && InputCodes::SynDropped == SYN_DROPPED);
static_assert(InputCodes::BtnTouch == BTN_TOUCH && InputCodes::AbsX == ABS_X && InputCodes::AbsY == ABS_Y);
static_assert(InputCodes::AbsMtSlot == ABS_MT_SLOT && InputCodes::AbsMtTrackingId == ABS_MT_TRACKING_ID);
static_assert(InputCodes::AbsMtPositionX == ABS_MT_POSITION_X && InputCodes::AbsMtPositionY == ABS_MT_POSITION_Y);

void TEvemuDelete::operator()(evemu_device* Device) const
{
    evemu_delete(Device);
}

TEvemuDevice NewEvemuDevice()
{
    return TEvemuDevice(evemu_new(nullptr));
}

namespace {

TDeviceAxis AxisOf(const evemu_device* Device, int Code)
{
    return {evemu_get_abs_minimum(Device, Code), evemu_get_abs_maximum(Device, Code)};
}

// Both axes there, each with more than one reading.
bool HasAxes(const evemu_device* Device, int X, int Y)
{
    return evemu_has_event(Device, EV_ABS, X) && evemu_has_event(Device, EV_ABS, Y) &&
           evemu_get_abs_maximum(Device, X) > evemu_get_abs_minimum(Device, X) &&
           evemu_get_abs_maximum(Device, Y) > evemu_get_abs_minimum(Device, Y);
}

}  // namespace

std::optional<TTouchDevice> TouchDeviceOf(const evemu_device* Device)
{
    // The name may be null, from which a std::string must not be made.
    const std::string Name = evemu_get_name(Device) ? evemu_get_name(Device) : "";
    // Positions alone do not suffice: without ABS_MT_SLOT the contacts cannot be told apart by
    // slot, so such a device is read through ABS_X and ABS_Y if it has them. An axis running from
    // 0 to 0 counts as missing.
    if (HasAxes(Device, ABS_MT_POSITION_X, ABS_MT_POSITION_Y) && evemu_has_event(Device, EV_ABS, ABS_MT_SLOT))
        return TTouchDevice{Name, {AxisOf(Device, ABS_MT_POSITION_X), AxisOf(Device, ABS_MT_POSITION_Y)},
                            TTouchProtocol::MultiTouch};
    if (HasAxes(Device, ABS_X, ABS_Y))
        return TTouchDevice{Name, {AxisOf(Device, ABS_X), AxisOf(Device, ABS_Y)}, TTouchProtocol::SingleTouch};
    return std::nullopt;
}

TQuietStandardError::TQuietStandardError() : FSaved(dup(STDERR_FILENO))
{
    // Text already buffered belongs to the real standard error and must leave before the
    // descriptor is switched. The switch holds for the whole process, so other threads are
    // silenced as well.
    std::fflush(stderr);
    const int Null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (Null >= 0) {
        dup2(Null, STDERR_FILENO);
        close(Null);
    }
}

TQuietStandardError::~TQuietStandardError()
{
    // Anything buffered during the silence is flushed into /dev/null, before the saved descriptor
    // comes back and would print it.
    std::fflush(stderr);
    if (FSaved >= 0) {
        dup2(FSaved, STDERR_FILENO);
        close(FSaved);
    }
}

bool TEvemuRecorder::Open(const std::string& Path, const evemu_device* Device, std::string& Error)
{
    FFile = std::fopen(Path.c_str(), "w");
    if (!FFile || evemu_write(Device, FFile) != 0 || std::fflush(FFile) != 0) {
        Error = "cannot write the recording " + Path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void TEvemuRecorder::Write(const input_event& Event)
{
    // The sources pass on every event whether or not a recording was asked for.
    if (!FFile)
        return;
    const long long Time = static_cast<long long>(Event.input_event_sec) * 1000000 + Event.input_event_usec;
    // One microsecond less than the first event's time, so the first is written at 0.000001. If it
    // came at 5.250000, one at 6.300000 is written at 1.050001.
    if (!FOffset)
        FOffset = Time - 1;
    // The time is changed in a copy; the caller's event keeps its own.
    input_event Relative = Event;
    Relative.input_event_sec = static_cast<decltype(Relative.input_event_sec)>((Time - *FOffset) / 1000000);
    Relative.input_event_usec = static_cast<decltype(Relative.input_event_usec)>((Time - *FOffset) % 1000000);
    evemu_write_event(FFile, &Relative);
    // A calibration ended by Ctrl-C keeps what was touched.
    std::fflush(FFile);
}

TEvemuRecorder::~TEvemuRecorder()
{
    if (FFile)
        std::fclose(FFile);
}
