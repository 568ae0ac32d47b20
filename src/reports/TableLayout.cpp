#include "reports/TableLayout.h"

#include "model/TableDescription.h"

namespace {

// The printed columns of a table kind.
std::vector<ReportColumn> PrintedColumns(TableKind kind) {
    std::vector<ReportColumn> printed;
    for (const TableColumn& column : TableDescription::Of(kind).columns) {
        if (column.report.caption) printed.push_back(ReportColumn{column.report, column.column});
    }
    return printed;
}

}  // namespace

const std::vector<TableLayout>& TableLayout::All() {
    static const std::vector<TableLayout> layouts = {
        {TableKind::Groups, nullptr, "Group Table Report", 1, PrintedColumns(TableKind::Groups)},
        {TableKind::Fixture, nullptr, "FixtureTable Report", 2, PrintedColumns(TableKind::Fixture),
         270, true},
        {TableKind::Connectors, nullptr, "Connector Table Report", 1,
         PrintedColumns(TableKind::Connectors)},
        {TableKind::Colors, nullptr, "Color Table Report", 2, PrintedColumns(TableKind::Colors)},
        {TableKind::Wires, nullptr, "Wire Table Report", 2, PrintedColumns(TableKind::Wires), 270,
         false, true},
        {TableKind::Pins, nullptr, "PinTable Report", 1, PrintedColumns(TableKind::Pins)},
        {TableKind::Splices, nullptr, "Splice Table Report", 2, PrintedColumns(TableKind::Splices),
         285},
        {TableKind::Components, nullptr, "ComponentTable Report", 1,
         PrintedColumns(TableKind::Components)},
        {TableKind::Messages, nullptr, "Message Table Report", 1,
         PrintedColumns(TableKind::Messages)},
        {TableKind::TestParameters, "Component Parameters", "Test Parameter Table Report", 1,
         PrintedColumns(TableKind::TestParameters)},
        {TableKind::Sequence, nullptr, "Sequence Table Report", 1,
         PrintedColumns(TableKind::Sequence)},
        {TableKind::Switches, nullptr, "Switches Table Report", 2,
         PrintedColumns(TableKind::Switches)},
        {TableKind::SequenceList, nullptr, "Instruction List Table Report", 1,
         PrintedColumns(TableKind::SequenceList)},
        {TableKind::Reversible, nullptr, "Reverse Table Report", 1,
         PrintedColumns(TableKind::Reversible)},
        {TableKind::Code, nullptr, "Manual Netlists", 1, PrintedColumns(TableKind::Code)},
    };
    return layouts;
}

const TableLayout* TableLayout::ForTable(int tableIndex) {
    const std::vector<TableLayout>& layouts = All();
    if (tableIndex < 1 || tableIndex > int(layouts.size())) return nullptr;
    return &layouts[std::size_t(tableIndex - 1)];
}

QString TableLayout::Title() const {
    return title ? QString::fromLatin1(title) : TableDescription::Of(kind).caption;
}
