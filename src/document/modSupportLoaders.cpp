/*
 * Loads the program folder's three support files into a document. Each loader reads its file
 * through ReadProgramFile, which keeps the bytes and the read result per name in the optional
 * SupportFileCache and records the file's problem text in support.problems.byName. The loader then
 * parses the bytes once through ParseOnce and copies the records into the document. Messages go
 * into the MessageReport, and a set of names in SupportFileProblems guards each kind, so a session
 * shows it once per file. LibraryFailureCause reads the stored problem text afterwards, so the
 * loader must have run before it.
 */
#include "document/modSupportLoaders.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include "document/SupportFileCache.h"
#include "document/SupportFileProblems.h"
#include "document/SupportFiles.h"
#include "document/modSupportFiles.h"
#include "model/CComponent.h"
#include "model/CMacro.h"
#include "model/CNetList.h"
#include "model/CSystemSequenceTable.h"
#include "model/Document.h"
#include "platform/MessageReport.h"
#include "platform/Paths.h"
#include "platform/SystemPath.h"

namespace {

// The file's parse, from the cache when one is given and holds it.
template <class Parse, class Parser>
Parse ParseOnce(const SupportFiles& support, std::optional<Parse> SupportFileCache::*kept,
                const QByteArray& bytes, Parser parser) {
    // Without a cache the bytes are parsed on every call. With one, the slot that `kept` picks
    // (sequences, devices or macros) is filled on first use, and later calls return it without
    // looking at `bytes`.
    SupportFileCache* cache = support.cache;
    if (!cache) return parser(bytes);
    std::optional<Parse>& parse = cache->*kept;
    if (!parse) parse = parser(bytes);
    return *parse;
}

// The program folder as the messages show it.
// What a support file holds, in the user's words.
QString ContentsOf(const QString& name) {
    // Any name other than these two is worded as the macro library.
    if (name == QLatin1String("VORN.SQI")) return QStringLiteral("sequence instructions");
    if (name == QLatin1String("VORN.DEV")) return QStringLiteral("component library");
    return QStringLiteral("macro library");
}

// Reads a support file of the program folder; a missing file reads as no bytes, which give an
// empty list. A missing or unreadable file's problem is remembered for the compile (a file
// read well clears it).
Expected<SupportFileRead> ReadProgramFile(SupportFiles& support, const QString& name,
                                          QByteArray& bytes) {
    const QString folder = Paths::ProgramDir().Shown();
    SupportFileCache* cache = support.cache;
    SupportFileCache::File file;
    // A cached entry keeps both the bytes and the read result, so within one cache the file is
    // read from disk once, a failed read included.
    if (cache && cache->files.contains(name)) {
        file = cache->files.value(name);
    } else {
        file.read = ReadSupportFile(Paths::ProgramFile(name), file.bytes);
        if (cache) cache->files.insert(name, file);
    }
    bytes = file.bytes;
    const Expected<SupportFileRead>& read = file.read;
    QHash<QString, QString>& problems = support.problems.byName;
    // The problem text is rewritten on every call, so it follows the latest read: unreadable,
    // read, or missing (a successful read other than Read).
    if (!read) {
        problems.insert(name, QStringLiteral("%1 in the program folder %2 could not be read: %3.")
                                  .arg(name, folder, read.Error().Message()));
    } else if (*read == SupportFileRead::Read) {
        problems.remove(name);
    } else {
        problems.insert(
            name, QStringLiteral("%1 was not found in the program folder %2.").arg(name, folder));
    }
    return read;
}

// Tells the user a support file's problem, once a session; true the first time.
bool TellOnce(SupportFiles& support, const QString& name,
              QSet<QString> SupportFileProblems::*told = &SupportFileProblems::told) {
    // `told` picks which set of names is consulted, so different kinds of message for one file are
    // counted apart.
    QSet<QString>& names = support.problems.*told;
    if (names.contains(name)) return false;
    names.insert(name);
    return true;
}

// The message of a library whose entries go on past what the program can use from `line` on
// (nothing when 0), once a session.
void TellLeftOut(SupportFiles& support, MessageReport& report, const QString& name, int line) {
    // Uses its own set, so a file already told as missing can still be told as too large, and the
    // other way round.
    if (line == 0 || !TellOnce(support, name, &SupportFileProblems::toldLeftOut)) return;
    report.Tell(
        QStringLiteral("%1 in the program folder %2 holds more than %3 entries, more than the "
                       "program can use: the %4 ends before line %5, and the lines from there "
                       "on were left out.\nKeep at most %3 entries in %1: put back the %1 "
                       "that came with the program, or take out the entries that are not "
                       "needed.")
            .arg(name, Paths::ProgramDir().Shown())
            .arg(kMaxLibraryEntries)
            .arg(ContentsOf(name))
            .arg(line),
        MsgIcon::Exclamation, QStringLiteral("Support File Too Large"));
}

// The message of a missing or unreadable library or instruction file.
void TellSupportFile(SupportFiles& support, MessageReport& report, const QString& name) {
    // The first line is the problem ReadProgramFile stored for the name, so this call must follow
    // that read.
    if (!TellOnce(support, name)) return;
    report.Tell(support.problems.byName.value(name) + u'\n' +
                    QStringLiteral("Until it can be read there, the %1 stay empty: reinstall the "
                                   "program, or copy %2 into that folder.")
                        .arg(ContentsOf(name), name),
                MsgIcon::Exclamation, QStringLiteral("Support File Not Available"));
}

Failure SequenceListFailed(const QString& cause = QString()) {
    return Failure::Said(QStringLiteral("Error reading sequence list file")).Because(cause);
}

}  // namespace

