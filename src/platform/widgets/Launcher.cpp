#include "platform/widgets/Launcher.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/ExternalProgram.h"

namespace {

class SystemLauncher final : public Launcher {
public:
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return ExternalProgram::StartDetached(program, arguments).Succeeded();
    }
    bool OpenFile(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool OpenTopic(const QString& path, const QString& topic) override {
        QUrl url = QUrl::fromLocalFile(path);
        url.setFragment(topic);
        return QDesktopServices::openUrl(url);
    }
};

Launcher* g_installed = nullptr;

}  // namespace

Launcher& Launcher::Current() {
    static SystemLauncher system;
    return g_installed ? *g_installed : system;
}

Launcher* Launcher::SetCurrent(Launcher* launcher) {
    Launcher* previous = g_installed;
    g_installed = launcher;
    return previous;
}
