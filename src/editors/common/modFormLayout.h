#pragma once

class ITableForm;

// The layout routines every table window calls at its moments: restore at load, fit the grid
// on resize, save at unload. They go to the installed IFormLayout (the main window's); without
// one they do nothing.
void LoadFormSettings(ITableForm& form);
void FitGridToForm(ITableForm& form, bool resize);
void SaveFormSettings(ITableForm& form);