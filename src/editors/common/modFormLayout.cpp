/*
 * Each call goes to the IFormLayout installed at that moment, looked up afresh every time, and
 * does nothing while none is installed.
 */
#include "editors/common/modFormLayout.h"

#include "editors/common/IFormLayout.h"

void LoadFormSettings(ITableForm& form) {
    if (IFormLayout* layout = IFormLayout::Installed()) layout->LoadFormSettings(form);
}

void FitGridToForm(ITableForm& form, bool resize) {
    if (IFormLayout* layout = IFormLayout::Installed()) layout->FitGridToForm(form, resize);
}

void SaveFormSettings(ITableForm& form) {
    if (IFormLayout* layout = IFormLayout::Installed()) layout->SaveFormSettings(form);
}
