/* The cases of +, -, * and >=, and of / where it shares their edges. */
#ifndef ARITHMETIC_H
#define ARITHMETIC_H

void ArithmeticCases(void);

#endif
