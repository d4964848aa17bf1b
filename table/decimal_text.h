/* Integers as decimal text, without a C library. */
#ifndef DECIMAL_TEXT_H
#define DECIMAL_TEXT_H

#include <stdint.h>

/* Room for "-2147483648". */
enum { DecimalTextSize = 11 };

/* Writes Value into Text, "-" before a negative one, no terminator; returns
 * the number of characters. */
uint32_t DecimalText(int32_t Value, char Text[DecimalTextSize]);

#endif
