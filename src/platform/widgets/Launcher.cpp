/*
 * Answers for Launcher with the system when no double is installed. The session owns it. Programs
 * start detached from this process, and files and web pages go to the desktop services.
 */
#include "platform/widgets/Launcher.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/ExternalProgram.h"

namespace {

class SystemLauncher final : public Launcher {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::PlatformWidgets;
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return ExternalProgram::StartDetached(program, arguments).Succeeded();
    }
    bool OpenFile(const SystemPath& path) override {
        // The URL holds the path as its text, byte for byte.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path.Text()));
    }
    bool OpenWebPage(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

template <>
Launcher& CurrentService<Launcher>::StandIn() {
    return SessionServices::Current().Own<SystemLauncher>();
}
