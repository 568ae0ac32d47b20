/*
 * Turns the records of one block of the document file into rows of a table. AddTableRecords picks
 * the table's class by record type and looks up each column's field index once from the version's
 * field map. It then calls next() once for each row, in order, and hands that record's fields to
 * the class's AddRecord_v1. RecordReading holds the three points where the document reader and the
 * table import read a record differently: old colour pairs, a fixture linked to MAIN, and the
 * manual netlist's name. Rows are numbered from 1, each with the record's sequence number and the
 * block's netlist index.
 */
#pragma once

#include <QLatin1String>
#include <QString>
#include <cstdint>
#include <utility>

#include "document/DocumentRecordLayout.h"
#include "document/modSupportFiles.h"
#include "model/CCodeTable.h"
#include "model/CColorTable.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMessageTable.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/RowLimitRefusals.h"
#include "model/TableDescription.h"
#include "model/modText.h"
#include "platform/Variant.h"

// How a table record of the document file becomes a row: each column taken from its field in
// the record's version (TableDescription::FieldsOf) and handed to the table's AddRecord_v1. The
// reader of a document and the table import both read records here; they differ only where
// `RecordReading` says.
struct RecordReading {
    // A version 1 colour field ("BASE/STRIPE") split into base and stripe; else kept whole as
    // the base colour, the stripe empty.
    bool splitOldColours;
    // A fixture record whose point is "MAIN" marks the tab linked to MAIN's fixture, and adds no
    // row.
    bool mainFixture;
    // The manual netlist's name trimmed.
    bool trimCodeNetlist;
};

