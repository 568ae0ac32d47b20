/*
 * Declares, once for each table kind, its columns and what each of them is in the windows, the
 * document file, a PID file, the copy text and the printed report, and builds the program's single
 * array of table descriptions from them. The Col builder gathers one column's settings through
 * chained calls and converts into a TableColumn. Describe adds the kind's names, a factory for its
 * table class and an accessor for the netlist member that keeps the table. MakeRecordFields then
 * derives the field layout of record versions 1 and 2 and each column's field place in them.
 */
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

// Short names for the report alignments, so that each Report call in the table below stays on one
// line.
constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment C = Qt::AlignHCenter;
constexpr Qt::Alignment R = Qt::AlignRight;

// One column as the table below declares it: its array column and heading, then what it is
// besides.
class Col {
public:
    // Every other setting starts at the TableColumn default: no record field, version 1, no PID
    // field, not copied, no report caption and no option. A null heading becomes an empty QString,
    // as with Component's sequence and netlist columns.
    Col(int column, const char* heading) {
        c_.column = column;
        c_.heading = heading ? QString::fromLatin1(heading) : QString();
    }
    // Its field in the document record, from record version `since` on.
    Col& Field(char kind, int field, int16_t since = 1) {
        // For example, .Field('t', 5, 2) on Group's stripe colour gives a text at place 5 from
        // version 2 on, so MakeRecordFields leaves it out of the version 1 layout.
        c_.fieldKind = kind;
        c_.field = int8_t(field);
        c_.sinceVersion = since;
        return *this;
    }
    // The record's first field holds the row's number, not the cell.
    Col& RowNumber() {
        // Below, only the sequence columns of Fixture and Connector set this.
        c_.rowNumber = true;
        return *this;
    }
    // ColourColumns reads this mark. Below, the base and stripe colours of Group and Wire set it.
    Col& Colour() {
        c_.colour = true;
        return *this;
    }
    // CopiedColumns reads this mark. Sequence, Switches and SequenceList mark no column, so their
    // copied list is empty.
    Col& Copied() {
        c_.copied = true;
        return *this;
    }
    Col& Report(const char* caption, int width, Qt::Alignment alignment, double points = 8.25) {
        // The caption pointer is kept rather than copied, so it must live as long as the
        // description; every call below passes a literal. The default 8.25 points matches
        // ReportColumnLook's default, and only Switch Name passes 7.5.
        c_.report.caption = caption;
        c_.report.width = width;
        c_.report.alignment = alignment;
        c_.report.fieldPoints = points;
        return *this;
    }
    Col& Report(const char* caption, int width, Qt::Alignment alignment, ColumnRule rule) {
        // Goes through the first overload, so the field keeps 8.25 points. Used by ReportNumber00
        // and by the Code table's netlist column (BlankRepeats).
        Report(caption, width, alignment);
        c_.report.rule = rule;
        return *this;
    }
    // Printed through "0.00", right-aligned in a narrower field.
    Col& ReportNumber00(const char* caption) {
        // The caption is 1170 twips wide and the field is 810 twips wide from the same left edge,
        // with its text right-aligned. The four Test Parameter measurement columns use it.
        Report(caption, 1170, R, ColumnRule::Number00);
        c_.report.fieldWidth = 810;
        return *this;
    }
    // Its field on the PID line, and its kind there.
    Col& Pid(int field, char kind) {
        // Positions count from 1. A column that never calls this keeps pidField 0, so the PID line
        // holds none of it (for example Lamp Point or Pin's Test Point).
        c_.pidField = int8_t(field);
        c_.pidKind = kind;
        return *this;
    }
    Col& HiddenWhile(const char* option, int16_t value) {
        // The option pointer is kept like the caption. HiddenBy compares the option's value with
        // `value`. For example, Connector's Lamp Board and Lamp Point are hidden while LampPin is
        // 0.
        c_.option = option;
        c_.optionValue = value;
        return *this;
    }
    Col& ShownOnlyWhile(const char* option, int16_t value) {
        // This reverses the test. Switches Qty is shown only while the Switches option is 1; any
        // other value hides it.
        HiddenWhile(option, value);
        c_.shownOnlyAt = true;
        return *this;
    }
    // Converts by copying, which lets a braced list of Col temporaries build the
    // std::vector<TableColumn> that Describe takes.
    operator TableColumn() const { return c_; }

private:
    TableColumn c_;
};

