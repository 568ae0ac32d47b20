#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class ITableForm;
class TableFormFactory;

// The windows, add-new dialogs and report objects of headless runs: a table-window factory and
// a report factory the session open now owns, installed the way the program installs its own.
namespace HeadlessWindows {

// The table-window factory installed now (the program session's, or the headless one).
TableFormFactory& InstalledForms();
// Registers `make` with the installed factory as the window of every table (1..15); it is
// handed the table's index.
void RegisterForEveryTable(std::function<std::unique_ptr<ITableForm>(int16_t tableIndex)> make);
// Installs the headless factories: a HeadlessTableForm for every table, a HeadlessDetailForm
// for the connector and wire tables, a HeadlessReportForm for every report; and the
// HeadlessTableWindowHost; the headless main window starts a fresh record.
void Use();
// Removes the installed window and report factories, and empties the headless ones.
void Clear();

}  // namespace HeadlessWindows
