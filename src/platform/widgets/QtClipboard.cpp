#include "platform/widgets/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

std::optional<QString> QtClipboard::Text() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return std::nullopt;
    return clipboard->text();
}

void QtClipboard::SetText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}
