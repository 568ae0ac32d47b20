#include "editors/connection/modFormLayout.h"

void LoadFormSettings(ITableForm& form) { (void)form; }

void FitGridToForm(ITableForm& form, bool resize) { (void)form, (void)resize; }

void SaveFormSettings(ITableForm& form) { (void)form; }

void TableFormKeyDown(ITableForm& form, int& keyCode, Qt::KeyboardModifiers shift) {
    (void)form, (void)keyCode, (void)shift;
}
