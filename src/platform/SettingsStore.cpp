#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <memory>

#include "platform/SettingsFile.h"
#include "platform/SettingsLocation.h"

namespace {

QString FindNoCase(const QStringList& names, const QString& wanted) {
    for (const QString& name : names) {
        if (name == wanted) return name;
    }
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
    }
    return QString();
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

namespace {

// The settings file of `app` when it exists, with `group` set to the section as spelled in it
// (any letter case); null when the file or the section is missing. Nothing is created.
std::unique_ptr<QSettings> OpenSection(const QString& app, const QString& section, QString* group) {
    const QString path = SettingsStore::FilePath(app);
    if (!QFile::exists(path)) return nullptr;
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    *group = FindNoCase(settings->childGroups(), section);
    if (group->isEmpty()) return nullptr;
    return settings;
}

}  // namespace

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultValue) {
    const std::shared_ptr<const SettingsFile> file = SettingsFile::Read(FilePath(app));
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
    QString group;
    const std::unique_ptr<QSettings> settings = OpenSection(app, section, &group);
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
    SettingsFile::Forget(FilePath(app));
    return settings->status() == QSettings::NoError;
}

QList<QPair<QString, QString>> SettingsStore::GetAllSettings(const QString& app,
                                                             const QString& section) {
    const std::shared_ptr<const SettingsFile> file = SettingsFile::Read(FilePath(app));
    const SettingsFile::Values* values = file ? file->Section(section) : nullptr;
    return values ? *values : QList<QPair<QString, QString>>();
}
