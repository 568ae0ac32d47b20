#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class ITableForm;

// The windows, add-new dialogs and report objects of headless runs, registered for the shared
// state open now (a fresh state starts without any).
namespace HeadlessWindows {

// Registers `make` as the window of every table (1..15); it is handed the table's index.
void RegisterForEveryTable(std::function<std::unique_ptr<ITableForm>(int16_t tableIndex)> make);
// A HeadlessTableForm for every table, a HeadlessDetailForm for the connector and wire tables,
// a HeadlessReportForm for every report and the HeadlessTableWindowHost.
void Use();
// Removes every window, dialog and report registration.
void Clear();

}  // namespace HeadlessWindows
