#include "legacy/modDosProgramFiles.h"

#include <sys/stat.h>

#include <QSet>
#include <cerrno>
#include <optional>

#include "document/modTokenizer.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modManualNetlist.h"
#include "legacy/modMemberLines.h"
#include "legacy/modNetlistFiles.h"
#include "legacy/modOldVorn.h"
#include "model/CColorTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "model/RowCells.h"
#include "model/SequenceCommandType.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/Expected.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/ScratchFolder.h"
#include "platform/SystemPath.h"
#include "platform/Variant.h"

namespace {

constexpr int16_t kSequenceRows = CSequenceTable::kMaxCommands + 1;
constexpr int16_t kMessageRows = CMessageTable::kMaxMessages + 1;
constexpr int kLabelRows = 20;
constexpr int16_t kTestParameterRows = 15;
constexpr int16_t kColorRows = CColorTable::kMaxColors + 1;

// A message line: its number token and the rest, without blanks at either end.
void SplitMessageLine(QString line, QString& number, QString& text) {
    number = NextToken(line, false);
    text = line;
}

// A netlist name of the sequence that may name files beside the archive; else why not.
Expected<void> SafeNetlistReference(const QString& name) {
    QString problem = NetlistNameProblem(name);
    if (problem.isEmpty() &&
        (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")))) {
        problem = QStringLiteral("A netlist name may not hold \"/\", \"\\\" or \"..\".");
    }
    if (problem.isEmpty() && name.compare(kManualNetlistName, Qt::CaseInsensitive) == 0) {
        problem = QStringLiteral("The name is reserved for the manual netlists.");
    }
    if (!problem.isEmpty()) return Failure::Refused(problem);
    return Success();
}

void TellImportFailed(OldArchiveImport& import, const QString& text) {
    import.Told.Tell(text, MsgIcon::Critical, QStringLiteral("Import Failed"));
}

// "Netlist "NAME" named in the sequence cannot be imported." and why, on a line of its own.
void TellNetlistNotImported(OldArchiveImport& import, const QString& name, const QString& cause) {
    TellImportFailed(
        import, QStringLiteral("Netlist \"") + name +
                    QStringLiteral("\" named in the sequence cannot be imported.\r\n") + cause);
}

// The instruction type (Type2) of the first instruction whose command, trailing blanks
// removed, equals `command` exactly; nullopt when there is none.
std::optional<double> ExactCommandType(const CSystemSequenceTable& list, const QString& command) {
    for (int r = 1; r <= list.gridarray.RowCount(); ++r) {
        if (RTrim(NullToString(list.gridarray.At(r, CSystemSequenceTable::colCommand))) !=
            command) {
            continue;
        }
        bool ok = false;
        const double type = list.gridarray.At(r, CSystemSequenceTable::colType2).ToDouble(&ok);
        return ok ? std::optional<double>(type) : std::optional<double>(-1);
    }
    return std::nullopt;
}

// What stands at `path` in place of a file, in plain words ("a folder", "a named pipe"...);
// empty when it is a file or nothing is there. Only looked at, never opened: a pipe would
// block and a device might never end.
QString WhatStandsThere(const SystemPath& name) {
    if (name.IsEmpty()) return QString();
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) {
        if (errno == ELOOP) return QStringLiteral("a loop of links");
        return lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)
                   ? QStringLiteral("a link to a file that is not there")
                   : QString();
    }
    if (S_ISREG(info.st_mode)) return QString();
    if (S_ISDIR(info.st_mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(info.st_mode)) return QStringLiteral("a named pipe");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return QStringLiteral("a device");
    if (S_ISSOCK(info.st_mode)) return QStringLiteral("a socket");
    return QStringLiteral("no file");
}

// The box for a netlist of the sequence that nothing imports: nothing of its name is there, or
// something that is no file stands where its file belongs (`found`: its .VOR, .NTO and .MAN
// beside the archive, as far as they are there).
void ReportMissingNetlist(OldArchiveImport& import, const QString& name,
                          std::initializer_list<SystemPath> found) {
    const QString note = ArchiveBackupNote(import);
    const QString then = note.isEmpty() ? QString() : QStringLiteral("\r\n") + note;
    for (const SystemPath& path : found) {
        const QString kind = WhatStandsThere(path);
        if (kind.isEmpty()) continue;
        TellNetlistNotImported(
            import, name,
            QStringLiteral("%1 is %2, not a file, so the netlist was not read from it. Move or "
                           "rename it, put the netlist's file (%3.VOR, %3.NTO or %3.MAN) there "
                           "in its place, and import again.")
                    .arg(path.Shown(), kind, name) +
                then);
        return;
    }
    // Named where the user can look (the archive's own folder, not the scratch copy), as the
    // files looked for there.
    TellImportFailed(
        import, QStringLiteral("File %1/%2.NTO, %2.MAN or %2.VOR Not found\r\n")
                        .arg(import.SourceFolder.Shown(), name) +
                    QStringLiteral("The netlist %1 named in the sequence is neither in the "
                                   "archive %2 (as %1.NTO or %1.MAN) nor beside it in %3 "
                                   "(as %1.NTO, %1.MAN or %1.VOR). Put its file there and "
                                   "import again.")
                        .arg(name, ShownFileName(import.ArchivePath), import.SourceFolder.Shown()) +
                    then);
}

// Makes the named netlist current, adding it when the document has none of that name.
bool SelectOrAddNetlist(Document& document, const QString& name, MessageReport& report) {
    QString selected = name;
    if (GetNetlist(document, name)) {
        const Expected<void> found = SelectNetlist(document, selected);
        if (!found) report.Tell(found.Error());
        return found.Ok();
    }
    return AddNetlist(document, selected);
}

// Imports the netlist `name` from the sibling archive `archive` (unpacked into a folder of its
// own, so its members never replace the imported archive's). Its members go once they are read:
// a sequence may name many sibling archives.
void ImportSiblingArchive(OldArchiveImport& import, const QString& name,
                          const SystemPath& archive) {
    const SystemPath folder = import.SubFolder(name);
    // A sibling that does not unpack leaves nothing in its folder; the import stops only when it
    // passed its limit as a whole (its Refusal).
    if (!folder.IsEmpty()) static_cast<void>(UnpackArchive(import, archive, folder));
    if (!import.Refusal.isEmpty()) {
        ScratchFolder::RemoveTree(folder);
        return;
    }
    if (!SelectOrAddNetlist(import.Into(), name, import.Told)) return;
    ImportNetlistFiles(import, folder.IsEmpty() ? import.MemberFolder() : folder,
                       archive.BaseName());
    if (!folder.IsEmpty()) ScratchFolder::RemoveTree(folder);
}

}  // namespace

