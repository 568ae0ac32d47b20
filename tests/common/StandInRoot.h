#pragma once

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>

#include "platform/FileAccess.h"

// Answers who owns a file as an administrator's careful setup would, whoever runs the tests:
// every file and folder that exists is root's, files 0644 and folders 0755, except the paths a
// test changes; reading a listed file is refused. Installed for its lifetime.
class StandInRoot final : public FileAccess {
public:
    StandInRoot() : previous_(FileAccess::Install(this)) {}
    ~StandInRoot() override { FileAccess::Install(previous_); }
    StandInRoot(const StandInRoot&) = delete;
    StandInRoot& operator=(const StandInRoot&) = delete;

    StandInRoot& Own(const QString& path, uint owner, uint mode) {
        owned_.insert(Clean(path), Ownership{0, owner, mode});
        return *this;
    }
    StandInRoot& RefuseReading(const QString& path) {
        unreadable_.insert(Clean(path));
        return *this;
    }

    Ownership OwnershipOf(const SystemPath& path) const override {
        const Ownership real = FileAccess::OwnershipOf(path);
        if (real.error != 0) return real;
        const auto it = owned_.constFind(Clean(path.Text()));
        if (it != owned_.constEnd()) return *it;
        return Ownership{0, 0, QFileInfo(path.Text()).isDir() ? 0755u : 0644u};
    }
    int Denied(const SystemPath& path, Mode mode) const override {
        if (mode == Mode::Read && unreadable_.contains(Clean(path.Text()))) return EACCES;
        return FileAccess::Denied(path, mode);
    }

private:
    static QString Clean(const QString& path) {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    }

    QHash<QString, Ownership> owned_;
    QSet<QString> unreadable_;
    const FileAccess* previous_;
};
