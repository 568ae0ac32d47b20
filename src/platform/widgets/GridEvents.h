#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>

#include "platform/KeyDecision.h"
#include "platform/KeyDownDecision.h"
#include "platform/widgets/GridDecision.h"

// What a TableGrid tells its window, in the order the grid raises them. Cancellable ones answer
// whether the grid goes ahead (GridDecision); every handler has a do-nothing default that lets
// it.
class GridEvents {
public:
    virtual ~GridEvents() = default;

    // A character about to go into a cell, whether typed, pasted or from an input method:
    // the handler decides what goes in (perhaps converted) or refuses it. The grid's Text,
    // SelStart and SelLength describe the cell as it is before the character goes in.
    virtual KeyDecision KeyPress(int16_t key) { return KeyDecision::Pass(key); }
    // A key pressed while the grid or its cell editor has the focus, first as the window sees
    // it, then as the grid does. A key the first handler takes, or hands on as another key,
    // does not reach the second; the grid then does what it does for the key that comes out.
    virtual KeyDownDecision FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
        (void)modifiers;
        return KeyDownDecision::Pass(key);
    }
    virtual KeyDownDecision KeyDown(int key, Qt::KeyboardModifiers modifiers) {
        (void)modifiers;
        return KeyDownDecision::Pass(key);
    }
    // The text of a cell changed (every change).
    virtual void Change() {}
    // The user started a new row in the add-new line.
    virtual void AddNewRowStarted() {}

    // Before a changed cell's text reaches BeforeColUpdate, in every column of every window:
    // Cancel keeps the editor open as BeforeColUpdate's does.
    virtual GridDecision BeforeColCheck(int col, const QString& text) {
        (void)col, (void)text;
        return GridDecision::Proceed();
    }
    // Before a changed cell's text goes into the row: Cancel keeps the editor open. The handler
    // may rewrite the cell with SetColumnText; the rewritten text goes in.
    virtual GridDecision BeforeColUpdate(int col, const QString& text) {
        (void)col, (void)text;
        return GridDecision::Proceed();
    }
    virtual void AfterColUpdate(int col) { (void)col; }
    // Before the changed row is written into the array: Cancel keeps the row open.
    virtual GridDecision BeforeUpdate() { return GridDecision::Proceed(); }
    // The row is being stored: `store` writes it into the array and raises AfterUpdate. A
    // handler may gather what that changes into one change of its own.
    virtual void StoringRow(const std::function<void()>& store) { store(); }
    virtual void AfterUpdate() {}
    // Before and after the grid deletes its current row (Cancel keeps the row).
    virtual GridDecision BeforeDelete() { return GridDecision::Proceed(); }
    virtual void AfterDelete() {}
    // Before the cell cursor moves (Cancel keeps it), and after it moved.
    virtual GridDecision BeforeRowColChange() { return GridDecision::Proceed(); }
    virtual void RowColChange() {}
    // The grid is about to show its own message for a cancelled update: Cancel keeps the
    // message back.
    virtual GridDecision Error() { return GridDecision::Proceed(); }

    // The grid (or its editor) got or lost the focus to a widget outside it.
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    // A changed cell is being left with a text that is not one of its column's value list
    // (TableGrid::SetValueItems with validation): the text is not committed and the cell
    // stays in edit; the handler decides what follows.
    virtual void ValueItemError(int col, const QString& text) { (void)col, (void)text; }
    // A message posted with TableGrid::PostMsg, run after the event that posted it.
    virtual void PostEvent(int message) { (void)message; }
};
