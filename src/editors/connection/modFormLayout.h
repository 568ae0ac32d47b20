#pragma once

#include <Qt>

class ITableForm;

// The layout routines every table window calls at its moments: restore at load, fit the grid
// on resize, save at unload, and the shared key handling that runs first on every key. They
// keep no layout yet: each is a no-op until the window placement settings exist.
void LoadFormSettings(ITableForm& form);
void FitGridToForm(ITableForm& form, bool resize);
void SaveFormSettings(ITableForm& form);
void TableFormKeyDown(ITableForm& form, int& keyCode, Qt::KeyboardModifiers shift);
