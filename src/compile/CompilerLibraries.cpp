#include "compile/CompilerLibraries.h"

#include <QFileInfo>
#include <QLibrary>

#include "platform/KindInTheWay.h"
#include "platform/NativeName.h"

CompilerLibraries::CompilerLibraries() = default;

CompilerLibraries::~CompilerLibraries() = default;

WVDllGetClassObjectFn CompilerLibraries::Load(const QString& path, QString* error) {
    const QString key =
        QFileInfo(path).canonicalFilePath().isEmpty() ? path : QFileInfo(path).canonicalFilePath();
    if (auto it = entries_.find(key); it != entries_.end()) return it.value();
    // The system's loader would wait for good on a named pipe and read a device: only a file,
    // or a link to one, is loaded. Missing, the loader says so.
    if (const QString kind = KindInTheWay(path); !kind.isEmpty()) {
        *error = QStringLiteral(
                     "The compiler library %1 is %2, not a file: it was not loaded. Put the "
                     "compiler library in its place, or install the program again.")
                     .arg(ShownName(path), kind);
        return nullptr;
    }
    auto lib = std::make_unique<QLibrary>(key);
    if (!lib->load()) {
        *error = lib->errorString();
        return nullptr;
    }
    auto fn = reinterpret_cast<WVDllGetClassObjectFn>(lib->resolve("DllGetClassObject"));
    if (!fn) {
        *error = QStringLiteral("%1 has no DllGetClassObject").arg(key);
        return nullptr;
    }
    handles_.push_back(std::move(lib));
    entries_.insert(key, fn);
    return fn;
}
