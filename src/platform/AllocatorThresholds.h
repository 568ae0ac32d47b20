#pragma once

// Sets the C library allocator's thresholds, once at start: blocks up to 32 MB come from the
// heap, and freed memory stays with the process up to 64 MB instead of going back to the
// system at once. The PDF engine takes a 16 MB buffer and a fresh compressor state for every
// page it writes; with the library's own thresholds each page mapped, faulted in, zeroed and
// unmapped them again, most of the time a report took to print.
void SetAllocatorThresholds();
