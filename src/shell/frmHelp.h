#pragma once

#include <QUrl>
#include <QWidget>

#include "platform/SystemPath.h"

class QAction;
class HelpBrowser;
class QToolBar;

// The program's own help window: the shipped HTML help opened at a topic, the links between its
// pages followed inside the window, with Back, Forward and Contents. It shows nothing from
// outside the help's folder.
class frmHelp final : public QWidget {
    Q_OBJECT

public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Shows `file` at the anchor `topic`, or at its top when `topic` is empty, and brings the
    // window to the front.
    void ShowTopic(const SystemPath& file, const QString& topic);

private:
    void ShowContents();

    QToolBar* toolbar_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    QAction* contents_ = nullptr;
    QUrl home_;
};
