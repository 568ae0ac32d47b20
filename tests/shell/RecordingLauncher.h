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
        return answer;
    }
    // "path"
    bool OpenFile(const SystemPath& path) override {
        opened << path.Text();
        return answer;
    }
    // "https://host/page"
    bool OpenWebPage(const QUrl& url) override {
        browsed << url.toString();
        return answer;
    }

    bool answer = true;  // false: as a desktop on which nothing starts
    QStringList started;
    QStringList opened;
    QStringList browsed;

private:
    Launcher* previous_;
};
