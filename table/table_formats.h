/* What a table program writes, by the names --format gives them. */
#ifndef TABLE_FORMATS_H
#define TABLE_FORMATS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum TTableFormat {
    TableFormatCsv,
    TableFormatC,
    /* The settings of Linux's input stacks: a udev rule for libinput, an
     * xinput command or an xorg.conf.d section for the X server, a
     * pointercal line for tslib. */
    TableFormatLibinput,
    TableFormatXinput,
    TableFormatXorg,
    TableFormatPointercal,
    TableFormatSvg
} TTableFormat;

typedef struct TTableFormatName {
    const char* FName;
    TTableFormat FFormat;
    /* What the C++ table tool writes in this format, for the C program's
     * refusal: "C arrays", "udev rules", ... */
    const char* FWhatTheToolWrites;
} TTableFormatName;

/* In the order of TTableFormat. */
extern const TTableFormatName TableFormats[];
extern const uint32_t TableFormatCount;

/* Whether Format is the setting of an input stack or the picture, each of
 * which covers the whole raw square on the screen of --screen. */
int TableFormatMapsOntoScreen(TTableFormat Format);

#ifdef __cplusplus
}
#endif

#endif
