#pragma once

#include <Qt>

#include "platform/KeyDownDecision.h"

class ITableForm;

// The layout routines every table window calls at its moments: restore at load, fit the grid
// on resize, save at unload, and the shared key handling that runs first on every key. They go
// to the installed IFormLayout (the main window's); without one they do nothing.
void LoadFormSettings(ITableForm& form);
void FitGridToForm(ITableForm& form, bool resize);
void SaveFormSettings(ITableForm& form);
KeyDownDecision TableFormKeyDown(ITableForm& form, int key, Qt::KeyboardModifiers shift);
