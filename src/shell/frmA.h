#pragma once

#include <QWidget>

class QListWidget;
class QToolBar;

// "Debug Window": On switches the teardown trace on (and empties the list), Off switches it
// off (the lines stay), Clear empties the list. While it is open it takes the main window's
// debug lines.
class frmA final : public QWidget {
    Q_OBJECT

public:
    explicit frmA(QWidget* parent = nullptr);
    ~frmA() override;

    // A click on the toolbar button keyed "On", "Off" or "Clear".
    void Toolbar1_ButtonClick(const QString& key);

    // Adds a line to the open debug window; nothing when none is open.
    static void AddDebugLine(const QString& line);
    // The open debug window, or nullptr.
    static frmA* Instance();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolBar* Toolbar1_ = nullptr;
    QListWidget* lstA_ = nullptr;
};
