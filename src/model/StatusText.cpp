#include "model/StatusText.h"

#include "model/Document.h"
#include "model/DocumentAnnouncer.h"

void SetPanelText(int16_t index, const QString& text) {
    // The window shows it in its panel, when it has one of that number.
    DocumentAnnouncer::Current().Notice(DocumentNotice::StatusText(index, text));
}

void SetStatusText(const QString& text) { SetPanelText(3, text); }

void ClearStatusText() { SetPanelText(3, QString()); }
