/* What a device's name may hold in an xorg.conf.d section: the X server
 * reads a string up to the next double quote or line break
 * (hw/xfree86/parser/scan.c), and splits a MatchProduct at each '|' into
 * names of which any may match, each as a part of the device's product
 * name (hw/xfree86/parser/InputClass.c, xstrtokenize). C99 without a C
 * library, for the table programs' options and the calibrator alike. */
#ifndef TABLE_XORG_NAME_H
#define TABLE_XORG_NAME_H

#include "table/table_text.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Null where MatchProduct "Name" matches the products whose name holds Name;
 * otherwise the words of the refusal, which begin "holds". */
const char* TableXorgNameFault(TTableText Name);

#ifdef __cplusplus
}
#endif

#endif
