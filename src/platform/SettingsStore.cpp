#include "platform/SettingsStore.h"

#include <unistd.h>

#include <QHash>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/Expected.h"
#include "platform/FileAccess.h"
#include "platform/IniText.h"
#include "platform/KindInTheWay.h"
#include "platform/NativeFiles.h"
#include "platform/Prompter.h"
#include "platform/SessionServices.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsLocation.h"
#include "stdfile/RegularFileReader.h"
#include "stdfile/RegularFileWriter.h"

namespace {

// Where a name is among `count` names: its exact spelling first, else without regard to case;
// -1 when absent.
template <class NameAt>
qsizetype IndexNoCase(qsizetype count, NameAt nameAt, const QString& wanted) {
    for (qsizetype i = 0; i < count; ++i) {
        if (nameAt(i) == wanted) return i;
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (nameAt(i).compare(wanted, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

template <class Pairs>
qsizetype IndexNoCase(const Pairs& pairs, const QString& wanted) {
    return IndexNoCase(
        pairs.size(), [&](qsizetype i) -> const QString& { return pairs.at(i).first; }, wanted);
}

// The settings of a file that is no file to replace (a named pipe, a device, a link to one): the
// program neither waits on it nor replaces it, and keeps what it writes until it ends. Sections
// and keys keep the spelling they were first written with.
struct KeptSettings {
    using Section = QList<QPair<QString, QString>>;
    QList<QPair<QString, Section>> sections;

    const Section* Find(const QString& section) const {
        const qsizetype at = IndexNoCase(sections, section);
        return at < 0 ? nullptr : &sections.at(at).second;
    }
    std::optional<QString> Value(const QString& section, const QString& key) const {
        const Section* values = Find(section);
        const qsizetype at = values ? IndexNoCase(*values, key) : -1;
        return at < 0 ? std::nullopt : std::optional<QString>(values->at(at).second);
    }
    void Put(const QString& section, const QString& key, const QString& value) {
        qsizetype at = IndexNoCase(sections, section);
        if (at < 0) {
            at = sections.size();
            sections.append({section, {}});
        }
        Section& values = sections[at].second;
        const qsizetype keyAt = IndexNoCase(values, key);
        if (keyAt < 0) {
            values.append({key, value});
        } else {
            values[keyAt].second = value;
        }
    }
    bool Remove(const QString& section, const QString& key) {
        const qsizetype at = IndexNoCase(sections, section);
        if (at < 0) return false;
        if (key.isEmpty()) {
            sections.removeAt(at);
            return true;
        }
        Section& values = sections[at].second;
        const qsizetype keyAt = IndexNoCase(values, key);
        if (keyAt < 0) return false;
        values.removeAt(keyAt);
        return true;
    }
};

// The session's kept settings, by the settings file they stand for (its path's bytes); the user
// is told once.
struct KeptSettingsFiles {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    QHash<QByteArray, KeptSettings> files;
    // Values whose write failed (the file or its folder read-only, the disk full): they are
    // used until the program ends, over what the file holds, as the user was told.
    QHash<QByteArray, KeptSettings> unsaved;
    bool told = false;
};

KeptSettingsFiles& TheKeptSettingsFiles() {
    return SessionServices::Current().Own<KeptSettingsFiles>();
}

// The settings kept for the file `path` this session, null when it is read and written as a
// file.
KeptSettings* Kept(const SystemPath& path) {
    KeptSettingsFiles& session = TheKeptSettingsFiles();
    const auto it = session.files.find(path.Native());
    return it == session.files.end() ? nullptr : &*it;
}

// What keeps the settings file `path` from being replaced, in words that follow its name ("is
// a named pipe, not a file"); empty when nothing does. Only looked at, never opened.
QString InTheWay(const SystemPath& path) {
    const QString kind = KindInTheWay(path);
    if (!kind.isEmpty()) return QStringLiteral("is %1, not a file").arg(kind);
    // Replacing a file means reading it whole first.
    if (FileSizeAt(path) > SettingsFile::kMaxBytes) {
        return QStringLiteral("is larger than %1 MB, which no settings file is")
            .arg(SettingsFile::kMaxBytes >> 20);
    }
    return QString();
}

// As Kept, for a write: the file is looked at first (never opened), and one that is not
// there yet, a file or a link to one, within the size of any settings, is written; anything
// else is left alone from now on, and the user told the first time.
KeptSettings* KeptForWrite(const SystemPath& path) {
    if (KeptSettings* kept = Kept(path)) return kept;
    const QString inTheWay = InTheWay(path);
    if (inTheWay.isEmpty()) return nullptr;
    KeptSettingsFiles& session = TheKeptSettingsFiles();
    session.files.insert(path.Native(), {});
    if (!std::exchange(session.told, true)) {
        const QString shown = path.Shown();
        MsgBox(QStringLiteral("The settings file %1 %2: it was left alone, and the settings are "
                              "kept only until the program ends. Remove or rename %1 to have "
                              "them kept.")
                   .arg(shown, inTheWay),
               MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Settings Not Kept"));
    }
    return Kept(path);
}

// The settings in the file `path` now, for a change, with the file's text: none when there is no
// file. A file that is there but cannot be read is not written over (its settings would be
// lost): it fails then, its headline the reason.
Expected<KeptSettings> CurrentSettings(const SystemPath& path, QByteArray& text) {
    RegularFileReader reader{std::size_t(SettingsFile::kMaxBytes)};
    KeptSettings current;
    switch (reader.Read(path.StdString(), text)) {
        case RegularFileReader::Result::Done:
            for (auto& [section, values] : IniText::Parse(text)) {
                current.sections.append({section, std::move(values)});
            }
            return current;
        case RegularFileReader::Result::CannotOpen:
            if (reader.Error() == ENOENT) {
                text.clear();
                return current;
            }
            return Failure::Said(FileAccess::Reason(reader.Error(), FileAccess::Mode::Read));
        case RegularFileReader::Result::NotAFile:
            return Failure::Said(
                QStringLiteral("it is %1, not a file").arg(QString::fromStdString(reader.Kind())));
        case RegularFileReader::Result::TooLarge:
            return Failure::Said(QStringLiteral("it is larger than any settings file"));
    }
    return Failure::Said(QStringLiteral("it cannot be read"));
}

// Changes the settings file `path` as `change` says and puts the new file in place when whole:
// true when written, false when `change` found nothing to change. A link to a file writes the
// file it leads to.
Expected<bool> ChangeFile(const SystemPath& path,
                          const std::function<bool(KeptSettings&)>& change) {
    MakeFolderPath(path.Parent());
    const SystemPath target = ReplacedFile(path);
    if (target.IsEmpty()) return Failure::Said(QStringLiteral("it is ") + KindInTheWay(path));
    // The new file is made in the folder and renamed over the old one: the folder must take it.
    const FileAccess& access = FileAccess::Current();
    if (const int denied = access.Denied(target.Absolute().Parent(), FileAccess::Mode::Write)) {
        return Failure::Said(FileAccess::FolderReason(denied, FileAccess::Mode::Write));
    }
    if (const int denied = access.Denied(target, FileAccess::Mode::Write)) {
        return Failure::Said(FileAccess::Reason(denied, FileAccess::Mode::Write));
    }
    QByteArray before;
    Expected<KeptSettings> settings = CurrentSettings(target, before);
    if (!settings) return settings.Error();
    if (!change(*settings)) return false;
    // What the file held and is not changed is written back as it was, byte for byte: lines
    // another program wrote, names in bytes that are no UTF-8.
    const QByteArray text = IniText::Write(settings->sections, before);
    // A file the reader would pass over would lose every setting at the next start.
    if (text.size() > SettingsFile::kMaxBytes) {
        return Failure::Said(QStringLiteral("the settings would take more than %1 MB, more than a "
                                            "settings file is read")
                                 .arg(SettingsFile::kMaxBytes >> 20));
    }
    SettingsStore::SettleCutShortWrites();
    RegularFileWriter writer;
    const RegularFileWriter::Result written =
        writer.WriteWhole(target.StdString(), text.constData(), std::size_t(text.size()));
    SettingsFile::Forget(path);
    switch (written) {
        case RegularFileWriter::Result::Done:
            return true;
        case RegularFileWriter::Result::NotAFile:
            return Failure::Said(
                QStringLiteral("it is %1, not a file").arg(QString::fromStdString(writer.Kind())));
        case RegularFileWriter::Result::CannotCreate:
        case RegularFileWriter::Result::CannotWrite:
            break;
    }
    return Failure::Said(FileAccess::Reason(writer.Error(), FileAccess::Mode::Write));
}

}  // namespace

void SettingsStore::SettleCutShortWrites() {
    const uid_t user = ::geteuid();
    RegularFileWriter::LeftBehind(
        Folder().StdString(), {}, [user](const RegularFileWriter::Leftover& found) {
            const std::string& target = found.target;
            if (!found.writer.empty() || found.owner != user || target.size() < 4 ||
                target.compare(target.size() - 4, 4, ".ini") != 0) {
                return;
            }
            ::unlink(found.path.c_str());
        });
}

SystemPath SettingsStore::Folder() { return SettingsLocation::Current().Folder(); }

SystemPath SettingsStore::SystemFile() { return SettingsLocation::Current().SystemFile(); }

SystemPath SettingsStore::FilePath(const QString& app) {
    QString name = app.trimmed();
    name.replace(u'/', u'_').replace(u'\\', u'_');
    if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("_");
    return Folder().Join(name + QStringLiteral(".ini"));
}

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultValue) {
    const SystemPath path = FilePath(app);
    if (const KeptSettings* kept = Kept(path))
        return kept->Value(section, key).value_or(defaultValue);
    const auto unsaved = TheKeptSettingsFiles().unsaved.constFind(path.Native());
    if (unsaved != TheKeptSettingsFiles().unsaved.cend()) {
        if (std::optional<QString> value = unsaved->Value(section, key)) return *value;
    }
    const std::shared_ptr<const SettingsFile> file = SettingsFile::Read(path);
    return file ? file->Value(section, key).value_or(defaultValue) : defaultValue;
}

SettingsStore::Outcome SettingsStore::SaveSetting(const QString& app, const QString& section,
                                                  const QString& key, const QString& value) {
    return SaveSettings(app, {{section, key, value}});
}

SettingsStore::Outcome SettingsStore::SaveSettings(const QString& app,
                                                   const QList<Setting>& values) {
    for (const Setting& value : values) {
        if (value.section.isEmpty() || value.key.isEmpty()) {
            return Outcome{Failure::Said(QStringLiteral("a setting without a section or a name"))};
        }
    }
    if (values.isEmpty()) return Outcome{};
    MakeFolderPath(Folder());
    const SystemPath path = FilePath(app);
    if (KeptSettings* kept = KeptForWrite(path)) {
        for (const Setting& value : values) kept->Put(value.section, value.key, value.value);
        return Outcome{};
    }
    const Expected<bool> written = ChangeFile(path, [&](KeptSettings& settings) {
        for (const Setting& value : values) settings.Put(value.section, value.key, value.value);
        return true;
    });
    const Outcome outcome{written ? std::nullopt : std::optional<Failure>(written.Error())};
    // Values not written are still the ones chosen: used until the program ends.
    KeptSettings& unsaved = TheKeptSettingsFiles().unsaved[path.Native()];
    for (const Setting& value : values) {
        if (outcome) {
            unsaved.Remove(value.section, value.key);
        } else {
            unsaved.Put(value.section, value.key, value.value);
        }
    }
    return outcome;
}

bool SettingsStore::DeleteSetting(const QString& app, const QString& section, const QString& key) {
    const SystemPath path = FilePath(app);
    if (KeptSettings* kept = KeptForWrite(path)) return kept->Remove(section, key);
    const auto unsaved = TheKeptSettingsFiles().unsaved.find(path.Native());
    const bool wasUnsaved =
        unsaved != TheKeptSettingsFiles().unsaved.end() && unsaved->Remove(section, key);
    if (!PathExists(path)) return wasUnsaved;
    const Expected<bool> removed =
        ChangeFile(path, [&](KeptSettings& settings) { return settings.Remove(section, key); });
    return (removed && *removed) || wasUnsaved;
}
