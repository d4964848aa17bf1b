/* What the real stacks' readers share: the line that starts a play of the
 * emulated touchscreen's script (tests/testbed/frame_script.h), and when the
 * play is over: once the touches expected have ended and nothing came for a
 * while after them, so that one touch too many still shows, or at a
 * deadline, so that one too few does. Each reader prints a line "X Y" with
 * the pixel where each touch begins. */
#pragma once

#include <stdint.h>
#include <stdio.h>

/* Writes the line to the node; 0, or -1 with a line on standard error. */
int StartPlay(const char *Node);

typedef struct {
    FILE *FOutput;
    int32_t FExpected;
    int32_t FBegun;
    int32_t FEnded;
    int64_t FGiveUpAt;
    int64_t FLastSeen;
} TTouchPlay;

/* The touches' lines go to Output. */
void TouchPlayStart(TTouchPlay *Play, int32_t Expected, FILE *Output);
void TouchPlayBegan(TTouchPlay *Play, double X, double Y);
void TouchPlayEnded(TTouchPlay *Play);
/* How long to wait for the next event, in milliseconds; 0 once it is over. */
int TouchPlayWait(const TTouchPlay *Play);
