#pragma once

#include <QAction>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStringList>
#include <QToolBar>
#include <cstdlib>

#include "platform/widgets/LazyTabBar.h"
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

// Whether tab `index` of the tab strip, as it paints, shows pixels of `color` (its caption's,
// smoothed edges allowed). The tab must be in view.
inline bool TabPaintedIn(const frmMDImain& window, int index, const QColor& color) {
    LazyTabBar* strip = window.TabStrip();
    const QRect tab = strip->tabRect(index);
    if (tab.isEmpty()) return false;
    const QImage image = strip->grab(tab).toImage();
    constexpr int kNear = 48;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) <= kNear &&
                std::abs(pixel.green() - color.green()) <= kNear &&
                std::abs(pixel.blue() - color.blue()) <= kNear) {
                return true;
            }
        }
    }
    return false;
}
