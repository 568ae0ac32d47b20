#pragma once

#include <QString>
#include <cstdint>

class DocumentAnnouncer;

// The status bar's texts, as notices to the announcer of the document the work is on (the
// session's, from the windows): the main window shows them.

// Text into panel `index` (from 1); nothing beyond the bar's panels.
void SetPanelText(DocumentAnnouncer& announcer, int16_t index, const QString& text);
void SetStatusText(DocumentAnnouncer& announcer, const QString& text);
// Empties panel 3.
void ClearStatusText(DocumentAnnouncer& announcer);