void ImportSequenceFile(OldArchiveImport& import) {
    QStringList lines;
    if (!ReadMemberLines(import.Member(QStringLiteral(".sqf")), lines)) return;
    CSequenceTable& table = *import.Into().MainNetlist()->SequenceTable;
    const CSystemSequenceTable& list = *import.Into().MainNetlist()->SequenceListTable;
    table.ReDimGrid(kSequenceRows, table.gridColumns);
    const QString title = import.Title.toUpper();
    FieldArray fields;
    int16_t row = 1;
    int32_t step = 0;
    for (QString line : lines) {
        if (++step > INT16_MAX) break;
        SplitFields(line, fields, false);
        const int16_t type = list.GetCommandType(fields[0]);
        if (type == SequenceCommandType::kUnknown) continue;
        QString parameter = fields[1];
        if (type == SequenceCommandType::kNetlist ||
            type == SequenceCommandType::kNetlistUnchecked) {
            if (RTrim(fields[1]).toUpper() == title) parameter = QStringLiteral("MAIN");
        } else if (type == SequenceCommandType::kNoParameter ||
                   type == SequenceCommandType::kMacro) {
            parameter.clear();
        }
        // The step keeps its line's number, as its number and its sequence number.
        using T = CSequenceTable;
        RowCells cells;
        cells[T::colStep] = Variant(int16_t(step));
        cells[T::colCommand] = Variant(fields[0]);
        cells[T::colParameter] = Variant(parameter);
        cells[T::colSequence] = Variant(step);
        if (table.AddRow(row, cells, import.Refusals)) ++row;
        ShowRecordStatus(import.Into(), QStringLiteral("Sequence"), row);
    }
    table.ReDimGrid(int16_t(row - 1), table.gridColumns);
}

