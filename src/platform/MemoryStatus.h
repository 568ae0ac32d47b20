#pragma once

#include <cstdint>

// The machine's memory figures in bytes, and the load in percent (used physical / total).
// Page file = swap; virtual = the process's address-space limit and what is left of it, or the
// system's commit limit and what is left of it when the address space is unlimited.
struct MemoryStatus {
    uint32_t memoryLoad = 0;
    uint64_t totalPhys = 0;
    uint64_t availPhys = 0;
    uint64_t totalPageFile = 0;
    uint64_t availPageFile = 0;
    uint64_t totalVirtual = 0;
    uint64_t availVirtual = 0;

    // The figures now, as the installed MemoryProbe reads them.
    static MemoryStatus Read();
    // The system's figures: from /proc/meminfo and the process limits.
    static MemoryStatus ReadSystem();
};
