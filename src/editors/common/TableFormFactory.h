#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CTable;
class IDetailForm;
class ITableForm;

// The one table-window factory of the program: each table gets the window registered for its
// TableIndex; a table whose window is not built yet keeps a HeadlessTableForm. The add-new
// dialogs (DetailForm) are registered the same way, HeadlessDetailForm standing in.
namespace TableFormFactory {

using Creator = std::function<std::unique_ptr<ITableForm>()>;
using DetailCreator = std::function<std::unique_ptr<IDetailForm>()>;

// Registers (or replaces) the window of a table. Each editor library registers its windows
// this way (RegisterConnectionWindows, RegisterTestWindows).
void Register(int16_t tableIndex, Creator creator);
// Registers (or replaces) the add-new dialog of a table; a table without one keeps a
// HeadlessDetailForm.
void RegisterDetail(int16_t tableIndex, DetailCreator creator);
// Makes the window of `table`, and its add-new dialog.
std::unique_ptr<ITableForm> Create(CTable& table);
std::unique_ptr<IDetailForm> CreateDetail(CTable& table);
// Installs Create and CreateDetail as the program's table-form and detail-form factories
// (FormFactories). Answers the table-form factory it replaced.
std::function<std::unique_ptr<ITableForm>(CTable&)> Install();

}  // namespace TableFormFactory