// Rows 1..count of `table` (the kind of record type `type`) from the records `next()` answers in
// turn, each of which answers Text, Int16, Int32 and Double by field; field 0 of every record is
// its sequence number. The fields of the columns are looked up once for the block. The table's
// own AddRecord_v1 answer is not looked at: its limits count their refusals in `refusals`.
template <class NextRecord>
void AddTableRecords(CTable& table, int16_t type, const TableDescription::FieldMap& f, int count,
                     NextRecord&& next, int16_t netlistIndex, const RecordReading& how,
                     RowLimitRefusals::Gathering& refusals) {
    // Calls next() exactly count times, for rows 1 to count, so with a count of 0 or less no
    // record is read. A record that next() returns by value lives through its call of add, because
    // binding it to a const reference extends its lifetime.
    const auto each = [&](auto&& add) {
        for (int row = 1; row <= count; ++row) {
            const auto& record = next();
            add(row, record, record.Int32(DocField::SequenceNumber));
        }
    };
    // A base and a stripe colour: a record without a field of the stripe's (version 1) holds
    // both in the base colour's.
    const auto colours = [&](const auto& record, int baseField, int stripeField, QString& base,
                             QString& stripe) {
        // A field index of 0 or more means the version has a stripe field. For example, "RED/BLUE"
        // in a version 1 record gives base RED and stripe BLUE when splitOldColours is set, and
        // base "RED/BLUE" otherwise. In that last case the stripe is not assigned, so callers pass
        // in empty strings.
        if (stripeField >= 0) {
            base = record.Text(baseField);
            stripe = record.Text(stripeField);
        } else if (how.splitOldColours) {
            SplitAtSlash(record.Text(baseField), base, stripe);
        } else {
            base = record.Text(baseField);
        }
    };
    switch (type) {
        case DocRecordType::Fixture: {
            using T = CFixtureTable;
            // The record type alone decides the class the table is cast to, so the caller must
            // hand over a table of that kind; nothing in this function checks it.
            auto& fixture = static_cast<T&>(table);
            const int point = f[T::colTestPoint], connector = f[T::colConnector],
                      pin = f[T::colPin];
            each([&](int row, const auto& record, int32_t sequence) {
                // The point is read once and handed on: a copy given up costs an atomic operation.
                QString text = record.Text(point);
                // A point of "MAIN" (compared trimmed, so " MAIN " counts) only sets gridMain.
                // That row number then gets no record, while the following records keep their own
                // row numbers.
                if (how.mainFixture && TrimView(text) == QLatin1String("MAIN")) {
                    fixture.gridMain = true;
                } else {
                    // The point text is moved in, while connector and pin are wrapped as Variants
                    // for this table's AddRecord_v1.
                    fixture.AddRecord_v1(row, std::move(text), Variant(record.Text(connector)),
                                         Variant(record.Text(pin)), sequence, netlistIndex);
                }
            });
            break;
        }
        case DocRecordType::Connector: {
            using T = CConnectorTable;
            auto& connectors = static_cast<T&>(table);
            const int name = f[T::colConnector], pins = f[T::colPins], switches = f[T::colSwitches],
                      board = f[T::colLampBoard], lamp = f[T::colLampPoint], grid = f[T::colGrid];
            each([&](int row, const auto& record, int32_t sequence) {
                // Pin count, switches, lamp board and lamp point are read as Int16, so a field
                // stored as another type arrives as 0.
                connectors.AddRecord_v1(row, record.Text(name), record.Int16(pins),
                                        record.Int16(switches), record.Int16(board),
                                        record.Int16(lamp), record.Text(grid), sequence,
                                        netlistIndex);
            });
            break;
        }
        case DocRecordType::Wire: {
            using T = CWireTable;
            auto& wires = static_cast<T&>(table);
            const int wire = f[T::colWire], baseField = f[T::colBaseColor],
                      stripeField = f[T::colStripeColor];
            // Wires and groups share the colours rule, so both split or keep an old "BASE/STRIPE"
            // field the same way.
            each([&](int row, const auto& record, int32_t sequence) {
                QString base, stripe;
                colours(record, baseField, stripeField, base, stripe);
                wires.AddRecord_v1(row, record.Text(wire), std::move(base), sequence, netlistIndex,
                                   std::move(stripe));
            });
            break;
        }
        case DocRecordType::Color: {
            using T = CColorTable;
            auto& colors = static_cast<T&>(table);
            const int number = f[T::colNumber], name = f[T::colColor];
            each([&](int row, const auto& record, int32_t sequence) {
                // Colour, Message and Sequence rows get the refusal gathering, in which their
                // AddRecord_v1 counts the rows it turns away over the table's limit.
                colors.AddRecord_v1(row, record.Int16(number), record.Text(name), sequence,
                                    netlistIndex, &refusals);
            });
            break;
        }
        case DocRecordType::Component: {
            using T = CComponentTable;
            auto& components = static_cast<T&>(table);
            const int kind = f[T::colType], number = f[T::colNumber], wire1 = f[T::colWire1],
                      wire2 = f[T::colWire2], value = f[T::colValue], lower = f[T::colLowerTol],
                      upper = f[T::colUpperTol], parameter = f[T::colParameter];
            each([&](int row, const auto& record, int32_t sequence) {
                // Value and both tolerances are read as Int16, not Double: a record whose field
                // holds a double gives 0 here.
                components.AddRecord_v1(row, record.Text(kind), record.Int16(number),
                                        record.Text(wire1), record.Text(wire2), record.Int16(value),
                                        record.Int16(lower), record.Int16(upper),
                                        record.Text(parameter), sequence, netlistIndex);
            });
            break;
        }
        case DocRecordType::Pin: {
            using T = CPinTable;
            auto& pins = static_cast<T&>(table);
            const int connector = f[T::colConnector], pin = f[T::colPin], wire = f[T::colWire];
            each([&](int row, const auto& record, int32_t sequence) {
                pins.AddRecord_v1(row, record.Text(connector), record.Text(pin), record.Text(wire),
                                  sequence, netlistIndex);
            });
            break;
        }
        case DocRecordType::Group: {
            using T = CGroupTable;
            auto& groups = static_cast<T&>(table);
            const int group = f[T::colGroup], connector = f[T::colConnector], pin = f[T::colPin],
                      baseField = f[T::colBaseColor], stripeField = f[T::colStripeColor];
            each([&](int row, const auto& record, int32_t sequence) {
                QString base, stripe;
                colours(record, baseField, stripeField, base, stripe);
                groups.AddRecord_v1(row, record.Text(group), record.Text(connector),
                                    record.Text(pin), std::move(base), sequence, netlistIndex,
                                    std::move(stripe));
            });
            break;
        }
        case DocRecordType::Message: {
            using T = CMessageTable;
            auto& messages = static_cast<T&>(table);
            const int number = f[T::colNumber], text = f[T::colMessage];
            each([&](int row, const auto& record, int32_t sequence) {
                // Each message row carries its number and text, and refusals over the message
                // table's limit go to the same gathering.
                messages.AddRecord_v1(row, record.Int16(number), record.Text(text), sequence,
                                      netlistIndex, &refusals);
            });
            break;
        }
        case DocRecordType::TestParameter: {
            using T = CTestParameterTable;
            auto& parameters = static_cast<T&>(table);
            const int index = f[T::colIndex], voltage = f[T::colTestVoltage],
                      current = f[T::colTestCurrent], threshold1 = f[T::colThreshold1],
                      threshold2 = f[T::colThreshold2];
            each([&](int row, const auto& record, int32_t sequence) {
                // The test voltage, current and both thresholds are the only fields read as
                // Double; a field of another type gives 0.0.
                parameters.AddRecord_v1(row, record.Int16(index), record.Double(voltage),
                                        record.Double(current), record.Double(threshold1),
                                        record.Double(threshold2), sequence, netlistIndex);
            });
            break;
        }
        case DocRecordType::Reverse: {
            using T = CReverseTable;
            auto& pairs = static_cast<T&>(table);
            const int number = f[T::colNumber], connector1 = f[T::colConnector1],
                      pin1 = f[T::colPin1], connector2 = f[T::colConnector2], pin2 = f[T::colPin2];
            each([&](int row, const auto& record, int32_t sequence) {
                // Each reversible pair is a number with two connector and pin pairs, all read as
                // text except the number.
                pairs.AddRecord_v1(row, record.Int16(number), record.Text(connector1),
                                   record.Text(pin1), record.Text(connector2), record.Text(pin2),
                                   sequence, netlistIndex);
            });
            break;
        }
        case DocRecordType::Splice: {
            using T = CSpliceTable;
            auto& splices = static_cast<T&>(table);
            const int number = f[T::colNumber], wire = f[T::colWire];
            each([&](int row, const auto& record, int32_t sequence) {
                splices.AddRecord_v1(row, record.Int16(number), record.Text(wire), sequence,
                                     netlistIndex);
            });
            break;
        }
        case DocRecordType::Switch: {
            using T = CSwitchesTable;
            auto& switches = static_cast<T&>(table);
            const int connector = f[T::colConnector], name = f[T::colSwitch],
                      common = f[T::colCommon];
            each([&](int row, const auto& record, int32_t sequence) {
                switches.AddRecord_v1(row, record.Text(connector), record.Text(name),
                                      record.Text(common), sequence, netlistIndex);
            });
            break;
        }
        case DocRecordType::Sequence: {
            using T = CSequenceTable;
            auto& sequence = static_cast<T&>(table);
            const int step = f[T::colStep], command = f[T::colCommand],
                      parameter = f[T::colParameter], description = f[T::colDescription],
                      version = f[T::colVersion];
            // The sequence number is named `number` here because `sequence` already names the
            // table.
            each([&](int row, const auto& record, int32_t number) {
                sequence.AddRecord_v1(row, record.Int16(step), record.Text(command),
                                      record.Text(parameter), record.Text(description),
                                      record.Text(version), number, netlistIndex, &refusals);
            });
            break;
        }
        case DocRecordType::Code: {
            using T = CCodeTable;
            auto& codes = static_cast<T&>(table);
            const int netlist = f[T::colNetList], command = f[T::colCommand],
                      parameters = f[T::colParameters], notes = f[T::colNotes];
            each([&](int row, const auto& record, int32_t sequence) {
                QString name = record.Text(netlist);
                // Only the manual netlist's name is trimmed, and only when the reading asks for
                // it; the table import keeps it as read.
                if (how.trimCodeNetlist) name = Trim(name);
                codes.AddRecord_v1(row, std::move(name), record.Text(command),
                                   record.Text(parameters), record.Text(notes), sequence,
                                   netlistIndex);
            });
            break;
        }
        // A record type with no case adds no row and never calls next(), so none of the block's
        // records are read.
        default:
            break;
    }
}
