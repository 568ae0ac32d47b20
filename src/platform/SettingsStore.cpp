#include "platform/SettingsStore.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

#include "platform/FileAccess.h"
#include "platform/KindInTheWay.h"
#include "platform/Prompter.h"
#include "platform/SessionServices.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsLocation.h"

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

QString FindNoCase(const QStringList& names, const QString& wanted) {
    const qsizetype at = IndexNoCase(
        names.size(), [&](qsizetype i) -> const QString& { return names.at(i); }, wanted);
    return at < 0 ? QString() : names.at(at);
}

template <class Pairs>
qsizetype IndexNoCase(const Pairs& pairs, const QString& wanted) {
    return IndexNoCase(
        pairs.size(), [&](qsizetype i) -> const QString& { return pairs.at(i).first; }, wanted);
}

// The settings file `path` when it exists, with `group` set to the section as spelled in it
// (any letter case); null when the file or the section is missing. Nothing is created.
std::unique_ptr<QSettings> OpenSection(const QString& path, const QString& section,
                                       QString* group) {
    if (!QFile::exists(path)) return nullptr;
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    *group = FindNoCase(settings->childGroups(), section);
    if (group->isEmpty()) return nullptr;
    return settings;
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

// The session's kept settings, by the settings file they stand for; the user is told once.
struct KeptSettingsFiles {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    QHash<QString, KeptSettings> files;
    bool told = false;
};

KeptSettingsFiles& TheKeptSettingsFiles() {
    return SessionServices::Current().Own<KeptSettingsFiles>();
}

// The settings kept for the file `path` this session, null when it is read and written as a
// file.
KeptSettings* Kept(const QString& path) {
    KeptSettingsFiles& session = TheKeptSettingsFiles();
    const auto it = session.files.find(path);
    return it == session.files.end() ? nullptr : &*it;
}

// What keeps the settings file `path` from being replaced, in words that follow its name ("is
// a named pipe, not a file"); empty when nothing does. Only looked at, never opened.
QString InTheWay(const QString& path) {
    const QString kind = KindInTheWay(path);
    if (!kind.isEmpty()) return QStringLiteral("is %1, not a file").arg(kind);
    const QByteArray name = QFile::encodeName(path);
    // Replacing a file means reading it whole first.
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && info.st_size > SettingsFile::kMaxBytes) {
        return QStringLiteral("is larger than %1 MB, which no settings file is")
            .arg(SettingsFile::kMaxBytes >> 20);
    }
    return QString();
}

// As Kept, for a write: the file is looked at first (never opened), and one that is not
// there yet, a file or a link to one, within the size of any settings, is written; anything
// else is left alone from now on, and the user told the first time.
KeptSettings* KeptForWrite(const QString& path) {
    if (KeptSettings* kept = Kept(path)) return kept;
    const QString inTheWay = InTheWay(path);
    if (inTheWay.isEmpty()) return nullptr;
    KeptSettingsFiles& session = TheKeptSettingsFiles();
    session.files.insert(path, {});
    if (!std::exchange(session.told, true)) {
        const QString shown = QDir::toNativeSeparators(path);
        MsgBox(QStringLiteral("The settings file %1 %2: it was left alone, and the settings are "
                              "kept only until the program ends. Remove or rename %1 to have "
                              "them kept.")
                   .arg(shown, inTheWay),
               MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Settings Not Kept"));
    }
    return Kept(path);
}

}  // namespace

QString SettingsStore::Folder() { return SettingsLocation::Current().Folder(); }

QString SettingsStore::SystemFile() { return SettingsLocation::Current().SystemFile(); }

QString SettingsStore::FilePath(const QString& app) {
    QString name = app.trimmed();
    name.replace(u'/', u'_').replace(u'\\', u'_');
    if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("_");
    return Folder() + u'/' + name + QStringLiteral(".ini");
}

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultValue) {
    const QString path = FilePath(app);
    if (const KeptSettings* kept = Kept(path))
        return kept->Value(section, key).value_or(defaultValue);
    const std::shared_ptr<const SettingsFile> file = SettingsFile::Read(path);
    return file ? file->Value(section, key).value_or(defaultValue) : defaultValue;
}

bool SettingsStore::SaveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& value) {
    return SaveSettings(app, {{section, key, value}});
}

bool SettingsStore::SaveSettings(const QString& app, const QList<Setting>& values) {
    for (const Setting& value : values) {
        if (value.section.isEmpty() || value.key.isEmpty()) return false;
    }
    if (values.isEmpty()) return true;
    QDir().mkpath(Folder());
    const QString path = FilePath(app);
    if (KeptSettings* kept = KeptForWrite(path)) {
        for (const Setting& value : values) kept->Put(value.section, value.key, value.value);
        return true;
    }
    // A write the system refuses is not tried: the caller tells why.
    if (FileAccess::Current().Denied(path, FileAccess::Mode::Write) != 0) return false;
    QSettings settings(path, QSettings::IniFormat);
    for (const Setting& value : values) {
        QString group = FindNoCase(settings.childGroups(), value.section);
        settings.beginGroup(group.isEmpty() ? value.section : group);
        QString name = FindNoCase(settings.childKeys(), value.key);
        settings.setValue(name.isEmpty() ? value.key : name, value.value);
        settings.endGroup();
    }
    settings.sync();
    SettingsFile::Forget(path);
    return settings.status() == QSettings::NoError;
}

bool SettingsStore::DeleteSetting(const QString& app, const QString& section, const QString& key) {
    const QString path = FilePath(app);
    if (KeptSettings* kept = KeptForWrite(path)) return kept->Remove(section, key);
    QString group;
    const std::unique_ptr<QSettings> settings = OpenSection(path, section, &group);
    if (!settings) return false;
    if (key.isEmpty()) {
        settings->remove(group);
    } else {
        settings->beginGroup(group);
        const QString name = FindNoCase(settings->childKeys(), key);
        if (name.isEmpty()) return false;
        settings->remove(name);
        settings->endGroup();
    }
    settings->sync();
    SettingsFile::Forget(path);
    return settings->status() == QSettings::NoError;
}
