/*
 * Gives the program the system clipboard's text through QClipboard and relays QClipboard's change
 * signal to ClipboardChanges. With no clipboard, Text answers nullopt, SetText does nothing and no
 * change is relayed.
 */
#include "platform/widgets/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/ClipboardChanges.h"

QtClipboard::QtClipboard() {
    ClipboardChanges& changes = ClipboardChanges::Current();
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        QObject::connect(clipboard, &QClipboard::dataChanged, &changes, &ClipboardChanges::Tell);
    }
}

std::optional<QString> QtClipboard::Text() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return std::nullopt;
    return clipboard->text();
}

void QtClipboard::SetText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}