QString LibraryFailureCause(const SupportFileProblems& problems, const QString& name,
                            int failedLine, const QString& given, const QString& verb) {
    const QString contents = ContentsOf(name);
    // A positive line means the file was read but that line did not parse; 0 falls back to the
    // stored read problem.
    if (failedLine > 0) {
        return QStringLiteral(
                   "The %1 is sound, but line %2 of the %3 %4 in the program folder %5 cannot be "
                   "read. Put back the %4 that came with the program, then %6 the %1 again.")
            .arg(given)
            .arg(failedLine)
            .arg(contents, name, Paths::ProgramDir().Shown(), verb);
    }
    const QString problem = problems.byName.value(name);
    QString again = verb;
    // Capitalised because it starts a sentence after the problem text: verb "open" gives "...
    // could not be read. Open it again once the component library can be read."
    if (!again.isEmpty()) again[0] = again[0].toUpper();
    return QStringLiteral("The %1 is sound, but %2 %3 it again once the %4 can be read.")
        .arg(given,
             problem.isEmpty() ? QStringLiteral("the %1 %2 could not be read.").arg(contents, name)
                               : problem,
             again, contents);
}

Expected<void> LoadSystemSequenceList(Document& document, SupportFiles& support,
                                      MessageReport& report) {
    const std::shared_ptr<CNetList> main = document.MainNetlist();
    // No MAIN netlist or no sequence table gives the plain failure, with no cause line.
    if (!main || !main->SequenceListTable) return SequenceListFailed();
    CSystemSequenceTable& list = *main->SequenceListTable;

    const QString name = QStringLiteral("VORN.SQI");
    QByteArray bytes;
    const Expected<SupportFileRead> read = ReadProgramFile(support, name, bytes);
    if (!read) {
        // Marking the name as told keeps a later TellSupportFile for this name from showing a
        // second box.
        TellOnce(support, name);  // the failure's own box says it
        return SequenceListFailed(support.problems.byName.value(name));
    }
    // A missing file is told, and the load goes on with no bytes.
    if (*read == SupportFileRead::Missing) TellSupportFile(support, report, name);
    const SequenceListParse parse =
        ParseOnce(support, &SupportFileCache::sequences, bytes, ParseSequenceList);

    // The grid is sized to 0 first to drop the old rows, then to the most the list may hold, so
    // AddRecord_v1 has room for the rows it numbers from 1.
    list.ReDimGrid(0, CSystemSequenceTable::kColumns);
    list.ReDimGrid(kMaxSequenceInstructions, CSystemSequenceTable::kColumns);
    int16_t n = 0;
    for (const SequenceInstructionRecord& r : parse.records) {
        ++n;
        list.AddRecord_v1(n, r.command, r.type1, r.type2, r.lowValue, r.highValue, r.description,
                          r.version);
    }
    // A 251st record fails the load; the rows written so far stay.
    if (parse.tooMany) {
        // This returns before the final resize, so the grid keeps its full
        // kMaxSequenceInstructions rows.
        return SequenceListFailed(
            QStringLiteral("VORN.SQI in the program folder %1 holds more than %2 instructions.")
                .arg(Paths::ProgramDir().Shown())
                .arg(kMaxSequenceInstructions));
    }
    // Shrinks the grid to the rows written: 12 records leave 12 rows.
    list.ReDimGrid(n, CSystemSequenceTable::kColumns);
    return Success();
}

