#include "document/modCutShortSaves.h"

#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "document/CheckedDocumentFile.h"
#include "document/DocumentFormatError.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/PathText.h"
#include "stdfile/RegularFileWriter.h"

namespace {

// A name a save writes a document under (a document, a template, a template's backup).
bool IsDocumentName(const QString& path) {
    const QString ext = GetExtension(path).toUpper();
    return ext == QLatin1String("QVF") || ext == QLatin1String("QVT") ||
           ext == QLatin1String("~VT");
}

}  // namespace

void SettleCutShortSaves(const FileAccess& access, const QString& path, MessageReport& told) {
    const QString target = ReplacedFile(path);
    if (target.isEmpty()) return;
    const int slash = target.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QStringLiteral(".") : target.left(slash);
    const QString base = StripExtension(target);
    std::vector<std::string> known;
    for (const QString& name :
         {target, base + QStringLiteral(".bin"), base + QStringLiteral(".dgn")}) {
        known.push_back(NativeName(name).toStdString());
    }
    QStringList removed;  // files cut short that held no work: named in one box
    const auto shown = [](const std::string& native) {
        return QDir::toNativeSeparators(NameFromNative(QByteArray::fromStdString(native)));
    };
    RegularFileWriter::LeftBehind(
        NativeName(folder).toStdString(), known, [&](const RegularFileWriter::Leftover& found) {
            const QString leftover = NameFromNative(QByteArray::fromStdString(found.path));
            const QString replaced = NameFromNative(QByteArray::fromStdString(found.target));
            const QString named = shown(found.target);
            if (!IsDocumentName(replaced)) {
                if (RemoveFileAt(leftover)) removed << named;
                return;
            }
            // Cut short while it was written: no document, and nothing to open.
            DocumentFormatError incomplete;
            if (!CheckedDocumentFile::Read(access, leftover, &incomplete)) {
                if (!RemoveFileAt(leftover)) return;
                told.Tell(
                    QStringLiteral("A save of %1 was cut short while its new file was being "
                                   "written: what it wrote was incomplete, and was removed.\n%2")
                        .arg(named, PathExists(replaced)
                                        ? QStringLiteral("%1 is as it was last saved; changes "
                                                         "made after that save are not in it.")
                                              .arg(named)
                                        : QStringLiteral("%1 was not made.").arg(named)),
                    MsgIcon::Exclamation, QStringLiteral("Save Cut Short"));
                return;
            }
            // Whole, but older than the document: a later save overtook it.
            const std::optional<FileFacts> facts = FactsAt(leftover);
            const std::optional<FileFacts> document = FactsAt(replaced);
            if (facts && document && facts->modified < document->modified) {
                if (!RemoveFileAt(leftover)) return;
                told.Tell(QStringLiteral("A save of %1 was cut short before its new file took its "
                                         "place, and %1 was saved again after it: what the save "
                                         "cut short wrote was older, and was removed.\n%1 holds "
                                         "the later save.")
                              .arg(named),
                          MsgIcon::Exclamation, QStringLiteral("Save Cut Short"));
                return;
            }
            // Whole and not older, it may hold the last changes: it is kept under a name the user
            // sees, one no file has yet.
            const QString stem = StripExtension(replaced) + QStringLiteral(" (save cut short");
            const QString extension = QStringLiteral(").") + GetExtension(replaced);
            QString kept;
            for (int n = 1; n < 1000 && kept.isEmpty(); ++n) {
                const QString candidate =
                    stem + (n == 1 ? QString() : QStringLiteral(" %1").arg(n)) + extension;
                if (::link(found.path.c_str(), NativeName(candidate).constData()) == 0) {
                    kept = candidate;
                } else if (errno != EEXIST) {
                    break;
                }
            }
            // Where no name takes it, it stays as it is, for a later open or save to settle.
            if (kept.isEmpty()) return;
            RemoveFileAt(leftover);
            const QString keptShown = QDir::toNativeSeparators(kept);
            told.Tell(QStringLiteral("A save of %1 was cut short before the new file took its "
                                     "place: what that save wrote is kept as %2.\nOpen %2 to see "
                                     "whether it holds your last changes; remove it when you no "
                                     "longer need it.")
                          .arg(named, keptShown),
                      MsgIcon::Exclamation, QStringLiteral("Save Cut Short"));
        });
    if (removed.isEmpty()) return;
    told.Tell(QStringLiteral("VORN-QEX ended while it was writing these files, and what it wrote "
                             "was incomplete: it was removed, and the files are as they were "
                             "before.\n%1\nCompile the document again where its program or "
                             "diagnostic file is missing.")
                  .arg(removed.join(u'\n')),
              MsgIcon::Exclamation, QStringLiteral("Files Cut Short"));
}
