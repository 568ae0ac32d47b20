#pragma once

#include <array>
#include <functional>
#include <memory>

#include "model/TableDescription.h"
#include "platform/SessionServices.h"

class CTable;
class IDetailForm;
class ITableForm;

// The table-window factory: each table gets the window registered for its kind (none when
// nothing is registered for it); the add-new dialogs are registered the same way. The program
// fills one with every editor library's windows (RegisterConnectionWindows, RegisterTestWindows)
// and installs it with InstallTableWindows; tests install their own the same way.
class TableFormFactory : public CurrentService<TableFormFactory> {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::EditorsCommon;
    using Creator = std::function<std::unique_ptr<ITableForm>()>;
    using DetailCreator = std::function<std::unique_ptr<IDetailForm>()>;

    // Registers (or replaces) the window of a table kind.
    void Register(TableKind kind, Creator creator);
    // Registers (or replaces) the add-new dialog of a table kind.
    void RegisterDetail(TableKind kind, DetailCreator creator);
    // Makes the window of `table`, and its add-new dialog; nullptr when none is registered.
    std::unique_ptr<ITableForm> Create(CTable& table) const;
    std::unique_ptr<IDetailForm> CreateDetail(CTable& table) const;
    // Whether an add-new dialog is registered for the kind of `table`.
    bool HasDetail(const CTable& table) const;
    // Removes every registration.
    void Clear();

private:
    // By TableIndex - 1.
    std::array<Creator, TableDescription::kCount> creators_;
    std::array<DetailCreator, TableDescription::kCount> detailCreators_;
};
