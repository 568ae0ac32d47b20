/*
 * Keeps one ValueList per grid column in a hash and at most one drop-down in a QPointer. Open
 * closes the previous drop-down before making the next, so popup_ names the latest; Close and Owns
 * go through popup_, which becomes null if the popup is deleted elsewhere.
 */
#include "platform/widgets/GridValueLists.h"

void GridValueLists::Set(int col, const QStringList& items, bool validate, int shown) {
    // Setting a column again replaces its list and clears its notes and captions.
    lists_.insert(col, ValueList{items, {}, {}, validate, shown});
}

void GridValueLists::SetNotes(int col, const QStringList& notes, const QStringList& captions) {
    const auto list = lists_.find(col);
    if (list == lists_.end()) return;
    list->notes = notes;
    list->captions = captions;
}

bool GridValueLists::Accepts(int col, const QString& text) const {
    const auto list = lists_.constFind(col);
    // Columns without a list or without validation take any text; otherwise the match is exact and
    // case-sensitive.
    return list == lists_.constEnd() || !list->validate || list->items.contains(text);
}

ValueListPopup* GridValueLists::Open(QWidget* parent, int col, int columnWidth, int rowHeight,
                                     const QPoint& topLeft, const QString& current) {
    Close();
    const auto list = lists_.constFind(col);
    if (list == lists_.constEnd()) return nullptr;
    auto* popup = new ValueListPopup(parent, list->items, list->notes, list->captions);
    popup->Place(columnWidth, list->shown, rowHeight, topLeft, current);
    popup_ = popup;
    return popup;
}

void GridValueLists::Close() {
    if (ValueListPopup* popup = popup_) {
        // popup_ is cleared before close(), so a Close reached again while the popup closes finds
        // nothing to close.
        popup_ = nullptr;
        popup->close();
    }
}

bool GridValueLists::Owns(const QWidget* widget) const {
    return widget && popup_ && (widget == popup_ || popup_->isAncestorOf(widget));
}
