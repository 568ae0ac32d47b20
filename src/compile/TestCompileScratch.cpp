#include "compile/TestCompileScratch.h"

#include "platform/SessionServices.h"

void TestCompileScratch::Clear() {
    OrderedNetlistInfos.Clear();
    NetlistNames.Clear();
}

void TestCompileScratch::RenameNetlist(const QString& oldName, const QString& newName) {
    for (QString& name : NetlistNames) {
        if (name == oldName) name = newName;
    }
}

void TestCompileScratch::ForgetNetlist(const QString& name) {
    for (int i = NetlistNames.Count(); i >= 1; --i) {
        if (*NetlistNames.Item(i) == name) NetlistNames.Remove(i);
    }
}

TestCompileScratch& TestCompileScratch::Current() {
    return SessionServices::Current().Own<TestCompileScratch>();
}
