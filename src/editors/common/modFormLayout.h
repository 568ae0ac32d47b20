#pragma once

#include <Qt>

#include "platform/KeyDownDecision.h"

class ITableForm;

// The layout routines every table window calls at its moments: restore at load, fit the grid
// on resize, save at unload. They go to the installed IFormLayout (the main window's); without
// one they do nothing.
void LoadFormSettings(ITableForm& form);
void FitGridToForm(ITableForm& form, bool resize);
void SaveFormSettings(ITableForm& form);
// The keys every table window shares, first on every key: Enter moves on as Tab does (Shift+Enter
// as Shift+Tab), and the 4 of the main keyboard marks the document modified.
KeyDownDecision TableFormKeyDown(ITableForm& form, int key, Qt::KeyboardModifiers shift);
