/* libinput_touches NODE WIDTH HEIGHT TOUCHES: where libinput puts the touches
 * of an emulated touchscreen on a WIDTH x HEIGHT screen, as a compositor
 * asks for them: the device added through libinput's path backend, which
 * takes its LIBINPUT_CALIBRATION_MATRIX from the udev database, and each
 * touch down's libinput_event_touch_get_x_transformed / _y_transformed.
 * Starts the play and prints "X Y" per touch (touch_play.h) until TOUCHES
 * have ended. */
#include <fcntl.h>
#include <libinput.h>
#include <poll.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "tests/real_stacks/touch_play.h"

static int OpenRestricted(const char *Path, int Flags, void *Data)
{
    (void)Data;
    const int Handle = open(Path, Flags);
    return Handle < 0 ? -1 : Handle;
}

static void CloseRestricted(int Handle, void *Data)
{
    (void)Data;
    close(Handle);
}

static const struct libinput_interface Interface = {OpenRestricted, CloseRestricted};

static void Log(struct libinput *Context, enum libinput_log_priority Priority, const char *Format, va_list Arguments)
{
    (void)Context;
    (void)Priority;
    vfprintf(stderr, Format, Arguments);
}

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: libinput_touches NODE WIDTH HEIGHT TOUCHES\n");
        return 2;
    }
    const uint32_t Width = (uint32_t)atoi(argv[2]), Height = (uint32_t)atoi(argv[3]);
    struct libinput *Context = libinput_path_create_context(&Interface, NULL);
    libinput_log_set_handler(Context, Log);
    libinput_log_set_priority(Context, LIBINPUT_LOG_PRIORITY_ERROR);
    if (!libinput_path_add_device(Context, argv[1])) {
        fprintf(stderr, "libinput refuses %s\n", argv[1]);
        return 1;
    }
    libinput_dispatch(Context);
    struct libinput_event *Event;
    while ((Event = libinput_get_event(Context)))
        libinput_event_destroy(Event);
    if (StartPlay(argv[1]) != 0)
        return 1;

    TTouchPlay Play;
    TouchPlayStart(&Play, atoi(argv[4]), stdout);
    int Wait;
    while ((Wait = TouchPlayWait(&Play)) > 0) {
        struct pollfd Ready = {libinput_get_fd(Context), POLLIN, 0};
        poll(&Ready, 1, Wait);
        libinput_dispatch(Context);
        while ((Event = libinput_get_event(Context))) {
            struct libinput_event_touch *Touch = libinput_event_get_touch_event(Event);
            switch (libinput_event_get_type(Event)) {
            case LIBINPUT_EVENT_TOUCH_DOWN:
                TouchPlayBegan(&Play, libinput_event_touch_get_x_transformed(Touch, Width),
                               libinput_event_touch_get_y_transformed(Touch, Height));
                break;
            case LIBINPUT_EVENT_TOUCH_UP:
            case LIBINPUT_EVENT_TOUCH_CANCEL:
                TouchPlayEnded(&Play);
                break;
            default:
                break;
            }
            libinput_event_destroy(Event);
        }
    }
    libinput_unref(Context);
    return 0;
}