// The field kinds and places of the columns in each record version, from the columns' fields.
void MakeRecordFields(TableDescription& kind) {
    // Builds both record versions from the same columns. Group, for example: at version 1 the
    // sequence field 'i' sits at 0 and the texts at 1 to 4, giving "itttt". At version 2 the
    // stripe colour adds a 't' at 5, giving "ittttt", and its map entry changes from -1 to 5.
    for (int16_t version = 1; version <= 2; ++version) {
        std::string& fields = kind.recordFields[std::size_t(version - 1)];
        TableDescription::FieldMap& map = kind.fieldMaps[std::size_t(version - 1)];
        // -1 marks a column that has no field of its own in this version, such as a column with no
        // kind or a stripe colour at version 1.
        map.at.fill(-1);
        for (const TableColumn& column : kind.columns) {
            // Columns with no field kind are skipped before their field (-1) is used as an index.
            if (!column.fieldKind || column.sinceVersion > version) continue;
            map.at[std::size_t(column.column)] = column.field;
            // Places may be declared in any order (the sequence field 0 usually comes last), so
            // the string grows on demand. A place that no column fills stays a blank.
            if (fields.size() <= std::size_t(column.field)) {
                fields.resize(std::size_t(column.field) + 1, ' ');
            }
            fields[std::size_t(column.field)] = column.fieldKind;
        }
    }
}

// The description of the kind of table class T, whose netlist keeps it in `Member`, with its
// columns in array-column order.
// What a kind is besides its columns, named: its record type in the document file (0: none) and
// the oldest and newest record versions read, its trace name, its caption, and whether every
// netlist has its own.
struct Kind {
    // Build names these with designated initializers. SequenceList sets only its name and caption,
    // so its record and both versions stay 0.
    int16_t record = 0;
    int16_t oldestVersion = 0;
    int16_t version = 0;
    const char* name = "";
    const char* caption = "";
    bool perNetlist = false;
};

// Member is a pointer to the CNetList member that holds this kind's table. T must supply kKind,
// and it must be default-constructible for the factory.
template <class T, auto Member>
TableDescription Describe(const Kind& what, std::vector<TableColumn> columns,
                          std::vector<TableDescription::PidFixed> pidFixed = {}) {
    // The headings are gathered in declaration order before the columns are moved into the
    // description below; after the move the vector could no longer be read.
    QStringList headings;
    for (const TableColumn& column : columns) headings << column.heading;
    // The factory makes an empty table of class T. The accessor answers the netlist's member as
    // its TableSlotBase. Record fields and field maps start empty here.
    TableDescription kind{
        T::kKind,
        what.record,
        QString::fromLatin1(what.name),
        QString::fromLatin1(what.caption),
        what.perNetlist,
        std::move(columns),
        ColumnHeadings(std::move(headings)),
        std::move(pidFixed),
        what.version,
        what.oldestVersion,
        []() -> std::unique_ptr<CTable> { return std::make_unique<T>(); },
        [](const CNetList& netlist) -> const TableSlotBase& { return netlist.*Member; },
        {},
        {},
    };
    // Runs after the columns are in place, because it reads kind.columns.
    MakeRecordFields(kind);
    return kind;
}

}  // namespace

// Column numbers in declaration order. For Group this gives colGroup, colConnector, colPin and
// colBaseColor, because the stripe colour is not copied.
QVector<int> TableDescription::CopiedColumns() const {
    QVector<int> copied;
    for (const TableColumn& column : columns) {
        if (column.copied) copied << column.column;
    }
    return copied;
}

// For Group and Wire this gives the base and stripe colours. The Color kind's own Color column is
// not marked and yields nothing.
QVector<int> TableDescription::ColourColumns() const {
    QVector<int> colours;
    for (const TableColumn& column : columns) {
        if (column.colour) colours << column.column;
    }
    return colours;
}

