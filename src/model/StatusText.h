#pragma once

#include <QString>
#include <cstdint>

// The status bar's texts, as notices of the document: the main window shows them.

// Text into panel `index` (from 1); nothing beyond the bar's panels.
void SetPanelText(int16_t index, const QString& text);
void SetStatusText(const QString& text);
// Empties panel 3.
void ClearStatusText();
