#include "legacy/modOldVorn.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <optional>

#include "document/IImportDecisions.h"
#include "document/IOldArchiveImport.h"
#include "document/modDocumentWriter.h"
#include "document/modSupportLoaders.h"
#include "document/modTokenizer.h"
#include "document/modUserFiles.h"
#include "legacy/ArchiveUnpacker.h"
#include "legacy/IMemberReaders.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modMemberLines.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTable.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/RowLimitRefusals.h"
#include "model/StatusText.h"
#include "model/UserFolders.h"
#include "model/modNetlists.h"
#include "model/modValidation.h"
#include "platform/CaughtException.h"
#include "platform/Clock.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/ScratchFolder.h"
#include "platform/SystemPath.h"
#include "platform/Variant.h"
#include "stdfile/RegularFileReader.h"

namespace {

constexpr int kProgressMaximum = 13;

const QString kAbortImport = QStringLiteral("Abort Import Operation");

// Outside input never decides where the new document goes: a name that could leave the
// archive's folder is refused, and so is one of dots and blanks only, which would make a hidden
// file ("..qvf") or one no listing shows by a name.
bool IsPlainDocumentName(const QString& name) {
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') ||
        name.contains(QStringLiteral(".."))) {
        return false;
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    }
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c != u'.' && !c.isSpace(); });
}

// A number line of the .con: nullopt when the line is no number.
std::optional<double> NumberLine(const QStringList& lines, int n) {
    if (lines.size() < n) return std::nullopt;
    VariantError error = VariantError::None;
    const double value = Variant::ParseNumber(lines[n - 1], &error);
    if (error != VariantError::None) return std::nullopt;
    return value;
}

// The switch type of a number line, rounded half to even; nullopt when out of range.
std::optional<int16_t> WholeValue(double value) {
    VariantError error = VariantError::None;
    const int16_t whole = Variant::RoundToInteger(value, &error);
    if (error != VariantError::None) return std::nullopt;
    return whole;
}

// Reads the .con header into the import state; the document name (line 4 as it stands), "" when
// the file has fewer than four lines. False when the file cannot be read.
bool ReadCon(const SystemPath& path, OldArchiveImport& import, QString& name) {
    QStringList lines;
    if (!ReadMemberLines(path, lines)) return false;
    if (const auto v = NumberLine(lines, 1)) {
        if (const auto whole = WholeValue(*v)) {
            import.SwitchType = *whole > 1 ? int16_t(*whole - 1) : *whole;
        }
    }
    name = lines.size() >= 4 ? lines[3] : QString();
    if (const auto v = NumberLine(lines, 5)) import.DwellTime = float(*v);
    if (const auto v = NumberLine(lines, 6)) {
        if (*v > 0 && *v < 4) {
            if (const auto whole = WholeValue(*v)) import.SwitchType = *whole;
        }
    }
    return true;
}

// Copies `from` to `to`, the copy complete on disk before it takes the place of `to`; else the
// system's reason.
Expected<void> CopyFileSafely(const FileAccess& access, const SystemPath& from,
                              const SystemPath& to) {
    QByteArray bytes;
    RegularFileReader reader{std::size_t(kMaxArchiveFileBytes)};
    switch (reader.Read(from.StdString(), bytes)) {
        case RegularFileReader::Result::Done:
            break;
        case RegularFileReader::Result::TooLarge:
            return Failure::Said(QStringLiteral("it is larger than any archive"));
        case RegularFileReader::Result::NotAFile:
            return Failure::Said(
                QStringLiteral("it is %1, not a file").arg(QString::fromStdString(reader.Kind())));
        case RegularFileReader::Result::CannotOpen:
            return Failure::Said(FileAccess::Reason(reader.Error(), FileAccess::Mode::Read));
    }
    const UserFileRefusal refusal = WriteUserFile(access, to, bytes);
    if (!refusal.kind.isEmpty())
        return Failure::Said(refusal.kind + QStringLiteral(" stands there"));
    if (refusal.error) {
        return Failure::Said(FileAccess::Reason(refusal.error, FileAccess::Mode::Write));
    }
    return Success();
}

