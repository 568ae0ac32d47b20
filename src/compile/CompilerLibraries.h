#pragma once

#include <QByteArray>
#include <QHash>
#include <memory>
#include <vector>

#include "compiler/WVComp.h"
#include "platform/Expected.h"
#include "platform/SystemPath.h"

class QLibrary;

// The compiler libraries loaded so far, by path, for the controls made with them: each is loaded
// once, and its class factory entry kept. Made and held where the session is (the program's
// session, a test's fixture) and handed to each control the commands make. A library stays loaded
// for the life of the process (a QLibrary object going away does not unload it); the objects go
// with this. The control's library that no registration names is the one in the program folder
// it is made with (the session's, SystemFolders::program).
class CompilerLibraries {
public:
    explicit CompilerLibraries(SystemPath programFolder);
    ~CompilerLibraries();
    CompilerLibraries(const CompilerLibraries&) = delete;
    CompilerLibraries& operator=(const CompilerLibraries&) = delete;

    // The class factory entry of the library at `path`, loaded on first use; a failure that
    // says why when it cannot be loaded (not a file, no such entry, the loader's refusal).
    Expected<WVDllGetClassObjectFn> Load(const SystemPath& path);
    // The compiler library of the program folder, loaded when its control is not registered.
    SystemPath UnregisteredLibrary() const;
    const SystemPath& ProgramFolder() const { return programFolder_; }

private:
    SystemPath programFolder_;
    // By the library's resolved path, as the system has it.
    QHash<QByteArray, WVDllGetClassObjectFn> entries_;
    std::vector<std::unique_ptr<QLibrary>> handles_;
};
