#include "legacy/IMemberReaders.h"

namespace {
IMemberReaders* g_readers = nullptr;
}  // namespace

IMemberReaders& IMemberReaders::Current() {
    static IMemberReaders none;
    return g_readers ? *g_readers : none;
}

void IMemberReaders::Install(IMemberReaders* readers) { g_readers = readers; }
