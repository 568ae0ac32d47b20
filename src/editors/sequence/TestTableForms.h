#pragma once

class TableFormFactory;

// Registers the windows of the test and sequence tables with `forms`.
void RegisterTestWindows(TableFormFactory& forms);