// Makes an empty file of a free name for the backup of `fileName` in `folder`, to be replaced
// by the copy: the name itself, else "TITLE (2).EXT", "TITLE (3).EXT" and so on, so that an
// earlier backup (another job's archive of the same name) is never replaced. Its path, or the
// system's reason.
Expected<SystemPath> ReserveBackupName(const SystemPath& folder, const QString& fileName) {
    constexpr int kMaxCopies = 9999;
    const QString title = StripExtension(fileName);
    const QString extension = fileName.mid(title.size());
    for (int n = 1; n <= kMaxCopies; ++n) {
        const SystemPath path =
            folder.Join(n == 1 ? fileName : title + QStringLiteral(" (%1)").arg(n) + extension);
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) {
            return Failure::Said(FileAccess::Reason(errno, FileAccess::Mode::Write));
        }
    }
    const SystemPath last(title + QStringLiteral(" (%1)").arg(kMaxCopies) + extension);
    return Failure::Said(QStringLiteral("it already holds backups named %1 to %2")
                             .arg(SystemPath(fileName).Shown(), last.Shown()));
}

// Whether the archive already lies in the backup folder `folder` under its own name.
bool LiesInBackupFolder(const SystemPath& archive, const SystemPath& folder) {
    const SystemPath ownName = folder.Join(archive.FileName());
    if (archive.Text().trimmed().toLower() == ownName.Text().trimmed().toLower()) return true;
    const SystemPath canonical = archive.Canonical();
    return !canonical.IsEmpty() && canonical == ownName.Canonical();
}

// Moves the archive into the backup folder `folder`, under a free name there. The archive is
// deleted only once its copy is complete. The file it became (empty when it already lay there),
// or why it stays in place.
Expected<SystemPath> BackupArchive(const FileAccess& access, const SystemPath& archive,
                                   const SystemPath& folder) {
    if (!MakeFolderPath(folder)) {
        return Failure::Said(QStringLiteral("The backup folder ") + folder.Shown() +
                             QStringLiteral(" cannot be made."));
    }
    if (LiesInBackupFolder(archive, folder)) return SystemPath();
    const Expected<SystemPath> target = ReserveBackupName(folder, archive.FileName());
    if (!target) {
        return Failure::Said(QStringLiteral("No backup of it could be made in ") + folder.Shown() +
                             QStringLiteral(": ") + target.Error().Headline() + u'.');
    }
    if (const Expected<void> copied = CopyFileSafely(access, archive, *target); !copied) {
        RemoveFileAt(*target);
        return Failure::Said(QStringLiteral("It could not be copied to ") + target->Shown() +
                             QStringLiteral(": ") + copied.Error().Headline() + u'.');
    }
    if (!RemoveFileAt(archive)) {
        const int error = errno;
        return Failure::Said(QStringLiteral("A copy is in ") + target->Shown() +
                             QStringLiteral(", but the archive could not be deleted: ") +
                             FileAccess::Reason(error, FileAccess::Mode::Write) + u'.');
    }
    return target;
}

// The first line of each box of `told` that says what the import left out: a member or netlist
// it could not read, a member it cannot import.
QStringList WhatWasLeftOut(const MessageReport& told) {
    QStringList leftOut;
    for (const MessageBoxRequest& box : told.Messages()) {
        const bool failed = box.title == QLatin1String("Import Failed");
        const bool unsupported =
            box.title == QLatin1String("Warning") && box.icon == MsgIcon::Critical;
        if (failed || unsupported) leftOut << box.text.section(u'\r', 0, 0).section(u'\n', 0, 0);
    }
    return leftOut;
}

