/* The table programs' answers to --help and --version: the same words in
 * both; the other formats and their options only in the program that writes
 * them. */
#ifndef TABLE_USAGE_H
#define TABLE_USAGE_H

#include "table/table_options.h"
#include "table/table_text.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the usage text to Output, in a few pieces. */
void TableWriteUsage(TTableFormats Formats, TTableStream Output);

/* Writes the answer to --version, "eckenrichter-table" and the project's
 * version on one line. */
void TableWriteVersion(TTableStream Output);

#ifdef __cplusplus
}
#endif

#endif
