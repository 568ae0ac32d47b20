#include "model/TableDescription.h"

#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"

namespace {

// The description of the kind of table class T, whose netlist keeps it in `Member`. The
// headings are one text per record-array column as the window shows it (blanks kept), "" over a
// column no window heads.
template <class T, auto Member>
TableDescription Describe(int16_t recordIndex, const char* name, const char* caption,
                          bool perNetlist, QStringList headings) {
    return TableDescription{
        T::kKind,
        recordIndex,
        QString::fromLatin1(name),
        QString::fromLatin1(caption),
        perNetlist,
        ColumnHeadings(std::move(headings)),
        []() -> std::unique_ptr<CTable> { return std::make_unique<T>(); },
        [](const CNetList& netlist) -> const TableSlotBase& { return netlist.*Member; },
    };
}

QString S(const char* text) { return QString::fromLatin1(text); }

}  // namespace

const std::array<TableDescription, TableDescription::kCount>& TableDescription::Build() {
    static const std::array<TableDescription, kCount> kinds = {
        Describe<CGroupTable, &CNetList::GroupTable>(
            70, "Groups", "Groups", true,
            {S("Group"), S("Connector"), S("Pin"), S("Base Color"), S("Stripe Color"),
             S("Sequence"), S("Netlist")}),
        Describe<CFixtureTable, &CNetList::FixtureTable>(
            10, "Fixture", "Fixture Connections", true,
            {S("TestPoint"), S("Connector"), S("Pin"), S("Sequence"), S("Netlist"), S("Connector"),
             S("Pin")}),
        Describe<CConnectorTable, &CNetList::ConnectorTable>(
            20, "Connector", "Connectors", true,
            {S("Connector"), S("Pins Qty"), S("Switches Qty"), S("Lamp Board"), S("Lamp Point"),
             S("Grid          "), S("Sequence"), S("Netlist")}),
        Describe<CColorTable, &CNetList::ColorTable>(
            40, "Color", "Wire Colors", false,
            {S("Number"), S("Color"), S("Display Value"), S("ColorID"), S("Sequence")}),
        Describe<CWireTable, &CNetList::WireTable>(
            30, "Wire", "Wires", true,
            {S("Wire"), S("Base Color"), S("Stripe Color"), S("Sequence"), S("Netlist")}),
        Describe<CPinTable, &CNetList::PinTable>(
            60, "Pin", "Pins", true,
            {S("Connector"), S("Pin"), S("Wire"), S("Test Point"), S("Sequence"), S("Netlist")}),
        Describe<CSpliceTable, &CNetList::SpliceTable>(
            110, "Splice", "Splices", true, {S("Number"), S("Wire"), S("Sequence"), S("Netlist")}),
        Describe<CComponentTable, &CNetList::ComponentTable>(
            50, "Component", "Components", true,
            {S("   Type    "), S("Number"), S("Wire 1"), S("Wire 2"), S("Value"), S("Lower Tol."),
             S("Upper Tol."), S("Parameter"), QString(), QString()}),
        Describe<CMessageTable, &CNetList::MessageTable>(
            80, "Message", "Messages", false,
            {S("Number  "), S("Message          "), S("Sequence"), S("Netlist")}),
        Describe<CTestParameterTable, &CNetList::TestParameterTable>(
            90, "TestParameter", "Test Parameters", false,
            {S("     "), S("Test Voltage"), S("Test Current"), S("Threshold 1"), S("Threshold 2"),
             QString(), QString()}),
        Describe<CSequenceTable, &CNetList::SequenceTable>(
            130, "Sequence", "Sequence", false,
            {S("#"), S("Command"), S("Parameter"), S("Desc/Notes/Mess"), S("Version"), QString(),
             QString()}),
        Describe<CSwitchesTable, &CNetList::SwitchesTable>(
            120, "Switches", "Switches", true,
            {S("Connector"), S("Switch Name"), S("Common Name"), QString(), QString()}),
        Describe<CSystemSequenceTable, &CNetList::SequenceListTable>(
            0, "SequenceList", "Sequence Instruction List", false,
            {S("Command"), S("Type1"), S("Type2"), S("Low Value"), S("High Value"),
             S("Description"), S("Version")}),
        Describe<CReverseTable, &CNetList::ReverseTable>(
            100, "Reversible", "Reversible Pairs", true,
            {S("Number"), S("Connector 1"), S("Pin 1"), S("Connector 2"), S("Pin 2"), S("Sequence"),
             S("Netlist")}),
        Describe<CCodeTable, &CNetList::CodeTable>(160, "", "Manual Netlists", false,
                                                   {S("NetList"), S("Command"), S("Parameter(s)"),
                                                    S("Notes"), S("Sequence"), S("Netlist")}),
    };
    return kinds;
}