// The last word of an import that left something out: it completed without it.
QString LeftOutLines(const QStringList& leftOut) {
    if (leftOut.isEmpty()) return QString();
    constexpr int kShown = 10;
    QString text = leftOut.size() == 1 ? QStringLiteral(
                                             "\r\nThe import completed without what 1 earlier "
                                             "message said it left out:")
                                       : QStringLiteral(
                                             "\r\nThe import completed without what %1 earlier "
                                             "messages said it left out:")
                                             .arg(leftOut.size());
    for (const QString& line : leftOut.mid(0, kShown)) text += QStringLiteral("\r\n    ") + line;
    if (leftOut.size() > kShown) {
        text += QStringLiteral("\r\n    ... and %1 more.").arg(leftOut.size() - kShown);
    }
    return text +
           QStringLiteral("\r\nCheck the new document for what they name before you compile.");
}

// Moves the saved document's archive into the import's backup folder and tells where it went,
// or why it stayed, and what the import left out.
void BackUpAndReport(const OldArchiveImport& import, const QStringList& leftOut,
                     MessageReport& told) {
    const SystemPath& archive = import.ArchivePath;
    const Expected<SystemPath> backup =
        BackupArchive(import.Access(), archive, import.BackupFolder);
    const QString fileName = ShownFileName(archive);
    if (!backup) {
        told.Tell(fileName + QStringLiteral(" was not moved to backup folder\r\n") +
                      backup.Error().Headline() +
                      QStringLiteral(" The archive stays where it is; move it yourself when the "
                                     "new document is right.") +
                      LeftOutLines(leftOut),
                  MsgIcon::Exclamation, QStringLiteral("Warning"));
        return;
    }
    QString where;
    if (backup->IsEmpty()) {
        where = QStringLiteral("It was there already: ") + archive.Shown() + u'.';
    } else if (backup->FileName() != archive.FileName()) {
        where = QStringLiteral("It is now ") + backup->Shown() +
                QStringLiteral(": an earlier backup named ") + fileName +
                QStringLiteral(" is kept.");
    } else {
        where = QStringLiteral("It is now ") + backup->Shown() + u'.';
    }
    told.Tell(fileName + QStringLiteral(" was moved to backup folder\r\n") + where +
                  LeftOutLines(leftOut),
              MsgIcon::Information, QStringLiteral("Import Completed"));
}

// The new document could not be saved: the archive stays, as the only copy of the work on
// disk, and the document counts as changed, so that closing it asks first.
void ReportDocumentNotSaved(OldArchiveImport& import) {
    import.Into().SetModified(true);
    import.Told.Tell(
        ShownFileName(import.ArchivePath) + QStringLiteral(" was not moved to backup folder\r\n") +
            QStringLiteral("The new document could not be saved, so the archive stays where "
                           "it is, in ") +
            import.SourceFolder.Shown() +
            QStringLiteral(". Save the document with File > Save As in a folder you may write "
                           "to, then move the archive yourself."),
        MsgIcon::Exclamation, QStringLiteral("Warning"));
}

// Deletes the files of a folder; the folder stays.
void DeleteFilesIn(const SystemPath& folder) {
    if (folder.IsEmpty()) return;
    for (const QString& name : FolderEntries(folder, EntryKinds::Files)) {
        RemoveFileAt(folder.Join(name));
    }
}

// Runs one member-reading step; a failure inside it skips the rest of that step only, and what
// it was goes to the log.
template <class Step>
void RunStep(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        LogCaughtException("reading a member of an old archive");
    }
}

// "Imported from .VOR file on <short date> at <h:mm AM/PM>."
QString ImportNotes(const QDateTime& now) {
    return QStringLiteral("Imported from .VOR file on ") +
           QLocale::system().toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" at ") +
           QLocale::c().toString(now.time(), QStringLiteral("h:mm AP")) + u'.';
}

void WriteImportParameters(const OldArchiveImport& import) {
    CParamList& params = import.Into().ParamList();
    params.SetVal(QStringLiteral("SwitchType"), Variant(import.SwitchType));
    params.SetVal(QStringLiteral("Switches"), Variant(import.Switches));
    params.SetVal(QStringLiteral("LampPin"), Variant(import.LampPin));
    params.SetVal(QStringLiteral("DwellTime"), Variant(import.DwellTime));
    params.SetVal(QStringLiteral("GridLocation"), Variant(import.GridLocation));
    params.SetVal(QStringLiteral("ManualNet"), Variant(import.ManualNet));
    params.SetVal(QStringLiteral("Group"), Variant(import.Group));
    params.SetVal(QStringLiteral("Notes"), Variant(ImportNotes(import.ImportClock().Time())));
}

