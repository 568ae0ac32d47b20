#pragma once

#include <QHash>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/SessionServices.h"

class CTable;
class IDetailForm;
class ITableForm;

// The table-window factory: each table gets the window registered for its TableIndex (none when
// nothing is registered for it); the add-new dialogs are registered the same way. The program
// fills one with every editor library's windows (RegisterConnectionWindows, RegisterTestWindows)
// and installs it with InstallTableWindows; tests install their own the same way.
class TableFormFactory : public CurrentService<TableFormFactory> {
public:
    static constexpr SessionLayer kSessionLayer = SessionLayer::EditorsCommon;
    using Creator = std::function<std::unique_ptr<ITableForm>()>;
    using DetailCreator = std::function<std::unique_ptr<IDetailForm>()>;

    // Registers (or replaces) the window of a table.
    void Register(int16_t tableIndex, Creator creator);
    // Registers (or replaces) the add-new dialog of a table.
    void RegisterDetail(int16_t tableIndex, DetailCreator creator);
    // Makes the window of `table`, and its add-new dialog; nullptr when none is registered.
    std::unique_ptr<ITableForm> Create(CTable& table) const;
    std::unique_ptr<IDetailForm> CreateDetail(CTable& table) const;
    // Removes every registration.
    void Clear();

private:
    QHash<int16_t, Creator> creators_;
    QHash<int16_t, DetailCreator> detailCreators_;
};
