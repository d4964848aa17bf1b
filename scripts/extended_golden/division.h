/* The cases of / that reach each path of a long division's digit
 * estimates. */
#ifndef DIVISION_H
#define DIVISION_H

void DivisionCases(void);

#endif
