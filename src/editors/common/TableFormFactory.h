#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CTable;
class IDetailForm;
class ITableForm;

// The one table-window factory of the program: each table gets the window registered for its
// TableIndex (none when nothing is registered for it). The add-new dialogs are registered the
// same way. The registrations belong to the session open now.
namespace TableFormFactory {

using Creator = std::function<std::unique_ptr<ITableForm>()>;
using DetailCreator = std::function<std::unique_ptr<IDetailForm>()>;

// Registers (or replaces) the window of a table. Each editor library registers its windows
// this way (RegisterConnectionWindows, RegisterTestWindows).
void Register(int16_t tableIndex, Creator creator);
// Registers (or replaces) the add-new dialog of a table.
void RegisterDetail(int16_t tableIndex, DetailCreator creator);
// Makes the window of `table`, and its add-new dialog; nullptr when none is registered.
std::unique_ptr<ITableForm> Create(CTable& table);
std::unique_ptr<IDetailForm> CreateDetail(CTable& table);
// Makes the session's registry of table windows (TableWindowRegistry), which makes the windows
// through Create and CreateDetail.
void Install();
// Removes every registration.
void Clear();

}  // namespace TableFormFactory
