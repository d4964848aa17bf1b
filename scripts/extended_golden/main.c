/* extended-golden: the golden cases of the 80-bit number type, computed by
 * the x87 of this CPU, written to standard output (scripts/extended-golden.sh
 * puts them into the table). */
#include <stdio.h>

#include "arithmetic.h"
#include "cases.h"
#include "conversions.h"
#include "division.h"

int main(int Count, char** Arguments)
{
    const char* Processor = Count > 1 ? Arguments[1] : "an unnamed x86-64 CPU";
    CaseOutput = stdout;
    X87Reset();
    printf("# The x87's own results for the operations of Eckenrichter::TExtended, one\n"
           "# case a line, made by scripts/extended-golden.sh; tests/golden turns them\n"
           "# into a test for every build. Do not edit: run the script again.\n"
           "# CPU: %s\n"
           "#\n"
           "# An 80-bit value is SIGNEXPONENT:SIGNIFICAND in hex; a float or an integer\n"
           "# is its bits in hex. The x87 runs at 64-bit precision, rounding to nearest,\n"
           "# every exception masked.\n"
           "#   Add A B SUM, Subtract A B DIFFERENCE, Multiply A B PRODUCT,\n"
           "#   Divide A B QUOTIENT      fadd, fsub, fmul, fdiv\n"
           "#   AtLeast A B 1|0          fucomip: A >= B\n"
           "#   FromInt32 BITS VALUE     fild of 32 bits\n"
           "#   FromInt64 BITS VALUE     fild of 64 bits\n"
           "#   FromUInt64 BITS VALUE    fild of 64 bits, plus 2^64 for the top bit\n"
           "#   FromSingle BITS VALUE    fld of a float\n"
           "#   ToSingle A BITS VALUE    fstp of a float, and fld of what it stored\n"
           "#   Truncate A BITS LOW      fistp of 64 bits, rounding toward zero, and\n"
           "#                            the low half of what it stored\n"
           "#   Round A BITS LOW         the same, rounding to nearest\n",
           Processor);
    ConversionCases();
    ArithmeticCases();
    DivisionCases();
    fprintf(stderr, "extended-golden: %ld cases\n", CaseCount());
    return ferror(stdout) ? 1 : 0;
}
