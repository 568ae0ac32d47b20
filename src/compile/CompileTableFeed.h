#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Expected.h"

class CNetList;
class CompileSource;
class CompilerFacade;

// Feeds what a compile reads (CompileSource) to the compiler control, table by table: MAIN's
// messages, MAIN's shared tables (sequence, macros, parameters, component library, labels,
// instruction list), and each netlist's own tables or code blocks. A failed call or a cell that
// does not convert is the feed's failure, naming the table and the row: thrown inside its walk
// over the rows, caught at each function here and answered.
class CompileTableFeed {
public:
    // Logs a failure that the run goes on after: what was left out, and why.
    using LogSkipped = std::function<void(const QString& what, const QString& description)>;

    CompileTableFeed(CompilerFacade& compiler, const CompileSource& source, LogSkipped logSkipped);

    // MAIN's message table.
    Expected<void> SendMessages();
    // MAIN's shared tables; the label rows of a kind go when its scan kept the previous
    // session's labels (state 2).
    Expected<void> SendMainTables(int16_t plabelState, int16_t plabel2State);
    // The tables of one netlist (its fixture may be MAIN's).
    Expected<void> SendNetlistTables(const CNetList& netlist);
    // A manual netlist's code blocks, each compiled as the netlist it names: what the last
    // compile answered.
    Expected<int32_t> CompileCodeBlocks(const CNetList& netlist);

private:
    // The walks over the rows, inside the borders above: a failure is thrown.
    void SendMessageRows();
    void SendMainTableRows(int16_t plabelState, int16_t plabel2State);
    void SendNetlistRows(const CNetList& netlist);
    int32_t CompileCodeRows(const CNetList& netlist);

    CompilerFacade& compiler_;
    const CompileSource& source_;
    LogSkipped logSkipped_;
};
