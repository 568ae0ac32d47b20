#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

#include "platform/IniText.h"
#include "platform/SystemPath.h"

// One INI settings file as it was last read: its sections, each with its keys and values as text,
// in the order of the file. A section or key is found by its exact spelling first, else
// without regard to case (the first in that order). Read() parses a file once and again only when
// it changed on disk, so a program that reads many values of a large file parses it once.
class SettingsFile {
public:
    using Values = QList<QPair<QString, QString>>;
    // The largest settings file read: real settings take a few kilobytes, and a file far larger
    // would keep the program from its window while it is parsed.
    static constexpr qint64 kMaxBytes = qint64(4) << 20;

    // The file as it is on disk now; null when there is none, or none within kMaxBytes.
    static std::shared_ptr<const SettingsFile> Read(const SystemPath& path);
    // Forgets what was read of `path`: the next Read() parses it again.
    static void Forget(const SystemPath& path);

    // The keys of the section with their values; null when the section is absent.
    const Values* Section(const QString& section) const;
    // The value; none when the section or the key is absent.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Every section with its keys, in the order of the file.
    IniText::Sections Sections() const;

private:
    // Names and where each is: exact spellings, and case-folded ones (the first of each).
    struct Index {
        QHash<QString, int> exact;
        QHash<QString, int> folded;
        void Add(const QString& name, int at);
        int Find(const QString& name) const;
    };
    // A section's keys are looked up in order when they are few (most sections hold a handful:
    // an index for each would take more room than the file).
    struct SectionEntries {
        static constexpr int kFewKeys = 16;
        QString name;
        Values values;
        Index keys;  // only beyond kFewKeys keys
        int Find(const QString& key) const;
    };

    static std::shared_ptr<const SettingsFile> Parse(const SystemPath& path);

    QList<SectionEntries> sections_;
    Index sectionNames_;
};
