#include "model/StatusText.h"

#include "model/DocumentAnnouncer.h"

void SetPanelText(DocumentAnnouncer& announcer, int16_t index, const QString& text) {
    // The window shows it in its panel, when it has one of that number.
    announcer.Notice(DocumentNotice::StatusText(index, text));
}

void SetStatusText(DocumentAnnouncer& announcer, const QString& text) {
    SetPanelText(announcer, 3, text);
}

void ClearStatusText(DocumentAnnouncer& announcer) { SetPanelText(announcer, 3, QString()); }