// The array is a function-local static, built on the first call and the same object on every later
// call. C++ runs its initialisation once, even if first calls overlap.
const std::array<TableDescription, TableDescription::kCount>& TableDescription::Build() {
    using Group = CGroupTable;
    using Fixture = CFixtureTable;
    using Connector = CConnectorTable;
    using Color = CColorTable;
    using Wire = CWireTable;
    using Pin = CPinTable;
    using Splice = CSpliceTable;
    using Component = CComponentTable;
    using Message = CMessageTable;
    using Parameter = CTestParameterTable;
    using Sequence = CSequenceTable;
    using Switch = CSwitchesTable;
    using Instruction = CSystemSequenceTable;
    using Reverse = CReverseTable;
    using Code = CCodeTable;
    // The kinds stand here in this order: Group, Fixture, Connector, Color, Wire, Pin, Splice,
    // Component, Message, Parameter, Sequence, Switch, Instruction, Reverse, Code. A third
    // argument gives PID line places with fixed text that no column's Pid takes. For example,
    // Group's columns use places 1, 2, 3, 5 and 6, and {4, "-1"} fills 4. Connector's columns use
    // 1, 2, 3, 6 and 8, and its pairs fill 4, 5 and 7. Group, Color and Wire read record version
    // 2; the others read only version 1.
    static const std::array<TableDescription, kCount> kinds = {
        Describe<Group, &CNetList::GroupTable>(
            {.record = 70,
             .oldestVersion = 1,
             .version = 2,
             .name = "Groups",
             .caption = "Groups",
             .perNetlist = true},
            {
                Col(Group::colGroup, "Group")
                    .Pid(1, 't')
                    .Field('t', 1)
                    .Copied()
                    .Report("Group", 1800, L),
                Col(Group::colConnector, "Connector")
                    .Pid(2, 't')
                    .Field('t', 2)
                    .Copied()
                    .Report("Connector", 1800, L),
                Col(Group::colPin, "Pin").Pid(3, 't').Field('t', 3).Copied().Report("Pin", 1800, L),
                Col(Group::colBaseColor, "Base Color")
                    .Pid(5, 'c')
                    .Field('t', 4)
                    .Colour()
                    .Copied()
                    .Report("Color(s)", 1800, L),
                Col(Group::colStripeColor, "Stripe Color").Pid(6, 'c').Field('t', 5, 2).Colour(),
                Col(Group::colSequence, "Sequence").Field('i', 0),
                Col(Group::colNetlist, "Netlist"),
            },
            {{4, "-1"}}),
        Describe<Fixture, &CNetList::FixtureTable>(
            {.record = 10,
             .oldestVersion = 1,
             .version = 1,
             .name = "Fixture",
             .caption = "Fixture Connections",
             .perNetlist = true},
            {
                Col(Fixture::colTestPoint, "TestPoint")
                    .Pid(1, 't')
                    .Field('t', 1)
                    .Copied()
                    .Report("Test Point", 990, C),
                Col(Fixture::colConnector, "Connector")
                    .Pid(2, 't')
                    .Field('t', 2)
                    .Copied()
                    .Report("Connector   ", 1800, L),
                Col(Fixture::colPin, "Pin")
                    .Pid(3, 't')
                    .Field('t', 3)
                    .Copied()
                    .Report("Pin", 1800, L),
                Col(Fixture::colSequence, "Sequence").Field('i', 0).RowNumber(),
                Col(Fixture::colNetlist, "Netlist"),
                Col(Fixture::colMainConnector, "Connector"),
                Col(Fixture::colMainPin, "Pin"),
            }),
        Describe<Connector, &CNetList::ConnectorTable>(
            {.record = 20,
             .oldestVersion = 1,
             .version = 1,
             .name = "Connector",
             .caption = "Connectors",
             .perNetlist = true},
            {
                Col(Connector::colConnector, "Connector")
                    .Pid(1, 't')
                    .Field('t', 1)
                    .Copied()
                    .Report("Connector", 1800, L),
                Col(Connector::colPins, "Pins Qty")
                    .Pid(2, 'n')
                    .Field('h', 2)
                    .Copied()
                    .Report("Pins Qty", 810, C),
                Col(Connector::colSwitches, "Switches Qty")
                    .Pid(3, 'n')
                    .Field('h', 3)
                    .Copied()
                    .Report("Switches Qty", 1260, C)
                    .ShownOnlyWhile("Switches", 1),
                Col(Connector::colLampBoard, "Lamp Board")
                    .Pid(8, 'n')
                    .Field('h', 4)
                    .Copied()
                    .Report("Lamp Board", 1260, C)
                    .HiddenWhile("LampPin", 0),
                Col(Connector::colLampPoint, "Lamp Point")
                    .Field('h', 5)
                    .Copied()
                    .Report("Lamp Point", 1260, C)
                    .HiddenWhile("LampPin", 0),
                Col(Connector::colGrid, "Grid          ")
                    .Pid(6, 't')
                    .Field('t', 6)
                    .Copied()
                    .Report("Grid", 1800, C)
                    .HiddenWhile("GridLocation", 0),
                Col(Connector::colSequence, "Sequence").Field('i', 0).RowNumber(),
                Col(Connector::colNetlist, "Netlist"),
            },
            {{4, "0"}, {5, "0"}, {7, "-1"}}),
        Describe<Color, &CNetList::ColorTable>(
            {.record = 40,
             .oldestVersion = 1,
             .version = 2,
             .name = "Color",
             .caption = "Wire Colors"},
            {
                Col(Color::colNumber, "Number")
                    .Pid(2, 'n')
                    .Field('h', 1)
                    .Copied()
                    .Report("Number", 900, C),
                Col(Color::colColor, "Color")
                    .Pid(1, 't')
                    .Field('t', 2)
                    .Copied()
                    .Report("Color(s)", 1800, L),
                Col(Color::colSequence, "Display Value").Field('i', 0),
                Col(Color::colNetlist, "ColorID"),
                Col(Color::colUnused, "Sequence"),
            }),
        Describe<Wire, &CNetList::WireTable>(
            {.record = 30,
             .oldestVersion = 1,
             .version = 2,
             .name = "Wire",
             .caption = "Wires",
             .perNetlist = true},
            {
                Col(Wire::colWire, "Wire")
                    .Pid(1, 't')
                    .Field('t', 1)
                    .Copied()
                    .Report("Wire", 1800, L),
                Col(Wire::colBaseColor, "Base Color")
                    .Pid(3, 'c')
                    .Field('t', 2)
                    .Colour()
                    .Copied()
                    .Report("Color(s)", 1800, L),
                Col(Wire::colStripeColor, "Stripe Color").Pid(4, 'c').Field('t', 3, 2).Colour(),
                Col(Wire::colSequence, "Sequence").Field('i', 0),
                Col(Wire::colNetlist, "Netlist"),
            },
            {{2, "0"}, {5, "0"}}),
        Describe<Pin, &CNetList::PinTable>(
            {.record = 60,
             .oldestVersion = 1,
             .version = 1,
             .name = "Pin",
             .caption = "Pins",
             .perNetlist = true},
            {
                Col(Pin::colConnector, "Connector")
                    .Pid(1, 't')
                    .Field('t', 1)
                    .Copied()
                    .Report("Connector", 1800, L),
                Col(Pin::colPin, "Pin").Pid(2, 't').Field('t', 2).Copied().Report("Pin", 1800, L),
                Col(Pin::colWire, "Wire")
                    .Pid(3, 't')
                    .Field('t', 3)
                    .Copied()
                    .Report("Wire", 1800, L),
                Col(Pin::colTestPoint, "Test Point").Copied().Report("Test Point", 990, C),
                Col(Pin::colSequence, "Sequence").Field('i', 0),
                Col(Pin::colNetlist, "Netlist"),
            }),
        Describe<Splice, &CNetList::SpliceTable>(
            {.record = 110,
             .oldestVersion = 1,
             .version = 1,
             .name = "Splice",
             .caption = "Splices",
             .perNetlist = true},
            {
                Col(Splice::colNumber, "Number")
                    .Pid(1, 'n')
                    .Field('h', 1)
                    .Copied()
                    .Report("Number", 810, C),
                Col(Splice::colWire, "Wire")
                    .Pid(2, 't')
                    .Field('t', 2)
                    .Copied()
                    .Report("Wire", 1800, L),
                Col(Splice::colSequence, "Sequence").Field('i', 0),
                Col(Splice::colNetlist, "Netlist"),
            }),
        Describe<Component, &CNetList::ComponentTable>(
            {.record = 50,
             .oldestVersion = 1,
             .version = 1,
             .name = "Component",
             .caption = "Components",
             .perNetlist = true},
            {
                Col(Component::colType, "   Type    ")
                    .Pid(1, 't')
                    .Field('t', 1)
                    .Copied()
                    .Report("Type", 1440, L),
                Col(Component::colNumber, "Number")
                    .Pid(2, 'n')
                    .Field('h', 2)
                    .Copied()
                    .Report("Number", 720, C),
                Col(Component::colWire1, "Wire 1")
                    .Pid(3, 't')
                    .Field('t', 3)
                    .Copied()
                    .Report("Wire 1", 1800, L),
                Col(Component::colWire2, "Wire 2")
                    .Pid(4, 't')
                    .Field('t', 4)
                    .Copied()
                    .Report("Wire 2", 1800, L),
                Col(Component::colValue, "Value").Field('h', 5),
                Col(Component::colLowerTol, "Lower Tol.").Field('h', 6),
                Col(Component::colUpperTol, "Upper Tol.").Field('h', 7),
                Col(Component::colParameter, "Parameter")
                    .Pid(5, 't')
                    .Field('t', 8)
                    .Copied()
                    .Report("Parameter", 990, C),
                Col(Component::colSequence, nullptr).Field('i', 0),
                Col(Component::colNetlist, nullptr),
            }),
        Describe<Message, &CNetList::MessageTable>(
            {.record = 80,
             .oldestVersion = 1,
             .version = 1,
             .name = "Message",
             .caption = "Messages"},
            {
                Col(Message::colNumber, "Number  ")
                    .Pid(1, 'n')
                    .Field('h', 1)
                    .Copied()
                    .Report("Number", 810, C),
                Col(Message::colMessage, "Message          ")
                    .Pid(2, 'r')
                    .Field('t', 2)
                    .Copied()
                    .Report(" Message", 9810, L),
                Col(Message::colSequence, "Sequence").Field('i', 0),
                Col(Message::colNetlist, "Netlist"),
            }),
        Describe<Parameter, &CNetList::TestParameterTable>(
            {.record = 90,
             .oldestVersion = 1,
             .version = 1,
             .name = "TestParameter",
             .caption = "Test Parameters"},
            {
                Col(Parameter::colIndex, "     ").Field('h', 1).Report("  Number  ", 900, C),
                Col(Parameter::colTestVoltage, "Test Voltage")
                    .Pid(2, 'n')
                    .Field('d', 2)
                    .ReportNumber00(" Test Voltage "),
                Col(Parameter::colTestCurrent, "Test Current")
                    .Pid(3, 'n')
                    .Field('d', 3)
                    .ReportNumber00(" Test Current "),
                Col(Parameter::colThreshold1, "Threshold 1")
                    .Pid(4, 'n')
                    .Field('d', 4)
                    .ReportNumber00("Threshhold 1"),
                Col(Parameter::colThreshold2, "Threshold 2")
                    .Pid(5, 'n')
                    .Field('d', 5)
                    .ReportNumber00("Threshhold 2"),
                Col(Parameter::colSequence, nullptr).Field('i', 0),
                Col(Parameter::colNetlist, nullptr),
            }),
        Describe<Sequence, &CNetList::SequenceTable>(
            {.record = 130,
             .oldestVersion = 1,
             .version = 1,
             .name = "Sequence",
             .caption = "Sequence"},
            {
                Col(Sequence::colStep, "#").Pid(1, 'n').Field('h', 1).Report("Number", 810, C),
                Col(Sequence::colCommand, "Command")
                    .Pid(2, 't')
                    .Field('t', 2)
                    .Report("Command", 1800, L),
                Col(Sequence::colParameter, "Parameter")
                    .Pid(3, 't')
                    .Field('t', 3)
                    .Report("Parameter", 1800, L),
                Col(Sequence::colDescription, "Desc/Notes/Mess")
                    .Field('t', 4)
                    .Report("Description/Notes/Message", 5940, L),
                Col(Sequence::colVersion, "Version").Field('t', 5),
                Col(Sequence::colSequence, nullptr).Field('i', 0),
                Col(Sequence::colNetlist, nullptr),
            }),
        Describe<Switch, &CNetList::SwitchesTable>(
            {.record = 120,
             .oldestVersion = 1,
             .version = 1,
             .name = "Switches",
             .caption = "Switches",
             .perNetlist = true},
            {
                Col(Switch::colConnector, "Connector")
                    .Pid(1, 't')
                    .Field('t', 1)
                    .Report("Connector", 1800, L),
                Col(Switch::colSwitch, "Switch Name")
                    .Pid(2, 't')
                    .Field('t', 2)
                    .Report("Switch Name", 1800, L, 7.5),
                Col(Switch::colCommon, "Common Name").Pid(3, 't').Field('t', 3),
                Col(Switch::colSequence, nullptr).Field('i', 0),
                Col(Switch::colNetlist, nullptr),
            }),
        Describe<Instruction, &CNetList::SequenceListTable>(
            {.name = "SequenceList", .caption = "Sequence Instruction List"},
            {
                Col(Instruction::colCommand, "Command").Report("Command", 1800, L),
                Col(Instruction::colType1, "Type1").Report("Type 1", 630, C),
                Col(Instruction::colType2, "Type2").Report("Type 2", 630, C),
                Col(Instruction::colLowValue, "Low Value").Report("Low Value", 990, C),
                Col(Instruction::colHighValue, "High Value").Report("High Value", 990, C),
                Col(Instruction::colDescription, "Description").Report("Description", 3780, L),
                Col(Instruction::colVersion, "Version").Report("Version", 810, C),
            }),
        Describe<Reverse, &CNetList::ReverseTable>(
            {.record = 100,
             .oldestVersion = 1,
             .version = 1,
             .name = "Reversible",
             .caption = "Reversible Pairs",
             .perNetlist = true},
            {
                Col(Reverse::colNumber, "Number")
                    .Pid(1, 'n')
                    .Field('h', 1)
                    .Copied()
                    .Report("Number", 900, C),
                Col(Reverse::colConnector1, "Connector 1")
                    .Pid(2, 't')
                    .Field('t', 2)
                    .Copied()
                    .Report("Connector 1", 1800, L),
                Col(Reverse::colPin1, "Pin 1")
                    .Pid(3, 't')
                    .Field('t', 3)
                    .Copied()
                    .Report("Pin 1", 1800, L),
                Col(Reverse::colConnector2, "Connector 2")
                    .Pid(4, 't')
                    .Field('t', 4)
                    .Copied()
                    .Report("Connector 2", 1800, L),
                Col(Reverse::colPin2, "Pin 2")
                    .Pid(5, 't')
                    .Field('t', 5)
                    .Copied()
                    .Report("Pin 2", 1800, L),
                Col(Reverse::colSequence, "Sequence").Field('i', 0),
                Col(Reverse::colNetlist, "Netlist"),
            }),
        Describe<Code, &CNetList::CodeTable>(
            {.record = 160,
             .oldestVersion = 1,
             .version = 1,
             .name = "",
             .caption = "Manual Netlists"},
            {
                Col(Code::colNetList, "NetList")
                    .Pid(1, 't')
                    .Field('t', 1)
                    .Copied()
                    .Report("Netlist", 1800, L, ColumnRule::BlankRepeats),
                Col(Code::colCommand, "Command")
                    .Pid(2, 't')
                    .Field('t', 2)
                    .Copied()
                    .Report("Command", 1170, L),
                Col(Code::colParameters, "Parameter(s)")
                    .Pid(3, 'r')
                    .Field('t', 3)
                    .Copied()
                    .Report("Parameter(s)", 1440, L),
                Col(Code::colNotes, "Notes")
                    .Pid(4, 'r')
                    .Field('t', 4)
                    .Copied()
                    .Report("Notes", 5850, C),
                Col(Code::colSequence, "Sequence").Field('i', 0),
                Col(Code::colNetlist, "Netlist"),
            }),
    };
    // Several columns reach only some of the outputs. Pin's Test Point is copied and printed but
    // has no record field and no PID field. Component's Value and tolerances are stored but are
    // not on the PID line, copied or printed. Sequence's description and version are stored and
    // the description printed, but neither is on the PID line. SequenceList has only headings and
    // report columns, with no record and no netlist of its own. Code's name is empty, and its
    // netlist column prints blank when it repeats the row above.
    return kinds;
}
