#pragma once

// Registers the windows of the test and sequence tables with the table-window factory
// (TableFormFactory::Register); run after TableFormFactory::Install.
void RegisterTestWindows();
