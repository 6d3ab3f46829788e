/*
 * Makes glibc serve blocks of one megabyte and up by mmap.
 */
#include "base/memory_return.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReturnLargeBuffersToSystem()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
