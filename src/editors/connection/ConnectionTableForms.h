#pragma once

class TableFormFactory;

// Registers the windows and add-new dialogs of the connection tables with `forms`.
void RegisterConnectionWindows(TableFormFactory& forms);
