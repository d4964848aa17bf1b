/* The cases of the conversions: integers and floats loaded, values stored
 * as floats and as 64-bit integers. */
#ifndef CONVERSIONS_H
#define CONVERSIONS_H

void ConversionCases(void);

#endif
