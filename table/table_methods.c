/*
 * Pairs method names with the correction's constants and finds a name by linear search.
 */
#include "table/table_methods.h"

#include "model/eckenrichter_c.h"

const TTableMethod TableMethods[] = {
    {"bilinear", ECKENRICHTER_BILINEAR},
    {"barycentric", ECKENRICHTER_BARYCENTRIC},
    {"perspective", ECKENRICHTER_PERSPECTIVE},
};

const uint32_t TableMethodCount = sizeof TableMethods / sizeof TableMethods[0];

/* Compares FMethod instead of indexing by Method, so rows need not follow the constants' values. */
const char* TableMethodName(int32_t Method)
{
    uint32_t Index = 0;
    for (; Index < TableMethodCount; ++Index)
        if (TableMethods[Index].FMethod == Method)
            return TableMethods[Index].FName;
    return "?";
}
