#pragma once

#include <QTextBrowser>

#include "shell/HelpFolder.h"

// The help window's page: it shows, and takes pictures and style sheets from, only the files of
// the help folder. A link to a web page goes to the desktop's browser; any other link leading out
// of the folder opens nothing.
class HelpBrowser final : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // The folder whose files the page may show.
    void SetFolder(const SystemPath& folder) { folder_ = HelpFolder(folder); }

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void OpenLink(const QUrl& url);

    HelpFolder folder_;
};