// The shown name of a table's column: the heading its window shows, else its number.
QString ColumnName(const CTable& table, int col) {
    const QString caption = table.Headings().Name(col);
    return caption.isEmpty() ? QStringLiteral("column ") + QString::number(col + 1) : caption;
}

// "<value> (allowed <min> to <max>)" for a value the field refuses.
QString OutOfRange(const CFieldDef& field, const Variant& value) {
    return value.ToString() + QStringLiteral(" (allowed ") + field.MinValue.ToString() +
           QStringLiteral(" to ") + field.MaxValue.ToString() + u')';
}

// A number outside the range of its numeric field (text that is no number is left to the
// compile, which names it).
bool IsRefusedNumber(const CFieldDef* field, const Variant& value) {
    if (!field || field->ReadOnly() ||
        (field->eFieldType != CFieldDef::Integer && field->eFieldType != CFieldDef::Decimal)) {
        return false;
    }
    bool number = false;
    value.ToDouble(&number);
    // A number is checked without the document: only a text's check reads its parameters.
    return number && field->Check(value, nullptr) != ValidationCode::Valid;
}

// A test parameter set the import filled with zeros: unused, not a value of the archive.
bool IsUnusedTestSet(const CTable& table, int row) {
    if (table.TableIndex != CTestParameterTable::kTableIndex) return false;
    for (int col = CTestParameterTable::colTestVoltage; col <= CTestParameterTable::colThreshold2;
         ++col) {
        bool number = false;
        if (table.gridarray.At(row, col).ToDouble(&number) != 0 || !number) return false;
    }
    return true;
}

// Every number of the new document that its editor would refuse, one line each: where it is
// and what the editor allows.
QStringList NumbersTheEditorsRefuse(Document& document) {
    QStringList found;
    // The test values of File Settings have the limits of the Test Parameters columns.
    const CTestParameterTable* tests = document.MainNetlist()->TestParameterTable.get();
    const struct {
        const char* key;
        const char* name;
        int column;
    } settings[] = {{"TestVoltage", "Test Voltage", CTestParameterTable::colTestVoltage},
                    {"TestCurrent", "Test Current", CTestParameterTable::colTestCurrent},
                    {"Threshold", "Threshold", CTestParameterTable::colThreshold1}};
    for (const auto& setting : settings) {
        const Variant value = document.ParamList().Val(QString::fromLatin1(setting.key));
        const CFieldDef* field = tests ? tests->FieldDef(setting.column) : nullptr;
        if (IsRefusedNumber(field, value)) {
            found << QStringLiteral("File Settings, ") + QString::fromLatin1(setting.name) +
                         QStringLiteral(": ") + OutOfRange(*field, value);
        }
    }
    QSet<const CTable*> seen;
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        for (const TableDescription& kind : TableDescription::All()) {
            CTable* table = netlist->MadeTable(kind.Index());
            if (!table || kind.kind == TableKind::SequenceList || seen.contains(table)) continue;
            seen.insert(table);
            for (int row = 1; row <= table->gridarray.RowCount(); ++row) {
                if (IsUnusedTestSet(*table, row)) continue;
                for (int col = 0; col < table->gridColumns; ++col) {
                    const Variant value = table->gridarray.At(row, col);
                    if (!IsRefusedNumber(table->FieldDef(col), value)) continue;
                    found << netlist->NetlistName() + QStringLiteral(", ") + kind.caption +
                                 QStringLiteral(", row ") + QString::number(row) +
                                 QStringLiteral(", ") + ColumnName(*table, col) +
                                 QStringLiteral(": ") + OutOfRange(*table->FieldDef(col), value);
                }
            }
        }
    }
    return found;
}

