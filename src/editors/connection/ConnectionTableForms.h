#pragma once

// Registers the windows and add-new dialogs of the connection tables with the table-window
// factory (TableFormFactory::Register); run after TableFormFactory::Install.
void RegisterConnectionWindows();
