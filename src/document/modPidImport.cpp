#include "document/modPidImport.h"

#include <QDateTime>
#include <QLocale>
#include <QScopeGuard>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <string>

#include "document/DocumentFormatError.h"
#include "document/DocumentRollback.h"
#include "document/IImportDecisions.h"
#include "document/PidSectionReader.h"
#include "document/SupportFiles.h"
#include "document/modFileCauses.h"
#include "document/modPidFormat.h"
#include "document/modSupportLoaders.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/RowLimitRefusals.h"
#include "model/modNetlists.h"
#include "model/modSequenceNetlists.h"
#include "model/modValidation.h"
#include "platform/CaughtException.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/Prompter.h"
#include "platform/SystemPath.h"
#include "stdfile/RegularFileReader.h"

namespace {

const QString kAbortTitle = QStringLiteral("Abort Operation");

// "Imported from .PID file on <short date> at 2:05 PM."
QString ImportNote(const QDateTime& now) {
    const QTime t = now.time();
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("Imported from .PID file on %1 at %2:%3 %4.")
        .arg(QLocale::system().toString(now.date(), QLocale::ShortFormat))
        .arg(h12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

}  // namespace

bool NetlistNameExists(const Document& document, const QString& name) {
    if (!document.HasNetlists()) return false;
    const QString wanted = name.toUpper();
    bool found = false;
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        if (netlist && netlist->NetlistName().toUpper() == wanted) found = true;
    }
    return found;
}

Expected<bool> LoadSupportLists(Document& document, SupportFiles& support, MessageReport& report) {
    if (const Expected<void> loaded = LoadSystemSequenceList(document, support, report); !loaded) {
        report.Tell(loaded.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
        return false;
    }
    // A library that cannot be loaded is the import's failure, said as the open says it.
    const auto refused = [&support](const QString& name, int failedLine) {
        return Failure::AtStep(Failure::Kind::PidReadFailure, QString(),
                               name + QStringLiteral(" not read"))
            .Because(LibraryFailureCause(support.problems, name, failedLine,
                                         QStringLiteral("PID file"), QStringLiteral("import")));
    };
    int failedLine = 0;
    if (document.ComponentLibrary().IsEmpty() &&
        !LoadDeviceList(document, support, report, &failedLine)) {
        return refused(QStringLiteral("VORN.DEV"), failedLine);
    }
    if (document.MacroLibrary().IsEmpty() && !LoadMacroList(document, support, report)) {
        return refused(QStringLiteral("VORN.MAC"), 0);
    }
    return true;
}

namespace {

// Far beyond any PID file a document at the format's limits exports; a file beyond it is none.
constexpr std::size_t kMaxPidBytes = std::size_t{256} << 20;

// The PID file's bytes. Only a regular file (a link to one too) is read, and only up to
// kMaxPidBytes: a named pipe would hold the window until something writes into it, a device
// might never end.
Expected<QByteArray> ReadWholeFile(const FileAccess& access, const SystemPath& path) {
    using Read = RegularFileReader::Result;
    const QString file = path.Absolute().Shown();
    const QString advice =
        QStringLiteral(" Choose the PID file itself (.pid) with File > Import PID.");
    auto failure = [](const QString& why, const QString& cause) {
        return Failure::AtStep(Failure::Kind::PidReadFailure, QString(), why).Because(cause);
    };
    if (const int denied = access.Denied(path, FileAccess::Mode::Read)) {
        return failure(QStringLiteral("refused"), OpenCause(access, path, denied));
    }
    RegularFileReader reader(kMaxPidBytes);
    QByteArray bytes;
    switch (reader.Read(path.StdString(), bytes)) {
        case Read::Done:
            break;
        case Read::CannotOpen:
            return failure(QStringLiteral("cannot open"), OpenCause(access, path, reader.Error()));
        case Read::NotAFile:
            return failure(QStringLiteral("not a file"),
                           QStringLiteral("%1 is %2, not a file: it holds no PID file.")
                                   .arg(file, QString::fromStdString(reader.Kind())) +
                               advice);
        case Read::TooLarge:
            return failure(
                QStringLiteral("too large"),
                QStringLiteral("The file %1 is larger than %2 MB, and no PID file is that large: "
                               "it is no PID file.")
                        .arg(file)
                        .arg(kMaxPidBytes >> 20) +
                    advice);
    }
    return bytes;
}

// After an import that read the file: the rows it brought that the Pins and Sequence windows
// would refuse.
void TellWhatTheImportLeftToDo(const Document& document, const PidSectionReader& reader,
                               MessageReport& report) {
    constexpr int kNamed = 10;
    const QStringList beyond = reader.PinsBeyondTheirConnector();
    if (!beyond.isEmpty()) {
        QString cause = beyond.mid(0, kNamed).join(u'\n');
        if (beyond.size() > kNamed) {
            cause +=
                QStringLiteral("\n... and %1 more rows like these.").arg(beyond.size() - kNamed);
        }
        cause += QStringLiteral(
            "\nThe rows were imported: correct the pin in the Pins window, or the connector's pin "
            "count in the Connectors window, before you compile.");
        TellValidationError(report, ValidationCode::TooManyPins, nullptr, cause);
    }
    const std::shared_ptr<CNetList> main = document.MainNetlist();
    if (!main || !main->SequenceTable || !main->SequenceListTable) return;
    const QStringList empty =
        EmptyNetlistParameters(main->SequenceTable->gridarray, *main->SequenceListTable);
    if (!empty.isEmpty()) {
        report.Tell(
            EmptyNetlistParameterText(empty) +
                QStringLiteral(".\nThe rows were imported, but a step that tests a netlist must "
                               "name it: enter the netlist in the Parameter column of the Sequence "
                               "window before you compile."),
            MsgIcon::Exclamation, QStringLiteral("Import PID File"));
    }
}

// The import itself; false after its message, told into `report` (the caller puts the document
// back).
bool ReadPidInto(Document& into, const FileAccess& access, SupportFiles& support,
                 const SystemPath& path, const QDateTime& importedAt, IImportDecisions& decisions,
                 bool privilegeMode, QStringList* keptRestrictions,
                 RowLimitRefusals::Gathering& refusals, DocumentRollback& rollback,
                 MessageReport& report) {
    PidSectionReader* reader = nullptr;
    std::unique_ptr<PidSectionReader> owner;
    // What was kept is told on every way out: a failed import keeps what it read.
    const auto tellKept = qScopeGuard([&] {
        if (keptRestrictions && reader) *keptRestrictions = reader->KeptRestrictions();
    });
    QString step = QStringLiteral("Opening");
    // The import's failure, at the step the reader had reached, in the box.
    const auto failed = [&](const Failure& error) {
        if (error.kind() == Failure::Kind::Stopped) return false;
        if (reader) step = reader->Step();
        const QString message = error.kind() == Failure::Kind::PidReadFailure
                                    ? error.WithStep(CutForBox(step)).Message()
                                    : error.Message();
        report.Tell(message, MsgIcon::Critical, kAbortTitle);
        return false;
    };
    try {
        Expected<QByteArray> bytes = ReadWholeFile(access, path);
        if (!bytes) return failed(bytes.Error());
        owner = std::make_unique<PidSectionReader>(into, std::move(bytes).Value(), rollback,
                                                   decisions, refusals, privilegeMode);
        reader = owner.get();
        // A file cut short: decided before anything changes, and refusing leaves the document
        // untouched.
        const PidLineReader::Cut cut = reader->FindCut();
        if (cut.line != 0 && !decisions.ImportRowsBeforeCut(cut)) return false;

        if (!into.MainNetlist()) EnsureMainNetlist(into);
        // The instruction list tells its own message when it cannot be loaded.
        if (const Expected<void> loaded = LoadSystemSequenceList(into, support, report); !loaded) {
            report.Tell(loaded.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
            return false;
        }
        into.MarkChangedSinceCompile();

        // The sections may ask: what was told before goes first.
        decisions.Tell(report);
        if (!reader->Run()) {
            report.Tell(QStringLiteral("No section header found in file"), MsgIcon::Critical,
                        kAbortTitle);
            return false;
        }

        reader->SetStep(QStringLiteral("Closing"));
        CParamList& params = into.ParamList();
        const QString notes = PidLine::CellText(params.Val(QStringLiteral("Notes")));
        params.SetVal(QStringLiteral("Notes"),
                      Variant(notes + QStringLiteral("\r\n") + ImportNote(importedAt)));
        QString main = QStringLiteral("MAIN");
        if (const Expected<void> selected = SelectNetlist(into, main); !selected) {
            report.Tell(selected.Error());
        }
        const Expected<bool> loaded = LoadSupportLists(into, support, report);
        if (!loaded) return failed(loaded.Error());
        if (!*loaded) return false;
        refusals.Say(report);
        TellWhatTheImportLeftToDo(into, *reader, report);
        return true;
    } catch (const Failure& error) {
        return failed(error);
    } catch (...) {
        // Anything else on the way (memory, a table's own failure) ends in the same box.
        LogCaughtException("reading a PID file");
        if (reader) step = reader->Step();
        report.Tell(QStringLiteral("Failure reading PID file at ") + CutForBox(step),
                    MsgIcon::Critical, kAbortTitle);
        return false;
    }
}

}  // namespace

bool ReadPidFile(Document& into, const FileAccess& access, SupportFiles& support,
                 const SystemPath& path, const QDateTime& importedAt, IImportDecisions& decisions,
                 bool privilegeMode, QStringList* keptRestrictions) {
    const DocumentAnnouncer::Batch batch(into.Announcer());  // the windows follow once, at the end
    // All or nothing: a failed import leaves the document as it was.
    DocumentRollback rollback(into);
    // Rows over a table's limit are told once the file is read, once for each table.
    RowLimitRefusals::Gathering refusals;
    MessageReport report;
    const bool read = ReadPidInto(into, access, support, path, importedAt, decisions, privilegeMode,
                                  keptRestrictions, refusals, rollback, report);
    // A failure is told once the document is back as it was: the windows behind its box show
    // what the box says, nothing of the file.
    if (!read) {
        rollback.Restore(report);
        // Nothing of the file was taken, so no restriction was kept from it either.
        if (keptRestrictions) keptRestrictions->clear();
    }
    decisions.Tell(report);
    return read;
}