// Lists the numbers the editors would refuse (kept as the archive holds them), so that the
// user can correct them.
void ListNumbersTheEditorsRefuse(Document& document, MessageReport& told) {
    constexpr qsizetype kShown = 30;
    const QStringList found = NumbersTheEditorsRefuse(document);
    if (found.isEmpty()) return;
    QString text = QStringLiteral(
        "The archive holds values that the editor does not accept. They were imported as they "
        "are; correct them before you compile:");
    for (const QString& line : found.mid(0, kShown)) text += QStringLiteral("\r\n") + line;
    if (found.size() > kShown) {
        text += QStringLiteral("\r\n... and %1 more.").arg(found.size() - kShown);
    }
    told.Tell(text, MsgIcon::Exclamation, QStringLiteral("Values Out of Range"));
}

}  // namespace

SystemPath ArchiveBackupFolder(const UserFolders& folders) {
    return folders.Path(UserFolders::BackupFiles).Join(QStringLiteral("DOS"));
}

bool ImportOldArchive(SystemPath& path, const Clock& clock, IImportDecisions& decisions,
                      const UserFolders& folders, const FileAccess& access, SupportFiles& support,
                      IMemberReaders& readers, const IOldArchiveImport::LockNamed& lockNamed,
                      const IOldArchiveImport::MakeInto& makeInto) {
    OldArchiveImport import(access, clock, support, path);
    import.BackupFolder = ArchiveBackupFolder(folders);
    // Whichever way the import ends, the caller is told what it has not been told yet.
    const auto tell = qScopeGuard([&] { decisions.Tell(import.Told); });
    const QString name = UnzipAndReadCon(import);
    if (name.isEmpty()) return false;
    import.DocumentPath = import.SourceFolder.Join(name + QStringLiteral(".qvf"));
    // The document the import writes is locked before anything is asked or written: one that
    // another copy has open is left to it. The archive's warnings come first.
    decisions.Tell(import.Told);
    if (!lockNamed(import.DocumentPath)) return false;
    if (PathExists(import.DocumentPath) && !decisions.ReplaceExistingDocument(GetFileName(name))) {
        return false;
    }
    // Only now is the document read into made, in place of the one open.
    import.ReadInto(makeInto());
    if (!ImportDosProgram(import, readers)) return false;
    path = import.DocumentPath;
    return true;
}

bool ImportOldArchive(Document& into, SystemPath& path, const Clock& clock,
                      IImportDecisions& decisions, const UserFolders& folders,
                      const FileAccess& access, SupportFiles& support, IMemberReaders& readers,
                      const IOldArchiveImport::LockNamed& lockNamed) {
    return ImportOldArchive(path, clock, decisions, folders, access, support, readers, lockNamed,
                            [&into]() -> Document& { return into; });
}

Expected<void> UnpackArchive(OldArchiveImport& import, const SystemPath& archive,
                             const SystemPath& folder) {
    ArchiveUnpacker unpacker(import.UnpackedBytes);
    Expected<void> unpacked = unpacker.Unpack(archive, folder);
    import.UnpackedBytes = unpacker.ImportBytes();
    if (unpacker.PassedImportLimit()) import.Refusal = unpacked.Error().Headline();
    return unpacked;
}

void TellImportNotSuccessful(MessageReport& told, const SystemPath& archive, const QString& cause) {
    told.Tell(QStringLiteral("Import of ") + archive.Shown() +
                  QStringLiteral("\r\nwas not successful!") +
                  (cause.isEmpty() ? QString() : QStringLiteral("\r\n") + cause),
              MsgIcon::Information);
}

