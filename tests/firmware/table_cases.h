/* Cases of the C table program one after another, for its tests, where the
 * program takes long to start: a tenth of a second under qemu, and a
 * twentieth under the sanitizers. */
#ifndef TABLE_CASES_H
#define TABLE_CASES_H

#include <stdint.h>

#include "table/table_text.h"

/* Words holds the cases one after another, each ended by the word
 * "--end-of-case". Runs each as the table program runs with its arguments,
 * and follows it on Output and on Error with the line "--end-of-case
 * STATUS". Returns 0, or 3 when words follow the last end of a case. */
int RunTableCases(uint32_t Count, const TTableText* Words, TTableStream Output, TTableStream Error);

#endif
