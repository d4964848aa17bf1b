/* xi2_touches NODE TOUCHES FILE...: where the X server puts the touches of
 * emulated touchscreens, as an X client sees them: XI2 touch events on the
 * root window, from every device, and the root position of each touch
 * begin. Each touchscreen is the X device whose "Device Node" (the
 * libinput driver's property) is NODE; its touches' lines go to FILE. Prints
 * "root W H", the root window's size; starts every play and reads until
 * each has ended its TOUCHES (touch_play.h). */
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/real_stacks/touch_play.h"

enum { MostTouchscreens = 16 };

typedef struct {
    const char *FNode;
    int FDevice;
    TTouchPlay FPlay;
} TTouchscreen;

/* The X device whose "Device Node" is Node, or -1. */
static int DeviceOfNode(Display *Connection, const char *Node)
{
    const Atom Property = XInternAtom(Connection, "Device Node", True);
    int Count, Found = -1;
    XIDeviceInfo *Devices = XIQueryDevice(Connection, XIAllDevices, &Count);
    for (int Index = 0; Index < Count && Found < 0 && Property != None; ++Index) {
        Atom Type;
        int Format;
        unsigned long Items, After;
        unsigned char *Value = NULL;
        if (XIGetProperty(Connection, Devices[Index].deviceid, Property, 0, 1024, False, XA_STRING, &Type, &Format,
                          &Items, &After, &Value) == Success &&
            Value && strcmp((const char *)Value, Node) == 0)
            Found = Devices[Index].deviceid;
        XFree(Value);
    }
    XIFreeDeviceInfo(Devices);
    return Found;
}

int main(int argc, char **argv)
{
    const int Count = (argc - 1) / 3;
    if (argc < 4 || (argc - 1) % 3 != 0 || Count > MostTouchscreens) {
        fprintf(stderr, "usage: xi2_touches NODE TOUCHES FILE...\n");
        return 2;
    }
    Display *Connection = XOpenDisplay(NULL);
    int Opcode, FirstEvent, FirstError, Major = 2, Minor = 2;
    if (!Connection || !XQueryExtension(Connection, "XInputExtension", &Opcode, &FirstEvent, &FirstError) ||
        XIQueryVersion(Connection, &Major, &Minor) != Success || Major * 100 + Minor < 202) {
        fprintf(stderr, "xi2_touches: no X server with XI 2.2 on the display\n");
        return 1;
    }
    printf("root %d %d\n", DisplayWidth(Connection, DefaultScreen(Connection)),
           DisplayHeight(Connection, DefaultScreen(Connection)));
    fflush(stdout);

    TTouchscreen Touchscreens[MostTouchscreens];
    for (int Index = 0; Index < Count; ++Index) {
        TTouchscreen *Touchscreen = &Touchscreens[Index];
        Touchscreen->FNode = argv[1 + 3 * Index];
        Touchscreen->FDevice = DeviceOfNode(Connection, Touchscreen->FNode);
        FILE *Output = fopen(argv[3 + 3 * Index], "w");
        if (Touchscreen->FDevice < 0 || !Output) {
            fprintf(stderr, "xi2_touches: no X device reads %s, or %s cannot be written\n", Touchscreen->FNode,
                    argv[3 + 3 * Index]);
            return 1;
        }
        TouchPlayStart(&Touchscreen->FPlay, atoi(argv[2 + 3 * Index]), Output);
    }

    unsigned char Mask[XIMaskLen(XI_LASTEVENT)] = {0};
    XISetMask(Mask, XI_TouchBegin);
    XISetMask(Mask, XI_TouchUpdate);
    XISetMask(Mask, XI_TouchEnd);
    XIEventMask Selection = {XIAllMasterDevices, sizeof Mask, Mask};
    XISelectEvents(Connection, DefaultRootWindow(Connection), &Selection, 1);
    XSync(Connection, False);
    for (int Index = 0; Index < Count; ++Index)
        if (StartPlay(Touchscreens[Index].FNode) != 0)
            return 1;

    for (;;) {
        int Wait = 0;
        for (int Index = 0; Index < Count; ++Index) {
            const int Left = TouchPlayWait(&Touchscreens[Index].FPlay);
            if (Left > Wait)
                Wait = Left;
        }
        if (Wait == 0)
            break;
        if (!XPending(Connection)) {
            struct pollfd Ready = {ConnectionNumber(Connection), POLLIN, 0};
            poll(&Ready, 1, Wait);
            if (!XPending(Connection))
                continue;
        }
        XEvent Event;
        XNextEvent(Connection, &Event);
        XGenericEventCookie *Cookie = &Event.xcookie;
        if (Cookie->type != GenericEvent || Cookie->extension != Opcode || !XGetEventData(Connection, Cookie))
            continue;
        const XIDeviceEvent *Touch = Cookie->data;
        for (int Index = 0; Index < Count; ++Index) {
            TTouchPlay *Play = &Touchscreens[Index].FPlay;
            if (Touch->sourceid != Touchscreens[Index].FDevice)
                continue;
            if (Cookie->evtype == XI_TouchBegin)
                TouchPlayBegan(Play, Touch->root_x, Touch->root_y);
            else if (Cookie->evtype == XI_TouchEnd)
                TouchPlayEnded(Play);
        }
        XFreeEventData(Connection, Cookie);
    }
    XCloseDisplay(Connection);
    return 0;
}
