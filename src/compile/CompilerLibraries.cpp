#include "compile/CompilerLibraries.h"

#include <QFileInfo>
#include <QLibrary>

#include "platform/KindInTheWay.h"
#include "platform/NativeName.h"

CompilerLibraries::CompilerLibraries(const QString& programFolder)
    : programFolder_(programFolder) {}

CompilerLibraries::~CompilerLibraries() = default;

QString CompilerLibraries::UnregisteredLibrary() const {
    return programFolder_ + QStringLiteral("/libWVComp.so");
}

Expected<WVDllGetClassObjectFn> CompilerLibraries::Load(const QString& path) {
    const QString key =
        QFileInfo(path).canonicalFilePath().isEmpty() ? path : QFileInfo(path).canonicalFilePath();
    if (auto it = entries_.find(key); it != entries_.end()) return it.value();
    // The system's loader would wait for good on a named pipe and read a device: only a file,
    // or a link to one, is loaded. Missing, the loader says so.
    if (const QString kind = KindInTheWay(path); !kind.isEmpty()) {
        return Failure::Said(
            QStringLiteral("The compiler library %1 is %2, not a file: it was not loaded. Put the "
                           "compiler library in its place, or install the program again.")
                .arg(ShownName(path), kind));
    }
    auto lib = std::make_unique<QLibrary>(key);
    if (!lib->load()) return Failure::Said(lib->errorString());
    auto fn = reinterpret_cast<WVDllGetClassObjectFn>(lib->resolve("DllGetClassObject"));
    if (!fn) return Failure::Said(QStringLiteral("%1 has no DllGetClassObject").arg(key));
    handles_.push_back(std::move(lib));
    entries_.insert(key, fn);
    return fn;
}
