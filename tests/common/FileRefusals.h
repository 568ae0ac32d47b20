#pragma once

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "platform/FileAccess.h"

// Refuses reading or writing where the system would let the tests (run as root) through, as a
// read-only folder, a locked file or a full disk would: a listed path answers the error number
// given; so does, for reading, everything below a listed folder, and for writing, a new file
// in it. Installed for its lifetime.
class FileRefusals final : public FileAccess {
public:
    FileRefusals() : previous_(FileAccess::Install(this)) {}
    ~FileRefusals() override { FileAccess::Install(previous_); }
    FileRefusals(const FileRefusals&) = delete;
    FileRefusals& operator=(const FileRefusals&) = delete;

    FileRefusals& Refuse(const QString& path, Mode mode, int error) {
        rules_.push_back({QDir::cleanPath(QFileInfo(path).absoluteFilePath()), mode, error});
        return *this;
    }

    int Denied(const SystemPath& path, Mode mode) const override {
        const QString wanted = QDir::cleanPath(QFileInfo(path.Text()).absoluteFilePath());
        for (const Rule& rule : rules_) {
            if (rule.mode != mode) continue;
            if (wanted == rule.path) return rule.error;
            if (mode == Mode::Read && wanted.startsWith(rule.path + u'/')) return rule.error;
        }
        return FileAccess::Denied(path, mode);
    }

private:
    struct Rule {
        QString path;
        Mode mode;
        int error;
    };
    std::vector<Rule> rules_;
    const FileAccess* previous_;
};
