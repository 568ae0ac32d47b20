#include "legacy/IMemberReaders.h"

#include "legacy/LegacyMemberReaders.h"

namespace {
IMemberReaders* g_readers = nullptr;
}  // namespace

IMemberReaders& IMemberReaders::Current() {
    static LegacyMemberReaders own;
    return g_readers ? *g_readers : own;
}

void IMemberReaders::Install(IMemberReaders* readers) { g_readers = readers; }
