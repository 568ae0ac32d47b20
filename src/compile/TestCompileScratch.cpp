#include "compile/TestCompileScratch.h"

#include "platform/SessionServices.h"

void TestCompileScratch::Clear() {
    OrderedNetlistInfos.Clear();
    SavedNetlists.Clear();
    NetlistNames.Clear();
}

TestCompileScratch& TestCompileScratch::Current() {
    return SessionServices::Current().Own<TestCompileScratch>();
}
