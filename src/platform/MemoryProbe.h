#pragma once

#include "platform/MemoryStatus.h"
#include "platform/SessionServices.h"

// Where the memory figures come from: the system's until another probe is installed (tests
// install fixed figures).
class MemoryProbe : public CurrentService<MemoryProbe> {
public:
    virtual ~MemoryProbe() = default;
    virtual MemoryStatus Read() = 0;
};
template <>
MemoryProbe& CurrentService<MemoryProbe>::StandIn();
