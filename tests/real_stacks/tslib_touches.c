/* tslib_touches NODE WIDTH HEIGHT TOUCHES: where tslib puts the touches of
 * an emulated touchscreen, as an application on a WIDTH x HEIGHT
 * framebuffer reads them: ts_setup with the configuration TSLIB_CONFFILE
 * names (module_raw input, module linear, which reads the pointercal that
 * TSLIB_CALIBFILE names), the screen's resolution set with TS_SCREEN_RES,
 * and each sample of ts_read. A touch begins with a pressed sample and ends
 * with a released one. tslib follows the single-touch axes and takes a
 * second finger's position as the first's, and its lifting for a release.
 * Starts the play and prints "X Y" per touch (touch_play.h) until TOUCHES
 * have ended. */
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <tslib.h>

#include "tests/real_stacks/touch_play.h"

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: tslib_touches NODE WIDTH HEIGHT TOUCHES\n");
        return 2;
    }
    struct tsdev *Touchscreen = ts_setup(argv[1], 1);
    if (!Touchscreen) {
        perror("tslib cannot open the touchscreen");
        return 1;
    }
    ts_option(Touchscreen, TS_SCREEN_RES, atoi(argv[2]), atoi(argv[3]));
    if (StartPlay(argv[1]) != 0)
        return 1;

    TTouchPlay Play;
    TouchPlayStart(&Play, atoi(argv[4]), stdout);
    int Pressed = 0;
    int Wait;
    while ((Wait = TouchPlayWait(&Play)) > 0) {
        struct pollfd Ready = {ts_fd(Touchscreen), POLLIN, 0};
        poll(&Ready, 1, Wait);
        struct ts_sample Sample;
        int Read;
        while ((Read = ts_read(Touchscreen, &Sample, 1)) == 1) {
            if (Sample.pressure > 0 && !Pressed)
                TouchPlayBegan(&Play, Sample.x, Sample.y);
            else if (Sample.pressure == 0 && Pressed)
                TouchPlayEnded(&Play);
            Pressed = Sample.pressure > 0;
        }
        /* Without a sample waiting the input module's read fails, with
         * errno EAGAIN. */
        if (Read < 0 && errno != EAGAIN) {
            perror("tslib cannot read the touchscreen");
            return 1;
        }
    }
    ts_close(Touchscreen);
    return 0;
}
