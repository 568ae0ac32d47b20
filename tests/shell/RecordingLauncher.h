#pragma once

#include <QStringList>

#include "platform/widgets/Launcher.h"

// Installed while it lives: records what would have been started or opened instead.
class RecordingLauncher : public Launcher {
public:
    RecordingLauncher() : previous_(Launcher::Install(this)) {}
    ~RecordingLauncher() override { Launcher::Install(previous_); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    // "program arg1 arg2 ..."
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        started << (QStringList{program} + arguments).join(' ');
        return true;
    }
    // "path", or "path#topic"
    bool OpenFile(const QString& path) override {
        opened << path;
        return true;
    }
    bool OpenTopic(const QString& path, const QString& topic) override {
        opened << path + "#" + topic;
        return true;
    }

    QStringList started;
    QStringList opened;

private:
    Launcher* previous_;
};
