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
    bool OpenFile(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool OpenWebPage(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

template <>
Launcher& CurrentService<Launcher>::StandIn() {
    return SessionServices::Current().Own<SystemLauncher>();
}
