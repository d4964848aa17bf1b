/* What a table program is asked for once its options are parsed and checked
 * (table_options.h): the prepared correction, the clamp, the format, whether
 * the command line lists points, for the settings of Linux's input stacks
 * the screen, the device and the fit report, and the file to write. */
#ifndef TABLE_REQUEST_H
#define TABLE_REQUEST_H

#include <stdint.h>

#include "model/eckenrichter_c.h"
#include "table/table_formats.h"
#include "table/table_text.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TTableScreen {
    int32_t FWidth;
    int32_t FHeight;
} TTableScreen;

typedef struct TTableRequest {
    TEckenrichterSetup FSetup;
    /* Prepared from FSetup, which EckenrichterPrepare found usable. */
    TEckenrichterCorrection FCorrection;
    /* Whether the options gave --raw-size and --rounding: a C table's
     * comment repeats them then. */
    int FRawSizeGiven;
    int FRoundingGiven;
    int FClamped;
    TEckenrichterPoint FClampLow;  /* X0, Y0 */
    TEckenrichterPoint FClampHigh; /* X1, Y1 */
    TTableFormat FFormat;
    /* The points themselves stay in the arguments (TableNextPoint): kept,
     * they would cost RAM in proportion to their number. */
    int FHasPoints;
    /* --screen, the screen's size in pixels. */
    int FScreenGiven;
    TTableScreen FScreen;
    /* --device-name: its text lies in the arguments. */
    int FDeviceNameGiven;
    TTableText FDeviceName;
    /* --fit: report how far the stacks' settings and the methods lie from
     * the table. */
    int FFit;
    /* --output: the file written in place of standard output; its name
     * lies in the arguments. */
    int FOutputGiven;
    TTableText FOutput;
} TTableRequest;

/* Where the raw point (U, V) lands: the prepared correction's result, then
 * clamped when the request says so. */
TEckenrichterPoint TableCorrectPoint(const TTableRequest* Request, int32_t U, int32_t V);

#ifdef __cplusplus
}
#endif

#endif
