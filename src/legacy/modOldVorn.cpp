#include "legacy/modOldVorn.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <exception>
#include <optional>

#include "document/IDocumentShell.h"
#include "document/modDocumentWriter.h"
#include "document/modOpenClose.h"
#include "document/modPaths.h"
#include "document/modSupportLoaders.h"
#include "document/modTokenizer.h"
#include "legacy/IMemberReaders.h"
#include "legacy/OldArchiveImport.h"
#include "legacy/modMemberLines.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/SharedState.h"
#include "model/modGlobals.h"
#include "model/modNetlists.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/DoEvents.h"
#include "platform/ExternalProgram.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/Variant.h"

namespace {

constexpr int16_t kDone = 6;
constexpr int16_t kStopped = 7;
constexpr int kUnzipTimeoutMs = 120 * 1000;
constexpr int kProgressMaximum = 13;

const QString kAbortImport = QStringLiteral("Abort Import Operation");

// Outside input never decides where the new document goes: a name that could leave the
// archive's folder is refused.
bool IsPlainDocumentName(const QString& name) {
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') ||
        name.contains(QStringLiteral(".."))) {
        return false;
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    }
    return true;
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
bool ReadCon(const QString& path, OldArchiveImport& import, QString& name) {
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

// The folder of the archive's backup: BackupFilesDirectory/DOS.
QString BackupFolder() {
    CParamList& params = State().ParamList();
    const QString name = QStringLiteral("BackupFilesDirectory");
    // Before the folder parameters are loaded the default backups folder stands.
    const QString folder =
        params.IsParam(name, false) ? params.Val(name).ToString() : Paths::BackupsDir();
    return folder + QStringLiteral("/DOS");
}

// Copies `from` to `to` and makes sure the copy is complete on disk.
bool CopyFileSafely(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || target.write(bytes) != bytes.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

// Moves the archive into the backup folder. The archive is deleted only once its copy is
// complete; false (archive left in place) when that cannot be done. An archive already lying
// there stays as it is.
bool BackupArchive(const QString& archive) {
    const QString folder = BackupFolder();
    if (!QDir().mkpath(folder)) return false;
    const QString backup = folder + u'/' + GetFileName(archive);
    if (archive.trimmed().toLower() == backup.trimmed().toLower()) return true;
    const QString canonical = QFileInfo(archive).canonicalFilePath();
    if (!canonical.isEmpty() && canonical == QFileInfo(backup).canonicalFilePath()) return true;
    if (!CopyFileSafely(archive, backup)) return false;
    return QFile::remove(archive);
}

// Deletes the files of a folder; the folder stays.
void DeleteFilesIn(const QString& folder) {
    if (folder.isEmpty()) return;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        dir.remove(name);
    }
}

// Runs one member-reading step; a failure inside it skips the rest of that step only.
template <class Step>
void RunStep(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// "Imported from .VOR file on <short date> at <h:mm AM/PM>."
QString ImportNotes() {
    const QDateTime now = Clock::Now();
    return QStringLiteral("Imported from .VOR file on ") +
           QLocale().toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" at ") +
           QLocale::c().toString(now.time(), QStringLiteral("h:mm AP")) + u'.';
}

void WriteImportParameters(const OldArchiveImport& import) {
    CParamList& params = State().ParamList();
    params.SetVal(QStringLiteral("SwitchType"), Variant(import.SwitchType));
    params.SetVal(QStringLiteral("Switches"), Variant(import.Switches));
    params.SetVal(QStringLiteral("LampPin"), Variant(import.LampPin));
    params.SetVal(QStringLiteral("DwellTime"), Variant(import.DwellTime));
    params.SetVal(QStringLiteral("GridLocation"), Variant(import.GridLocation));
    params.SetVal(QStringLiteral("ManualNet"), Variant(import.ManualNet));
    params.SetVal(QStringLiteral("Group"), Variant(import.Group));
    params.SetVal(QStringLiteral("Notes"), Variant(ImportNotes()));
}

}  // namespace

void InstallOldArchiveImport() { SetOldArchiveImporter(&ImportOldArchive); }

int16_t ImportOldArchive(QString& path) {
    OldArchiveImport import(path);
    const QString name = UnzipAndReadCon(import);
    if (name.isEmpty()) return kStopped;
    SharedState& state = State();
    state.DocumentPath = import.SourceFolder + u'/' + name + QStringLiteral(".qvf");
    if (QFileInfo::exists(state.DocumentPath)) {
        const MsgResult answer =
            MsgBox(QStringLiteral("File ") + GetFileName(name) +
                       QStringLiteral(" already exists.  File will be overwritten, Proceed?"),
                   MsgButtons::OKCancel, MsgIcon::None);
        if (answer != MsgResult::OK) return kStopped;
    }
    ImportDosProgram(import);
    return kDone;
}

QString UnzipProgram() {
    return SettingsStore::GetSetting(CParamList::kApplication, QStringLiteral("Outside Programs"),
                                     QStringLiteral("Unzip"), QStringLiteral("/usr/bin/unzip"));
}

bool CheckUnzip() {
    const QString program = UnzipProgram();
    const QFileInfo info(program);
    if (info.isFile() && info.isExecutable()) return true;
    MsgBox(program + QStringLiteral(" not found"), MsgButtons::OKOnly, MsgIcon::Critical,
           kAbortImport);
    return false;
}

QString CopyToTemp(const QString& archive, const QString& copyFolder, const QString& copyName) {
    if (copyFolder.isEmpty() || !QDir().mkpath(copyFolder)) return QString();
    const QString copy = copyFolder + u'/' + copyName;
    QFile::remove(copy);
    return QFile::copy(archive, copy) ? copy : QString();
}

bool UnpackArchive(const QString& archive, const QString& folder) {
    if (folder.isEmpty()) return false;
    const ProgramResult result = ExternalProgram::RunAndWait(
        UnzipProgram(),
        {QStringLiteral("-o"), QStringLiteral("-j"), QStringLiteral("-qq"),
         QFileInfo(archive).absoluteFilePath(), QStringLiteral("-d"), folder},
        kUnzipTimeoutMs);
    // Only plain files are read: a link could lead out of the folder, a folder or device
    // has no business among the members.
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile()) {
            if (entry.isDir() && !entry.isSymLink()) {
                QDir(entry.filePath()).removeRecursively();
            } else {
                QFile::remove(entry.filePath());
            }
        }
    }
    return result.status == ProgramResult::Status::Finished &&
           (result.exitCode == 0 || result.exitCode == 1);
}

