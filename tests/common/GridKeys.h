#pragma once

#include <QHeaderView>
#include <QTest>

#include "QueuedSteps.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

// Drives a table grid as a user does: keys to whatever has the focus (the open cell editor,
// else the grid), row-selector clicks. The event loop runs after each key, as it does between a
// user's keystrokes, so posted steps (completions, keys a window types itself) come in order.
namespace GridKeys {

// Runs every queued step.
inline void Settle() { RunQueuedSteps(); }
inline QWidget* Focus(TableGrid* grid) {
    return grid->Editor() ? static_cast<QWidget*>(grid->Editor()) : static_cast<QWidget*>(grid);
}
inline void Key(TableGrid* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focus(grid), key, modifiers);
    Settle();
}
inline void Type(TableGrid* grid, const QString& text) {
    for (QChar ch : text) {
        QTest::keyClick(Focus(grid), ch.toLatin1());
        Settle();
    }
}
// Puts the cursor on (row, col) by keyboard-free means, the grid taking the focus.
inline void Goto(TableGrid* grid, int row, int col) {
    grid->SetBookmark(row);
    grid->SetCol(col);
    grid->setFocus();
}
// Goes to (row, col) and types over the cell; an empty text empties it. A column that takes
// no typing opens no editor and is left alone.
inline void EditCell(TableGrid* grid, int row, int col, const QString& text) {
    Goto(grid, row, col);
    grid->SetEditActive(true);
    if (!grid->Editor()) return;
    grid->Editor()->selectAll();
    if (text.isEmpty()) {
        Key(grid, Qt::Key_Backspace);
    } else {
        Type(grid, text);
    }
}
inline void ClickSelector(TableGrid* grid, int row,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QHeaderView* header = grid->verticalHeader();
    const int y = header->sectionViewportPosition(row - 1) + header->sectionSize(row - 1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, QPoint(5, y));
}

}  // namespace GridKeys
