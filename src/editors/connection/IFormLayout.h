#pragma once

#include <Qt>

class ITableForm;

// The layout routines behind the calls of modFormLayout. The main window installs its
// implementation while it exists; without one (editor tests, no main window) the calls do
// nothing.
class IFormLayout {
public:
    virtual ~IFormLayout() = default;

    virtual void LoadFormSettings(ITableForm& form) = 0;
    virtual void FitGridToForm(ITableForm& form, bool resize) = 0;
    virtual void SaveFormSettings(ITableForm& form) = 0;
    virtual void TableFormKeyDown(ITableForm& form, int& keyCode, Qt::KeyboardModifiers shift) = 0;

    static IFormLayout* Current() { return current_; }
    // Installs `layout` (not owned; nullptr removes it). Answers the previous one.
    static IFormLayout* SetCurrent(IFormLayout* layout) {
        IFormLayout* previous = current_;
        current_ = layout;
        return previous;
    }

private:
    static inline IFormLayout* current_ = nullptr;
};
