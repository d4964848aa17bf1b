/*
 * Finds a device node in udev's database by its device number and gathers the marks of the device
 * and its parent. The smart pointers release the libudev objects on each way out, the device
 * before its context.
 */
#include "calibrate/events/udev_database.h"

#include <cstring>
#include <memory>

#include <libudev.h>
#include <sys/stat.h>

namespace {

struct TUdevDelete {
    void operator()(udev* Context) const { udev_unref(Context); }
};

struct TUdevDeviceDelete {
    void operator()(udev_device* Device) const { udev_device_unref(Device); }
};

// As libinput's parse_udev_flag: "1" sets the mark, anything else does not.
bool Marked(udev_device* Device, const char* Property)
{
    const char* Value = udev_device_get_property_value(Device, Property);
    return Value && std::strcmp(Value, "1") == 0;
}

}  // namespace

std::optional<TUdevMarks> UdevMarksOf(const std::string& Path)
{
    struct stat Node;
    // stat follows symbolic links, so a link to an event node is looked up as that node.
    if (stat(Path.c_str(), &Node) != 0 || !S_ISCHR(Node.st_mode))
        return std::nullopt;
    const std::unique_ptr<udev, TUdevDelete> Context(udev_new());
    if (!Context)
        return std::nullopt;
    const std::unique_ptr<udev_device, TUdevDeviceDelete> Device(
        udev_device_new_from_devnum(Context.get(), 'c', Node.st_rdev));
    // No entry yet must not read as three unset marks: that would be a firm no, and IsTouchscreen
    // would not ask Direct.
    if (!Device || !udev_device_get_is_initialized(Device.get()))
        return std::nullopt;
    TUdevMarks Marks;
    // The parent belongs to the device, which releases it.
    for (udev_device* Each : {Device.get(), udev_device_get_parent(Device.get())}) {
        if (!Each)
            continue;
        // Marks add up: a "1" on either device sets one, and a "0" on the other does not clear it.
        Marks.FInput = Marks.FInput || Marked(Each, "ID_INPUT");
        Marks.FTouchscreen = Marks.FTouchscreen || Marked(Each, "ID_INPUT_TOUCHSCREEN");
        Marks.FTouchpad = Marks.FTouchpad || Marked(Each, "ID_INPUT_TOUCHPAD");
    }
    return Marks;
}
