#include "shell/HelpBrowser.h"

#include "platform/widgets/Launcher.h"

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links are followed here, where each one is looked at, never by the desktop directly.
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::OpenLink);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    Q_UNUSED(type);
    // Refused with an empty value rather than none: given none, the document would read the file
    // itself.
    return folder_.Read(name).ValueOr(QByteArray());
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    if (folder_.FileOf(name).IsEmpty()) return;
    QTextBrowser::doSetSource(name, type);
}

void HelpBrowser::OpenLink(const QUrl& url) {
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        Launcher::Current().OpenWebPage(url);
    }
}
