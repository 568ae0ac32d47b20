/*
 * Builds, once per run, the fixed list of report layouts, one per listed table kind, each pairing
 * page settings with that kind's printable columns; ForTable looks a kind up in that list, and
 * Title picks the text for the header.
 */
#include "reports/TableLayout.h"

#include "model/TableDescription.h"

namespace {

// The printed columns of a table kind.
std::vector<ReportColumn> PrintedColumns(TableKind kind) {
    // Columns keep their description order, and a column without a report caption is left out of
    // the printout.
    std::vector<ReportColumn> printed;
    for (const TableColumn& column : TableDescription::Of(kind).columns) {
        if (column.report.caption) printed.push_back(ReportColumn{column.report, column.column});
    }
    return printed;
}

}  // namespace

// The layout of a table kind: its columns from its description, the page's own from `page`.
TableLayout Layout(TableKind kind, const char* caption, int across, TableLayout page = {}) {
    // Only the fields a call sets in `page` (such as detailHeight or refillPath) survive; kind,
    // caption, across and columns are always overwritten here.
    page.kind = kind;
    page.caption = caption;
    page.across = across;
    page.columns = PrintedColumns(kind);
    return page;
}

const std::vector<TableLayout>& TableLayout::All() {
    using K = TableKind;
    // Built on the first call and never changed afterwards, so the pointers ForTable hands out
    // stay valid for the rest of the program.
    static const std::vector<TableLayout> layouts = {
        Layout(K::Groups, "Group Table Report", 1),
        Layout(K::Fixture, "FixtureTable Report", 2, {.errorNumberFirst = true}),
        Layout(K::Connectors, "Connector Table Report", 1),
        Layout(K::Colors, "Color Table Report", 2),
        Layout(K::Wires, "Wire Table Report", 2, {.refillPath = true}),
        Layout(K::Pins, "PinTable Report", 1),
        Layout(K::Splices, "Splice Table Report", 2, {.detailHeight = 285}),
        Layout(K::Components, "ComponentTable Report", 1),
        Layout(K::Messages, "Message Table Report", 1),
        Layout(K::TestParameters, "Test Parameter Table Report", 1,
               {.title = "Component Parameters"}),
        Layout(K::Sequence, "Sequence Table Report", 1),
        Layout(K::Switches, "Switches Table Report", 2),
        Layout(K::SequenceList, "Instruction List Table Report", 1),
        Layout(K::Reversible, "Reverse Table Report", 1),
        Layout(K::Code, "Manual Netlists", 1),
    };
    return layouts;
}

const TableLayout* TableLayout::ForTable(TableKind kind) {
    for (const TableLayout& layout : All()) {
        if (layout.kind == kind) return &layout;
    }
    return nullptr;
}

QString TableLayout::Title() const {
    // Of the listed layouts, only TestParameters sets its own title.
    return title ? QString::fromLatin1(title) : TableDescription::Of(kind).caption;
}
