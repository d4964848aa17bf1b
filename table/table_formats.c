/*
 * Ties each format's name to its TTableFormat and tells which formats need a screen.
 */
#include "table/table_formats.h"

/* The option parser also indexes these rows by TTableFormat, so a row out of order would name the
   wrong format in a refusal. */
const TTableFormatName TableFormats[] = {
    {"csv", TableFormatCsv, "tables"},
    {"c", TableFormatC, "C arrays"},
    {"libinput", TableFormatLibinput, "udev rules"},
    {"xinput", TableFormatXinput, "xinput commands"},
    {"xorg", TableFormatXorg, "xorg.conf.d sections"},
    {"pointercal", TableFormatPointercal, "pointercal files"},
    {"svg", TableFormatSvg, "pictures"},
};

const uint32_t TableFormatCount = sizeof TableFormats / sizeof TableFormats[0];

int TableFormatMapsOntoScreen(TTableFormat Format)
{
    return Format == TableFormatLibinput || Format == TableFormatXinput || Format == TableFormatXorg ||
           Format == TableFormatPointercal || Format == TableFormatSvg;
}
