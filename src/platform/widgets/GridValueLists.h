#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>

#include "platform/widgets/ValueListPopup.h"

class QPoint;
class QWidget;

// The value lists of a grid's columns and the one drop-down open over a cell. The grid decides
// when the drop-down opens and what a choice does; this class keeps the lists, answers whether a
// column takes a text, and makes and closes the drop-down.
class GridValueLists {
public:
    // Column `col` offers `items`, `shown` at a time; with `validate` it takes only those.
    void Set(int col, const QStringList& items, bool validate, int shown);
    // A description per item beside the items, and the drop-down's column captions; nothing for
    // a column without a list.
    void SetNotes(int col, const QStringList& notes, const QStringList& captions);
    bool Has(int col) const { return lists_.contains(col); }
    QStringList Items(int col) const { return lists_.value(col).items; }
    // Whether `text` may go into column `col`: a validating list takes only its items.
    bool Accepts(int col, const QString& text) const;

    // Closes any open drop-down and makes column `col`'s under `parent`, at least `columnWidth`
    // wide with rows at least `rowHeight` high, its top left at `topLeft` (global), `current`
    // chosen; not yet shown. nullptr for a column without a list.
    ValueListPopup* Open(QWidget* parent, int col, int columnWidth, int rowHeight,
                         const QPoint& topLeft, const QString& current);
    void Close();
    // Whether `widget` is the open drop-down or within it.
    bool Owns(const QWidget* widget) const;

private:
    struct ValueList {
        QStringList items;
        QStringList notes;
        QStringList captions;
        bool validate = true;
        int shown = 10;
    };

    QHash<int, ValueList> lists_;  // by grid column
    QPointer<ValueListPopup> popup_;
};
