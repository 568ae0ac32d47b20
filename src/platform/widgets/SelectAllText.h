#pragma once

class QWidget;

// Selects the whole text of a line edit, an editable combo box or a text edit, so that
// typing replaces it.
void SelectAllText(QWidget* box);

// Makes a box select its whole text each time it gets the focus, by keyboard or by mouse.
void SelectAllOnFocus(QWidget* box);