void WarnUnsupportedDosFiles(OldArchiveImport& import) {
    const QString notSupported = QStringLiteral(
        "\r\nOnly partial data will be imported and the program may not \r\n"
        "compile correctly.");
    const struct {
        const char* extension;
        QString text;
    } warnings[] = {
        {".spt", QStringLiteral("Special Test Table File (.SPT) Exists and Can't Be Imported")},
        {".opt", QStringLiteral("The VORN-DOS 'Option' feature is not supported in VORN 6.0.") +
                     notSupported},
        {".sq2",
         QStringLiteral("The VORN-DOS 'Dual-Analyzer' feature is not supported in VORN 6.0.") +
             notSupported},
    };
    for (const auto& warning : warnings) {
        if (IsFileAt(import.Member(QString::fromLatin1(warning.extension)))) {
            import.Told.Tell(warning.text, MsgIcon::Critical, QStringLiteral("Warning"));
        }
    }
}

namespace {

// Why an archive lacks the header its name calls for: its members are named after another
// title (the archive was renamed), or it is none.
QString RenamedArchiveCause(const OldArchiveImport& import) {
    QStringList headers;
    for (const QString& entry : FolderEntries(import.MemberFolder(), EntryKinds::Files)) {
        if (entry.endsWith(QStringLiteral(".con"), Qt::CaseInsensitive)) headers << entry;
    }
    if (headers.size() != 1) {
        return QStringLiteral("It is damaged or is no old program archive.");
    }
    const QString title = StripExtension(headers.first());
    return QStringLiteral(
               "Its members are named %1.*: the archive was renamed, and is read under its own "
               "name. Rename it %1.vor, then open it again.")
        .arg(title);
}

}  // namespace

QString UnzipAndReadCon(OldArchiveImport& import) {
    if (const Expected<void> unpacked =
            UnpackArchive(import, import.ArchivePath, import.MemberFolder());
        !unpacked) {
        TellImportNotSuccessful(import.Told, import.ArchivePath, unpacked.Error().Message());
        return QString();
    }
    return ReadArchiveHeader(import);
}

QString ReadArchiveHeader(OldArchiveImport& import) {
    WarnUnsupportedDosFiles(import);
    import.Switches = 0;
    const SystemPath con = import.Member(QStringLiteral(".con"));
    const bool present = IsFileAt(con);
    // The member as the user can find it: inside the archive, never in the scratch folder.
    const QString member = present ? ShownFileName(con) : import.Title + QStringLiteral(".con");
    const QString archive = import.ArchivePath.Shown();
    QString name;
    QString cause;
    if (!ReadCon(con, import, name)) {
        cause = present ? QStringLiteral("The member %1 of the archive %2 could not be read.")
                              .arg(member, archive)
                        : QStringLiteral(
                              "The archive %1 has no member %2, the program's header "
                              "that names its document. ")
                                  .arg(archive, member) +
                              RenamedArchiveCause(import);
    } else if (name.isEmpty()) {
        cause = QStringLiteral(
                    "Line 4 of %1 in the archive %2, the name of the document to make, "
                    "is missing or empty, so nothing was imported. The archive is "
                    "damaged or incomplete.")
                    .arg(member, archive);
    } else if (!IsPlainDocumentName(name)) {
        cause = QStringLiteral("The document name \"") + name + QStringLiteral("\" in line 4 of ") +
                member + QStringLiteral(" in the archive ") + archive +
                QStringLiteral(
                    " was refused: the new document is made in the archive's folder, "
                    "so its name may not hold \"/\", \"\\\", \":\", \"..\" or "
                    "control characters, nor be only dots or blanks. Correct line 4 of ") +
                member + QStringLiteral(" in the archive, or ask for a corrected archive.");
    }
    if (!cause.isEmpty()) {
        // The member is named apart from the archive that holds it: no path runs through both.
        import.Told.Tell(member + QStringLiteral(" Error\r\n") + cause, MsgIcon::Critical,
                         kAbortImport);
        return QString();
    }
    RemoveFileAt(con);
    return name;
}

QString ArchiveBackupNote(const OldArchiveImport& import) {
    if (LiesInBackupFolder(import.ArchivePath, import.BackupFolder)) return QString();
    return QStringLiteral("Once the new document is saved, ") + ShownFileName(import.ArchivePath) +
           QStringLiteral(" is moved to the backup folder ") + import.BackupFolder.Shown() +
           QStringLiteral(": to import it again, move it from there back to ") +
           import.SourceFolder.Shown() + u'.';
}

