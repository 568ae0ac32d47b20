#include "platform/AllocatorThresholds.h"

#include <cstdlib>  // names the C library (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void SetAllocatorThresholds() {
#if defined(__GLIBC__)
    (void)::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // the most the library allows
    (void)::mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
