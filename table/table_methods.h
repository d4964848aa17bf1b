/* The correction's methods by the names the options give them, listed in
 * one place: the option parser, the usage text and the C++ tool take them
 * from here, so that a method the correction gains joins all of them at
 * once. */
#ifndef TABLE_METHODS_H
#define TABLE_METHODS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TTableMethod {
    const char* FName;
    int32_t FMethod; /* TEckenrichterSetup.Method */
} TTableMethod;

extern const TTableMethod TableMethods[];
extern const uint32_t TableMethodCount;

/* The name of Method, one of TableMethods; "?" for another value. */
const char* TableMethodName(int32_t Method);

#ifdef __cplusplus
}
#endif

#endif