bool LoadDeviceList(Document& document, SupportFiles& support, MessageReport& report,
                    int* failedLine) {
    // Reset first, so a caller never sees a line from an earlier call, an unreadable file
    // included.
    if (failedLine) *failedLine = 0;
    Collection<CComponent>& library = document.ComponentLibrary();
    const QString name = QStringLiteral("VORN.DEV");
    QByteArray bytes;
    const Expected<SupportFileRead> read = ReadProgramFile(support, name, bytes);
    // Both an unreadable and a missing file are told; only the unreadable one stops the load, and
    // a missing one goes on with no bytes.
    if (!read || *read != SupportFileRead::Read) TellSupportFile(support, report, name);
    if (!read) return false;
    const DeviceListParse parse =
        ParseOnce(support, &SupportFileCache::devices, bytes, ParseDeviceList);
    // Entries are appended to what the library already holds; when a line failed, those parsed
    // before it are still added.
    for (const ComponentRecord& r : parse.entries) {
        CComponent entry;
        entry.ComponentName = r.ComponentName;
        entry.Side1 = r.Side1;
        entry.Side2 = r.Side2;
        entry.Description = r.Description;
        library.Add(std::move(entry));
    }
    TellLeftOut(support, report, name, parse.leftOutLine);
    if (failedLine) *failedLine = parse.failedLine;
    // True unless a line failed; a library cut short for holding too many entries still counts as
    // loaded.
    return parse.failedLine == 0;
}

bool LoadMacroList(Document& document, SupportFiles& support, MessageReport& report) {
    Collection<CMacro>& library = document.MacroLibrary();
    const QString name = QStringLiteral("VORN.MAC");
    QByteArray bytes;
    const Expected<SupportFileRead> read = ReadProgramFile(support, name, bytes);
    if (!read || *read != SupportFileRead::Read) TellSupportFile(support, report, name);
    if (!read) return false;
    const MacroListParse parse =
        ParseOnce(support, &SupportFileCache::macros, bytes, ParseMacroList);
    for (const MacroRecord& r : parse.entries) {
        CMacro entry;
        entry.MacroName = r.MacroName;
        entry.Sequence = r.Sequence;
        entry.Command = r.Command;
        entry.Parameter = r.Parameter;
        library.Add(std::move(entry));
    }
    TellLeftOut(support, report, name, parse.leftOutLine);
    if (!parse.problems.isEmpty()) {
        // Every document load reads the library again: tell about a bad file only once.
        QSet<QByteArray>& reported = support.reportedMacroFiles;
        // The whole file's bytes are the key: the same contents read again stay silent, and edited
        // contents are reported anew.
        const QByteArray key = bytes;
        if (!reported.contains(key)) {
            reported.insert(key);
            report.Tell(MacroProblemsMessage(QStringLiteral("VORN.MAC"), parse.problems),
                        MsgIcon::Exclamation, QStringLiteral("Error reading macro file"));
        }
    }
    // Macro problems never fail the load; only an unreadable file does.
    return true;
}
