/*
 * Each routine forwards to IFormLayout::Current() and does nothing when no layout is installed.
 */
#include "editors/connection/modFormLayout.h"

#include "editors/connection/IFormLayout.h"

void LoadFormSettings(ITableForm& form) {
    if (IFormLayout* layout = IFormLayout::Current()) layout->LoadFormSettings(form);
}

void FitGridToForm(ITableForm& form, bool resize) {
    if (IFormLayout* layout = IFormLayout::Current()) layout->FitGridToForm(form, resize);
}

void SaveFormSettings(ITableForm& form) {
    if (IFormLayout* layout = IFormLayout::Current()) layout->SaveFormSettings(form);
}

// keyCode is passed by reference, so the layout can change the key the window goes on to handle.
void TableFormKeyDown(ITableForm& form, int& keyCode, Qt::KeyboardModifiers shift) {
    if (IFormLayout* layout = IFormLayout::Current())
        layout->TableFormKeyDown(form, keyCode, shift);
}
