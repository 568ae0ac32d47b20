/*
 * Supplies the probe used while none is installed: one that reads the system's figures and is
 * owned by the current session's services.
 */
#include "platform/MemoryProbe.h"

namespace {

class SystemMemory final : public MemoryProbe {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    MemoryStatus Read() override { return MemoryStatus::ReadSystem(); }
};

}  // namespace

template <>
MemoryProbe& CurrentService<MemoryProbe>::StandIn() {
    return SessionServices::Current().Own<SystemMemory>();
}
