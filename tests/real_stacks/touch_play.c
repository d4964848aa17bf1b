/*
 * Keeps the state of one play in a caller-owned TTouchPlay: after TouchPlayStart the caller
 * reports touches as they begin and end, and asks TouchPlayWait before each poll until it answers
 * 0.
 */
#include "tests/real_stacks/touch_play.h"

#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <errno.h>
#include <time.h>
#include <unistd.h>

/* Long enough for any stack to pass on a touch a scheduler delayed; the
 * whole play normally ends well within the deadline. */
enum { QuietMilliseconds = 300, DeadlineMilliseconds = 20000 };

static int64_t NowMilliseconds(void)
{
    struct timespec Now;
    clock_gettime(CLOCK_MONOTONIC, &Now);
    return (int64_t)Now.tv_sec * 1000 + Now.tv_nsec / 1000000;
}

int StartPlay(const char *Node)
{
    const int Handle = open(Node, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (Handle < 0 || write(Handle, "\n", 1) != 1) {
        /* errno is read before close, which may overwrite it. */
        fprintf(stderr, "cannot start the play on %s: %s\n", Node, strerror(errno));
        if (Handle >= 0)
            close(Handle);
        return -1;
    }
    close(Handle);
    return 0;
}

void TouchPlayStart(TTouchPlay *Play, int32_t Expected, FILE *Output)
{
    Play->FOutput = Output;
    Play->FExpected = Expected;
    Play->FBegun = 0;
    Play->FEnded = 0;
    Play->FLastSeen = NowMilliseconds();
    /* Fixed once here; later touches move only FLastSeen. */
    Play->FGiveUpAt = Play->FLastSeen + DeadlineMilliseconds;
}

void TouchPlayBegan(TTouchPlay *Play, double X, double Y)
{
    /* The pixel the position falls in. */
    fprintf(Play->FOutput, "%lld %lld\n", (long long)floor(X), (long long)floor(Y));
    fflush(Play->FOutput);
    ++Play->FBegun;
    Play->FLastSeen = NowMilliseconds();
}

void TouchPlayEnded(TTouchPlay *Play)
{
    ++Play->FEnded;
    Play->FLastSeen = NowMilliseconds();
}

int TouchPlayWait(const TTouchPlay *Play)
{
    const int64_t Now = NowMilliseconds();
    int64_t Until = Play->FGiveUpAt;
    /* With a start at 0 and the last expected touch ending at 5000, the play is over at 5300;
       another touch beginning at 5200 moves that to 5500, but never past 20000. */
    if (Play->FEnded >= Play->FExpected && Play->FLastSeen + QuietMilliseconds < Until)
        Until = Play->FLastSeen + QuietMilliseconds;
    /* The difference is at most DeadlineMilliseconds, so it fits an int. */
    return Now >= Until ? 0 : (int)(Until - Now);
}
