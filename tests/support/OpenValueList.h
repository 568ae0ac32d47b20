#pragma once

#include <QTreeWidget>

// A grid's open drop-down as the user sees it: its shown list of values, or nullptr when none is
// open (a closed one may wait a moment to be deleted).
inline QTreeWidget* OpenValueList(const QWidget* grid) {
    for (QTreeWidget* list : grid->findChildren<QTreeWidget*>(QStringLiteral("ValueList"))) {
        if (list->isVisible()) return list;
    }
    return nullptr;
}
