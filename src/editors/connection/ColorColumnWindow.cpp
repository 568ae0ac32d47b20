/*
 * Routes TableEditorWindow's grid notifications to its ColorColumnController, each at the point it
 * needs. KeyPress passes through the base filter first, KeyDown is recorded before the base sees
 * it, and FillNoColor runs after the base has started a new row or accepted an update. The value
 * lists are reloaded on load and on focus, so colours added elsewhere appear.
 */
#include "editors/connection/ColorColumnWindow.h"

ColorColumnWindow::ColorColumnWindow(TableEditorDescription description, QVector<int> colorColumns)
    : TableEditorWindow(std::move(description)), colors_(*this, std::move(colorColumns)) {
    AddButton(QStringLiteral("cmdEdit"), QStringLiteral("Edit\nColors"),
              QStringLiteral("Edit Colors table"), [this] { cmdEdit_Click(); });
}

void ColorColumnWindow::Loaded() { colors_.LoadColorValueItems(); }

KeyDecision ColorColumnWindow::KeyPress(int16_t key) {
    return colors_.KeyPress(TableEditorWindow::KeyPress(key));
}

KeyDownDecision ColorColumnWindow::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    colors_.KeyDown(key);
    return TableEditorWindow::KeyDown(key, modifiers);
}

void ColorColumnWindow::AddNewRowStarted() {
    TableEditorWindow::AddNewRowStarted();
    colors_.FillNoColor();
}

GridDecision ColorColumnWindow::BeforeUpdate() {
    const GridDecision decision = TableEditorWindow::BeforeUpdate();
    // A cancelled update leaves the row's cells untouched.
    if (!decision.Cancelled()) colors_.FillNoColor();
    return decision;
}

void ColorColumnWindow::ValueItemError(int col, const QString& text) {
    // While escaping, off-list text is ignored, so there is no prompt and no write.
    if (!Escaping()) colors_.ValueItemError(col, text);
}

// Whether the controller handled the message is not passed on.
void ColorColumnWindow::PostEvent(int message) { colors_.PostEvent(message); }

void ColorColumnWindow::GotFocus() {
    TableEditorWindow::GotFocus();
    colors_.LoadColorValueItems();
}
