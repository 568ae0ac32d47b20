#include "platform/widgets/StorableTextBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "platform/Cp1252.h"
#include "platform/StorableText.h"
#include "platform/widgets/SelectAllText.h"

namespace {

QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    return QString();
}

// Turns every tab control above `box` to the page that holds it.
void ShowPageOf(QWidget* box) {
    for (QWidget* w = box; w; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
    }
}

}  // namespace

bool StorableTextBoxes::Refused(const QList<QWidget*>& boxes) {
    for (QWidget* box : boxes) {
        const QString text = box ? TextOf(box) : QString();
        if (Cp1252::CanEncode(text)) continue;
        // The box comes forward first, so that the refusal shows over what it names.
        ShowPageOf(box);
        box->setFocus(Qt::OtherFocusReason);
        SelectAllText(box);
        StorableText::Refused(text);
        return true;
    }
    return false;
}
