/*
 * Holds a detail form's six texts, ignoring indexes outside them, and counts each modal showing,
 * handing the form to an optional callback.
 */
#include "HeadlessDetailForm.h"

HeadlessDetailForm::HeadlessDetailForm() {
    for (int i = 0; i < 6; ++i) Texts << QString();
}

QString HeadlessDetailForm::Text(int index) const {
    return index >= 0 && index < Texts.size() ? Texts.at(index) : QString();
}

void HeadlessDetailForm::SetText(int index, const QString& text) {
    if (index >= 0 && index < Texts.size()) Texts[index] = text;
}

void HeadlessDetailForm::ShowModal() {
    // Only the first showing sets CANCEL, before the callback runs, so a result set later survives
    // further showings.
    if (!Loaded) {
        Loaded = true;
        ResultText = QStringLiteral("CANCEL");
    }
    ++ShowCount;
    if (OnShow) OnShow(*this);
}
