#include "compile/CompilerLibraries.h"

#include <QLibrary>

#include "platform/KindInTheWay.h"

CompilerLibraries::CompilerLibraries(SystemPath programFolder)
    : programFolder_(std::move(programFolder)) {}

CompilerLibraries::~CompilerLibraries() = default;

SystemPath CompilerLibraries::UnregisteredLibrary() const {
    return programFolder_.Join(QStringLiteral("libWVComp.so"));
}

Expected<WVDllGetClassObjectFn> CompilerLibraries::Load(const SystemPath& path) {
    const SystemPath canonical = path.Canonical();
    const SystemPath& key = canonical.IsEmpty() ? path : canonical;
    if (auto it = entries_.find(key.Native()); it != entries_.end()) return it.value();
    // The system's loader would wait for good on a named pipe and read a device: only a file,
    // or a link to one, is loaded. Missing, the loader says so.
    if (const QString kind = KindInTheWay(path); !kind.isEmpty()) {
        return Failure::Said(
            QStringLiteral("The compiler library %1 is %2, not a file: it was not loaded. Put the "
                           "compiler library in its place, or install the program again.")
                .arg(path.Shown(), kind));
    }
    auto lib = std::make_unique<QLibrary>(key.Text());
    if (!lib->load()) return Failure::Said(lib->errorString());
    auto fn = reinterpret_cast<WVDllGetClassObjectFn>(lib->resolve("DllGetClassObject"));
    if (!fn) return Failure::Said(QStringLiteral("%1 has no DllGetClassObject").arg(key.Shown()));
    handles_.push_back(std::move(lib));
    entries_.insert(key.Native(), fn);
    return fn;
}