void SetImportProgress(Document& document, int value) {
    document.Announcer().Notice(DocumentNotice::ProgressValue(value));
}

void EndImportProgress(Document& document) {
    document.Announcer().Notice(DocumentNotice::About(DocumentNotice::Kind::ProgressClosed));
}

bool ImportDosProgram(OldArchiveImport& import, IMemberReaders& readers) {
    Document& document = import.Into();
    import.ManualNet = 0;
    import.LampPin = 0;
    import.GridLocation = 0;
    import.Group = true;
    // Rows over a table's limit are told once the archive is read, once for each table.
    RowLimitRefusals::Gathering refusals;
    import.Refusals = &refusals;
    const auto forget = qScopeGuard([&import] { import.Refusals = nullptr; });

    const std::shared_ptr<CNetList> main = EnsureMainNetlist(document);
    main->ReDimGrid(0, main->gridColumns);
    document.Announcer().Notice(DocumentNotice::ProgressShown(
        QStringLiteral("Importing ") + ShownFileName(import.ArchivePath) + QStringLiteral("..."),
        kProgressMaximum));
    SetImportProgress(document, 0);
    import.RetryCount = 0;
    if (const Expected<void> loaded =
            LoadSystemSequenceList(document, import.Support(), import.Told);
        !loaded) {
        import.Told.Tell(loaded.Error(), MsgIcon::Critical, QStringLiteral("Abort File Read"));
    }
    LoadMacroList(document, import.Support(), import.Told);

    RunStep([&] {
        SetImportProgress(document, 1);
        readers.ImportSequence(import);
    });
    RunStep([&] {
        SetImportProgress(document, 2);
        readers.ImportMessages(import);
    });
    for (int list = 1; list <= 2; ++list) {
        RunStep([&] {
            SetImportProgress(document, 8);
            readers.ImportLabelMessages(import, list);
        });
    }
    RunStep([&] {
        SetImportProgress(document, 12);
        readers.ImportTestParameters(import);
    });
    RunStep([&] { readers.ImportNetlistFiles(import, import.MemberFolder(), import.Title); });
    RunStep([&] { readers.ImportSubNetlists(import); });
    if (!import.Refusal.isEmpty()) {
        // All or nothing: the caller drops what was read; nothing is saved or backed up.
        ClearStatusText(document.Announcer());
        DeleteFilesIn(import.MemberFolder());
        EndImportProgress(document);
        TellImportNotSuccessful(import.Told, import.ArchivePath, import.Refusal);
        return false;
    }
    WriteImportParameters(import);
    RunStep([&] { readers.ImportColorFile(import); });
    // The sequence was read before the messages its steps name.
    main->SequenceTable->UpdateMessages();
    LoadDeviceList(document, import.Support(), import.Told);

    SetImportProgress(document, kProgressMaximum);
    ClearStatusText(document.Announcer());
    DeleteFilesIn(import.MemberFolder());
    EndImportProgress(document);

    QStringList leftOut = WhatWasLeftOut(import.Told);
    MessageReport refused;
    refusals.Say(refused);
    // "Record:1025 not added. Maximum number of messages is 1024."
    for (const MessageBoxRequest& box : refused.Messages()) {
        leftOut << box.text.section(u'\n', 0, 1).replace(u'\n', u' ');
    }
    import.Told.TakeFrom(refused);
    ListNumbersTheEditorsRefuse(document, import.Told);
    QString mainName = QStringLiteral("MAIN");
    if (const Expected<void> selected = SelectNetlist(document, mainName); !selected) {
        import.Told.Tell(selected.Error());
    }
    // The archive goes only once the new document is on disk.
    if (WriteDocument(document, import.Access(), import.DocumentPath, import.Told, SystemPath(),
                      true)) {
        BackUpAndReport(import, leftOut, import.Told);
    } else {
        ReportDocumentNotSaved(import);
    }
    return true;
}
