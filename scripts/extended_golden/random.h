/* Random operands from a fixed seed, so that the table comes out the same
 * on every run: splitmix64, and values of every kind from it, mostly normal
 * ones near each other, where addition rounds and cancels. */
#ifndef RANDOM_H
#define RANDOM_H

#include <stdint.h>

#include "cases.h"

uint64_t RandomBits(void);
/* Low to High, both included; High - Low below 2^32. */
int32_t RandomPick(int32_t Low, int32_t High);
/* Runs of ones and zeros, where carries and ties happen. */
uint64_t RandomPattern(void);
/* A significand of a normal value, often a run pattern. */
uint64_t RandomSignificand(void);
/* Any encoding the x87 produces: zeros, denormals, normals of any size,
 * infinities and NaNs. */
TX87 RandomValue(void);
/* Within 70 binary places of Other, often with its significand bits. */
TX87 RandomNear(TX87 Other);

#endif
