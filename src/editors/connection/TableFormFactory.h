#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CTable;
class ITableForm;

// The one table-window factory of the program: each table gets the window registered for its
// TableIndex; a table whose window is not built yet keeps a HeadlessTableForm.
namespace TableFormFactory {

using Creator = std::function<std::unique_ptr<ITableForm>()>;

// Registers (or replaces) the window of a table. The connection windows register themselves
// in RegisterConnectionWindows; other editor libraries add theirs the same way.
void Register(int16_t tableIndex, Creator creator);
// The connection tables' windows built so far.
void RegisterConnectionWindows();
// Makes the window of `table`.
std::unique_ptr<ITableForm> Create(CTable& table);
// Registers RegisterConnectionWindows' windows and installs Create as the program's table-form
// factory (FormFactories::SetTableFormFactory). Answers the factory it replaced.
std::function<std::unique_ptr<ITableForm>(CTable&)> Install();

}  // namespace TableFormFactory