void ShowImportNotSuccessful(const QString& archive) {
    MsgBox(QStringLiteral("Import of ") + archive + QStringLiteral("\r\nwas not successful!"),
           MsgButtons::OKOnly, MsgIcon::Information);
}

void WarnUnsupportedDosFiles(const OldArchiveImport& import) {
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
        if (QFileInfo(import.Member(QString::fromLatin1(warning.extension))).isFile()) {
            MsgBox(warning.text, MsgButtons::OKOnly, MsgIcon::Critical, QStringLiteral("Warning"));
        }
    }
}

QString UnzipAndReadCon(OldArchiveImport& import) {
    if (!CheckUnzip()) {
        ShowImportNotSuccessful(import.ArchivePath);
        return QString();
    }
    const QString copy =
        CopyToTemp(import.ArchivePath, import.CopyFolder(), QStringLiteral("archive.vor"));
    if (copy.isEmpty() || !UnpackArchive(copy, import.MemberFolder())) {
        ShowImportNotSuccessful(import.ArchivePath);
        return QString();
    }
    WarnUnsupportedDosFiles(import);
    import.Switches = 0;
    const QString con = import.Member(QStringLiteral(".con"));
    QString name;
    const bool read = ReadCon(con, import, name);
    if (!read || !IsPlainDocumentName(name)) {
        MsgBox(con + QStringLiteral(" Error"), MsgButtons::OKOnly, MsgIcon::Critical, kAbortImport);
        return QString();
    }
    QFile::remove(con);
    return name;
}

void SetImportProgress(int value) {
    IDocumentShell::Current().SetProgressValue(value);
    DoEvents();
}

void ImportDosProgram(OldArchiveImport& import) {
    SharedState& state = State();
    IDocumentShell& shell = IDocumentShell::Current();
    import.ManualNet = 0;
    import.LampPin = 0;
    import.GridLocation = 0;
    import.Group = true;

    const std::shared_ptr<CNetList> main = EnsureMainNetlist();
    shell.SetTimerEnabled(false);
    main->ReDimGrid(0, main->gridColumns);
    std::optional<BusyCursor> busy(std::in_place);
    shell.ShowProgress(
        QStringLiteral("Importing ") + GetFileName(import.ArchivePath) + QStringLiteral("..."),
        kProgressMaximum);
    SetImportProgress(0);
    import.RetryCount = 0;
    LoadSystemSequenceList();
    LoadMacroList();

    IMemberReaders& readers = IMemberReaders::Current();
    RunStep([&] {
        SetImportProgress(1);
        readers.ImportSequence(import);
    });
    RunStep([&] {
        SetImportProgress(2);
        readers.ImportMessages(import);
    });
    for (int list = 1; list <= 2; ++list) {
        RunStep([&] {
            SetImportProgress(8);
            readers.ImportLabelMessages(import, list);
        });
    }
    RunStep([&] {
        SetImportProgress(12);
        readers.ImportTestParameters(import);
    });
    RunStep(
        [&] { readers.ImportNetlistFiles(import, import.MemberFolder() + u'/' + import.Title); });
    RunStep([&] { readers.ImportSubNetlists(import); });
    WriteImportParameters(import);
    RunStep([&] { readers.ImportColorFile(import); });
    LoadDeviceList();

    SetImportProgress(kProgressMaximum);
    ClearStatusText();
    DoEvents();
    DeleteFilesIn(import.MemberFolder());
    shell.CloseProgress();
    shell.SetTimerEnabled(true);
    busy.reset();

    const bool moved = BackupArchive(import.ArchivePath);
    QString mainName = QStringLiteral("MAIN");
    SelectNetlist(mainName);
    MsgBox(GetFileName(import.ArchivePath) +
               (moved ? QStringLiteral(" was moved to backup folder")
                      : QStringLiteral(" was not moved to backup folder")),
           MsgButtons::OKOnly, MsgIcon::Information, QStringLiteral("Import Completed"));
    WriteDocument(state.DocumentPath);
    shell.ShowFileSettings();
}