void ImportMessageFile(OldArchiveImport& import) {
    QStringList lines;
    if (!ReadMemberLines(import.Member(QStringLiteral(".mes")), lines)) return;
    CMessageTable& table = *import.Into().MainNetlist()->MessageTable;
    table.ReDimGrid(kMessageRows, table.gridColumns);
    int16_t row = 1;
    int32_t sequence = 10;
    for (const QString& line : lines) {
        QString number;
        QString text;
        SplitMessageLine(line, number, text);
        qint16 id = 0;
        bool added = false;
        if (WholeNumber(number, id)) {
            RowCells cells;
            cells[CMessageTable::colNumber] = Variant(int16_t(id));
            cells[CMessageTable::colMessage] = Variant(text);
            cells[CMessageTable::colSequence] = Variant(sequence);
            added = table.AddRow(row, cells, import.Refusals);
        } else {
            // A number that cannot be read leaves its row empty.
            added = row < kMessageRows;
        }
        if (added) ++row;
        sequence += 10;
        ShowRecordStatus(import.Into(), QStringLiteral("Message"), row);
    }
    table.ReDimGrid(int16_t(row - 1), table.gridColumns);
}

void ImportLabelMessageFile(OldArchiveImport& import, int list) {
    QStringList lines;
    const QString extension = list == 1 ? QStringLiteral(".mm1") : QStringLiteral(".mm2");
    if (!ReadMemberLines(import.Member(extension), lines)) return;
    CMessageTable& table = *import.Into().MainNetlist()->MessageTable;
    RecordArray& labels = list == 1 ? table.plabelarray : table.plabel2array;
    labels.ReDim(kLabelRows, CMessageTable::kColumns);
    int32_t sequence = 10;
    int16_t row = 0;
    for (const QString& line : lines) {
        if (row == kLabelRows) break;  // the list has no room for more
        ++row;
        QString number;
        QString text;
        SplitMessageLine(line, number, text);
        qint16 id = 0;
        if (WholeNumber(number, id)) {
            if (list == 1) {
                table.AddPLabelRecord_V1(row, id, text, sequence, 0);
            } else {
                table.AddPLabel2Record_V1(row, id, text, sequence, 0);
            }
        }
        sequence += 10;
        ShowRecordStatus(import.Into(), QStringLiteral("PLabel Message"), row);
    }
}

void ImportTestParameterFile(OldArchiveImport& import) {
    CTestParameterTable& table = *import.Into().MainNetlist()->TestParameterTable;
    QStringList lines;
    const bool found = ReadMemberLines(import.Member(QStringLiteral(".par")), lines);
    if (!found) {
        import.Told.Tell(QStringLiteral("Test Parameter Table Not Found"), MsgIcon::Critical,
                         QStringLiteral("Warning"));
    }
    table.ReDimGrid(kTestParameterRows, table.gridColumns);
    int16_t row = 0;
    if (found) {
        // A record cut short at the end of the file keeps the values read before.
        qsizetype next = 0;
        const auto read = [&](QString& into) {
            if (next >= lines.size()) return false;
            into = LTrim(lines[next++]);
            return true;
        };
        QString drive, threshold2, threshold1, sink, separator;
        CParamList& params = import.Into().ParamList();
        if (read(drive)) params.SetVal(QStringLiteral("TestVoltage"), Variant(drive));
        read(threshold2);
        if (read(threshold1)) params.SetVal(QStringLiteral("Threshold"), Variant(threshold1));
        if (read(sink)) params.SetVal(QStringLiteral("TestCurrent"), Variant(sink));
        read(separator);
        while (next < lines.size() && row < kTestParameterRows) {
            ++row;
            read(drive);
            read(threshold2);
            read(threshold1);
            read(sink);
            read(separator);
            VariantError e1 = VariantError::None, e2 = e1, e3 = e1, e4 = e1;
            const double d = Variant::ParseNumber(drive, &e1);
            const double s = Variant::ParseNumber(sink, &e2);
            const double t1 = Variant::ParseNumber(threshold1, &e3);
            const double t2 = Variant::ParseNumber(threshold2, &e4);
            if (e1 == VariantError::None && e2 == e1 && e3 == e1 && e4 == e1) {
                using T = CTestParameterTable;
                RowCells cells;
                cells[T::colIndex] = Variant(row);
                cells[T::colTestVoltage] = Variant(d);
                cells[T::colTestCurrent] = Variant(s);
                cells[T::colThreshold1] = Variant(t1);
                cells[T::colThreshold2] = Variant(t2);
                cells[T::colSequence] = Variant(int32_t(row - 1));
                table.AddRow(row, cells);
            }
        }
    }
    for (int16_t i = row + 1; i <= kTestParameterRows; ++i) {
        table.AddRecord_v1(i, i, 0, 0, 0, 0, i - 1, 0);
    }
}

