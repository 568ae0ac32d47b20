#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "compiler/WVComp.h"
#include "platform/Expected.h"

class QLibrary;

// The compiler libraries loaded so far, by path, for the controls made with them: each is loaded
// once, and its class factory entry kept. Made and held where the session is (the program's
// session, a test's fixture) and handed to each control the commands make. A library stays loaded
// for the life of the process (a QLibrary object going away does not unload it); the objects go
// with this.
class CompilerLibraries {
public:
    CompilerLibraries();
    ~CompilerLibraries();
    CompilerLibraries(const CompilerLibraries&) = delete;
    CompilerLibraries& operator=(const CompilerLibraries&) = delete;

    // The class factory entry of the library at `path`, loaded on first use; a failure that
    // says why when it cannot be loaded (not a file, no such entry, the loader's refusal).
    Expected<WVDllGetClassObjectFn> Load(const QString& path);

private:
    QHash<QString, WVDllGetClassObjectFn> entries_;
    std::vector<std::unique_ptr<QLibrary>> handles_;
};
