#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStringList>
#include <QToolBar>

#include "shell/frmMDImain.h"

// What a test reads of the main window, found as a user's tools would find it: by the names
// its menus, toolbars and status panels carry.

// The text of status panel 1..3.
inline QString PanelText(const frmMDImain& window, int index) {
    const auto* panel = window.findChild<QLabel*>(QStringLiteral("Panel%1").arg(index));
    return panel ? panel->text() : QString();
}

inline QToolBar* TablesToolbar(const frmMDImain& window) {
    return window.findChild<QToolBar*>(QStringLiteral("tablesToolBar"));
}

inline QMenu* PopNetlistMenu(const frmMDImain& window) {
    return window.findChild<QMenu*>(QStringLiteral("mnuPopNetlist"));
}

inline bool DebugMenuVisible(const frmMDImain& window) {
    return window.MenuItem(QStringLiteral("mnuDebug"))->isVisible();
}

// Every menu item's name, the netlist list's items excepted.
inline QStringList MenuItemNames(const frmMDImain& window) {
    QSet<QString> names;
    for (const QAction* item : window.findChildren<QAction*>()) {
        const QString name = item->objectName();
        if (name.startsWith(QLatin1String("mnu")) && name != QLatin1String("mnuMainNetlist") &&
            window.MenuItem(name) == item) {
            names.insert(name);
        }
    }
    return QStringList(names.begin(), names.end());
}
