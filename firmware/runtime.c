/* What GCC calls on its own even without a C library: struct copies become
 * memcpy. This file is built with -fno-tree-loop-distribute-patterns, or
 * GCC would turn the loop back into a call of memcpy itself. */
#include <stddef.h>

void* memcpy(void* restrict Destination, const void* restrict Source, size_t Size)
{
    unsigned char* To = Destination;
    const unsigned char* From = Source;
    while (Size-- > 0)
        *To++ = *From++;
    return Destination;
}