void ImportColorFile(OldArchiveImport& import) {
    QStringList lines;
    if (!ReadMemberLines(import.Member(QStringLiteral(".col")), lines)) return;
    CColorTable& table = *import.Into().MainNetlist()->ColorTable;
    table.ReDimGrid(kColorRows, table.gridColumns);
    int16_t row = 1;
    for (const QString& line : lines) {
        const qsizetype blank = line.indexOf(u' ');
        qint16 number = 0;
        if (blank < 0 || !WholeNumber(line.mid(blank + 1), number)) break;
        RowCells cells;
        cells[CColorTable::colNumber] = Variant(int16_t(number));
        cells[CColorTable::colColor] = Variant(line.left(blank));
        if (table.AddRow(row, cells, import.Refusals)) ++row;
    }
    table.ReDimGrid(int16_t(row - 1), table.gridColumns);
}

void ImportSubNetlists(OldArchiveImport& import) {
    const CSequenceTable& sequence = *import.Into().MainNetlist()->SequenceTable;
    const CSystemSequenceTable& list = *import.Into().MainNetlist()->SequenceListTable;
    // Netlists are found by their name upper-cased, and sibling archives by their file name in
    // any letter case: a name is handled once whatever its case, and each sibling archive is
    // unpacked once.
    QSet<QString> handled = {QStringLiteral("MAIN"), import.Title.toUpper()};
    QSet<QByteArray> siblingsRead;
    for (int r = 1; r <= sequence.gridarray.RowCount(); ++r) {
        const QString command = NullToString(sequence.gridarray.At(r, CSequenceTable::colCommand));
        const QString name = NullToString(sequence.gridarray.At(r, CSequenceTable::colParameter));
        const std::optional<double> type = ExactCommandType(list, command);
        if (!type || (*type != SequenceCommandType::kNetlist &&
                      *type != SequenceCommandType::kNetlistUnchecked))
            continue;
        if (handled.contains(name.toUpper())) continue;
        handled.insert(name.toUpper());

        if (const Expected<void> safe = SafeNetlistReference(name); !safe) {
            TellNetlistNotImported(import, name, safe.Error().Headline());
            continue;
        }
        const SystemPath sibling = import.FindIn(import.SourceFolder, name + ".VOR");
        if (IsFileAt(sibling)) {
            if (siblingsRead.contains(sibling.Native())) continue;
            siblingsRead.insert(sibling.Native());
            ImportSiblingArchive(import, name, sibling);
            if (!import.Refusal.isEmpty()) return;
            continue;
        }
        SystemPath manual;
        for (const SystemPath& folder : {import.MemberFolder(), import.SourceFolder}) {
            for (const char* extension : {".NTO", ".MAN"}) {
                const SystemPath path = import.FindIn(folder, name + extension);
                if (manual.IsEmpty() && IsFileAt(path)) manual = path;
            }
        }
        if (!manual.IsEmpty()) {
            ImportManualNetlist(import, manual, name);
        } else {
            ReportMissingNetlist(import, name,
                                 {sibling, import.FindIn(import.SourceFolder, name + ".NTO"),
                                  import.FindIn(import.SourceFolder, name + ".MAN")});
        }
    }
}
