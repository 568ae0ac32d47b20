#pragma once

#include "platform/SessionServices.h"

class ITableForm;

// The layout routines behind the calls of modFormLayout. The main window installs its
// implementation while it exists (Install); without one (editor tests, no main window) the
// calls do nothing.
class IFormLayout : public CurrentService<IFormLayout> {
public:
    virtual ~IFormLayout() = default;

    virtual void LoadFormSettings(ITableForm& form) = 0;
    virtual void FitGridToForm(ITableForm& form, bool resize) = 0;
    virtual void SaveFormSettings(ITableForm& form) = 0;
};
