/*
 * Sends every way text can enter the box through InsertFiltered, which skips carriage returns and
 * line feeds, asks the filter about each remaining character and inserts the ones it accepts one
 * at a time. Printable keys without Ctrl or Meta, the Paste key, committed input-method text and
 * the context menu's Paste all end there, and a read-only box takes none of it. Other keys reach
 * QLineEdit unchanged, and every key press is followed by KeyTaken while the box still exists.
 */
#include "platform/widgets/FilteredLineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

FilteredLineEdit::FilteredLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Drag and drop would put text into the box without going through InsertFiltered, so both are
    // turned off.
    setAcceptDrops(false);
    setDragEnabled(false);
}

void FilteredLineEdit::InsertFiltered(const QString& text) {
    for (QChar ch : text) {
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) continue;
        if (filter_ && !filter_(ch)) continue;
        // One insert per character lets the filter see the text and selection left by the previous
        // character; the first insert replaces the selection.
        insert(QString(ch));
    }
}

bool FilteredLineEdit::event(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QLineEdit::event(event);
    // The key may take the box away (a box asked meanwhile lets its deletion in).
    const QPointer<FilteredLineEdit> self(this);
    const bool handled = QLineEdit::event(event);
    if (self) emit KeyTaken();
    return handled;
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) InsertFiltered(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString text = event->text();
    // Ctrl and Meta chords go to QLineEdit as shortcuts even when the event carries printable
    // text.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        if (!isReadOnly()) InsertFiltered(text);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only the committed text is taken, and only through the filter.
    const QString committed = event->commitString();
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    // The preedit string and its attributes still reach QLineEdit so the composition shows; only
    // the commit string is emptied, and its replacement range is kept.
    rest.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&rest);
    if (!isReadOnly()) InsertFiltered(committed);
}

void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QStringLiteral("edit-paste")) continue;
        // The standard Paste would bypass the filter.
        QAction* paste = new QAction(action->text(), menu);
        paste->setEnabled(action->isEnabled());
        connect(paste, &QAction::triggered, this,
                [this] { InsertFiltered(QGuiApplication::clipboard()->text()); });
        menu->insertAction(action, paste);
        menu->removeAction(action);
        break;
    }
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
