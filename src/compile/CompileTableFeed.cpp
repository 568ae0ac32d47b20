/*
 * Turns the compile source's tables into calls on the compiler facade. Each public entry wraps its
 * row walk in Walked. Inside, Sent throws the Failure of any facade call; the handler of the row
 * or place catches it, names where it happened, and rethrows, and Walked turns it back into an
 * Expected. MainTables carries one flag across its steps: before the sequence meets its first
 * macro a failure ends the feed, and after it failures are logged through LogSkipped and the walk
 * goes on. SendMainTableRows fixes the order the control receives MAIN's tables in: sequence, used
 * macros, parameters, component library, kept labels, instructions.
 */
#include "compile/CompileTableFeed.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <type_traits>

#include "compile/CompileRowReader.h"
#include "compile/CompileSource.h"
#include "compile/CompilerFacade.h"
#include "model/CCodeTable.h"
#include "model/CComponent.h"
#include "model/CComponentTable.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CGroupTable.h"
#include "model/CMacro.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CPinTable.h"
#include "model/CReverseTable.h"
#include "model/CSequenceTable.h"
#include "model/CSpliceTable.h"
#include "model/CSwitchesTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/CTestParameterTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {

// The answer of a call inside the walk over the rows; its failure is thrown to the feed's
// border.
template <class T>
T Sent(Expected<T>&& sent) {
    // The thrown value is the call's own Failure. It unwinds to the nearest catch that places it,
    // then to Walked.
    if (!sent) throw sent.Error();
    return std::move(sent).Value();
}
void Sent(Expected<void>&& sent) {
    if (!sent) throw sent.Error();
}

// The border of the feed: the walk's answer, or the failure thrown inside it.
template <class Walk>
auto Walked(Walk&& walk) -> Expected<decltype(walk())> {
    try {
        // A void walk answers Success. A value walk answers its value, so CompileCodeRows' int32_t
        // becomes Expected<int32_t>.
        if constexpr (std::is_void_v<decltype(walk())>) {
            walk();
            return Success();
        } else {
            return walk();
        }
    } catch (const Failure& failure) {
        // Only Failure is caught here; any other exception passes through the feed.
        return failure;
    }
}

// The analyzer's code of a component type.
QString DeviceCode(const QString& type) {
    static const QHash<QString, QString> codes{
        {QStringLiteral("DIODE"), QStringLiteral("DIOM")},
        {QStringLiteral("RESISTOR"), QStringLiteral("RESM")},
        {QStringLiteral("P_CAPACITOR"), QStringLiteral("PCAP")},
        {QStringLiteral("K_RESISTOR"), QStringLiteral("KEL")},
        {QStringLiteral("CAPACITOR"), QStringLiteral("CAP")},
        {QStringLiteral("UNET"), QStringLiteral("UNET")},
    };
    // The lookup is exact and case-sensitive. A type not listed passes unchanged, so "FUSE" and
    // "diode" go as they are.
    return codes.value(type, type);
}

// A colour cell as the compiler takes it: "(none)" and "0" mean no colour.
QString ColorText(const Variant& cell) {
    const QString text = Trim(NullToString(cell));
    // The cell is trimmed first, so " (none) " also means no colour. Any other text, such as
    // "RED", passes as it is.
    return text == QLatin1String("(none)") || text == QLatin1String("0") ? QString() : text;
}

// MAIN's shared tables, step by step. A failing call fails the run naming its place until the
// first macro of the sequence is met; from then on it is left out, logged, and the rest goes on.
class MainTables {
public:
    // Needs the source to have MAIN with an instruction table. That table, prepared copy or own,
    // is fixed here for every later step.
    MainTables(CompilerFacade& compiler, const CompileSource& source,
               const CompileTableFeed::LogSkipped& logSkipped)
        : c_(compiler),
          source_(source),
          main_(source.Main()),
          instructions_(*source.MainTable<CSystemSequenceTable>()),
          logSkipped_(logSkipped) {}

    // The sequence's commands; answers the macros it uses, each once, in the order first met.
    QStringList SendSequence() {
        const CSequenceTable& sequenceTable = *source_.MainTable<CSequenceTable>();
        const QString sequenceName = CompileRowReader::TablePlace(sequenceTable, *main_);
        const RecordArray& sequence = sequenceTable.gridarray;
        QStringList usedMacros;
        QSet<QString> seen;
        for (int row = 1; row <= sequence.RowCount(); ++row) {
            const CompileRowReader cells(sequenceName, sequence, row);
            // Trimmed once, so the call, the IsMacro test and the duplicate check all see the same
            // command.
            const QString command = Trim(cells.Text(CSequenceTable::colCommand));
            AtRow(cells, [&] {
                Sent(c_.AddSequence(command, Trim(cells.Text(CSequenceTable::colParameter))));
            });
            // The macro row's own AddSequence is sent before the flag turns on. A failure on the
            // first macro row still ends the feed; only the calls after it are skipped.
            if (instructions_.IsMacro(command)) {
                skipFailures_ = true;
                // Duplicates are found in upper case, but the first spelling is kept: "Mac1" then
                // "MAC1" leaves only "Mac1".
                if (!seen.contains(command.toUpper())) {
                    seen.insert(command.toUpper());
                    usedMacros << command;
                }
            }
        }
        return usedMacros;
    }

    // The library's lines of each used macro.
    void SendMacros(const Collection<CMacro>& library, const QStringList& usedMacros) {
        for (const QString& used : usedMacros) {
            for (const CMacro& macro : library) {
                // Each library entry with that name, trimmed and upper-cased, sends one line, in
                // library order. The macros go in the order the sequence first used them.
                if (UTrim(macro.MacroName) != used.toUpper()) continue;
                At(QStringLiteral("macro %1 of the macro library").arg(macro.MacroName),
                   [&] { Sent(c_.AddMacro(macro.MacroName, macro.Command, macro.Parameter)); });
            }
        }
    }

    // The document's test parameters, then the rows of the Test Parameter table.
    void SendTestParameters(CParamList& params) {
        // When the sequence used a macro, skipping is already on, so these failures are logged and
        // passed over too.
        At(QStringLiteral("the document's test parameters"), [&] {
            auto value = [&](const char* name) {
                VariantError error = VariantError::None;
                // ToSingle reports a cell it cannot convert through `error`; the value is only
                // used when error stays None.
                const float v = params.Val(QLatin1String(name)).ToSingle(&error);
                if (error != VariantError::None) {
                    throw Failure::Said(
                        QStringLiteral("%1 in the document parameter %2.")
                            .arg(CompileRowReader::ErrorName(error), QLatin1String(name)));
                }
                return v;
            };
            const float threshold = value("Threshold");
            // The document's single Threshold goes as both threshold arguments, between voltage
            // and current.
            Sent(c_.AddParameter(value("TestVoltage"), threshold, threshold, value("TestCurrent")));
        });
        const CTestParameterTable& parametersTable = *source_.MainTable<CTestParameterTable>();
        const QString parametersName = CompileRowReader::TablePlace(parametersTable, *main_);
        const RecordArray& parameters = parametersTable.gridarray;
        for (int row = 1; row <= parameters.RowCount(); ++row) {
            const CompileRowReader cells(parametersName, parameters, row);
            AtRow(cells, [&] {
                // A row whose Threshold 1 reads "N/A" sends four zeros, and its other cells are
                // never converted, so they cannot fail it.
                if (Trim(cells.Text(CTestParameterTable::colThreshold1)) == QLatin1String("N/A")) {
                    Sent(c_.AddParameter(0, 0, 0, 0));
                } else {
                    // Threshold 2 goes before Threshold 1 in the call. Each cell that fails to
                    // convert names its caption through the row reader.
                    Sent(c_.AddParameter(
                        cells.Single(CTestParameterTable::colTestVoltage, "Test Voltage"),
                        cells.Single(CTestParameterTable::colThreshold2, "Threshold 2"),
                        cells.Single(CTestParameterTable::colThreshold1, "Threshold 1"),
                        cells.Single(CTestParameterTable::colTestCurrent, "Test Current")));
                }
            });
        }
    }

    void SendComponentLibrary(const Collection<CComponent>& library) {
        // A 1-based count of the library entries names the entry whose call failed.
        int entry = 0;
        for (const CComponent& component : library) {
            ++entry;
            At(QStringLiteral("entry %1 of the component library").arg(entry), [&] {
                // The control names a part's sides by its third and fourth arguments.
                Sent(c_.AddDeviceType(DeviceCode(component.ComponentName), component.Description,
                                      component.Side1, component.Side2));
            });
        }
    }

    // The label rows a scan kept from the previous session, as messages.
    void SendLabels(const RecordArray& labels, const QString& name) {
        // The rows are taken in table order; each row's number and message go as one message.
        for (int row = 1; row <= labels.RowCount(); ++row) {
            const CompileRowReader cells(name, labels, row);
            AtRow(cells, [&] {
                Sent(c_.AddMessage(cells.Text(CMessageTable::colNumber),
                                   cells.Text(CMessageTable::colMessage)));
            });
        }
    }

    // The instruction list.
    void SendInstructions() {
        const QString listName = CompileRowReader::TablePlace(instructions_, *main_);
        for (int row = 1; row <= instructions_.gridarray.RowCount(); ++row) {
            // The rows are read from the instruction table fixed at construction, not looked up
            // again.
            const CompileRowReader cells(listName, instructions_.gridarray, row);
            AtRow(cells, [&] {
                Sent(c_.AddSeqInstruction(
                    Trim(cells.Text(CSystemSequenceTable::colCommand)),
                    cells.Long(CSystemSequenceTable::colType2, "Type2"),
                    cells.Long(CSystemSequenceTable::colLowValue, "Low Value"),
                    cells.Long(CSystemSequenceTable::colHighValue, "High Value"),
                    Trim(cells.Text(CSystemSequenceTable::colDescription))));
            });
        }
    }

private:
    // A call for a table row; a failure names the row.
    template <class Call>
    void AtRow(const CompileRowReader& cells, Call&& call) {
        // A failure is placed at the row only when it is rethrown. A skipped one is logged with
        // its bare message.
        Send(call, [&cells](const Failure& e) { return cells.Placed(e); });
    }
    // A call outside a table row; a failure names `place`.
    template <class Call>
    void At(const QString& place, Call&& call) {
        Send(call, [&place](const Failure& e) { return CompileRowReader::Placed(e, place); });
    }
    template <class Call, class Place>
    void Send(Call& call, Place&& placed) {
        try {
            call();
        } catch (const Failure& e) {
            // Before the first macro, the placed failure leaves the step and ends the whole
            // main-table feed. After it, the failure is logged and the loop moves to the next row.
            if (!skipFailures_) throw placed(e);
            logSkipped_(QStringLiteral("A call after the first macro"), e.Message());
        }
    }

    CompilerFacade& c_;
    const CompileSource& source_;
    const std::shared_ptr<CNetList> main_;
    const CSystemSequenceTable& instructions_;
    const CompileTableFeed::LogSkipped& logSkipped_;
    // Only ever turned on. A new MainTables is built for each SendMainTableRows, so each feed
    // starts with it off.
    bool skipFailures_ = false;
};

}  // namespace

// Holds references to the facade and the source, which must outlive the feed; the logging callback
// is moved in.
CompileTableFeed::CompileTableFeed(CompilerFacade& compiler, const CompileSource& source,
                                   LogSkipped logSkipped)
    : compiler_(compiler), source_(source), logSkipped_(std::move(logSkipped)) {}

Expected<void> CompileTableFeed::SendMessages() {
    // No skipping here: the first failed message row ends the feed, named by its row.
    return Walked([this] { SendMessageRows(); });
}

void CompileTableFeed::SendMessageRows() {
    CompilerFacade& c = compiler_;
    const std::shared_ptr<CNetList> main = source_.Main();
    // Read through MainTable, so a test compile's prepared messages (station messages included)
    // are the ones sent.
    const CMessageTable& messages = *source_.MainTable<CMessageTable>();
    const QString messagesName = CompileRowReader::TablePlace(messages, *main);
    for (int row = 1; row <= messages.gridarray.RowCount(); ++row) {
        const CompileRowReader cells(messagesName, messages.gridarray, row);
        try {
            Sent(c.AddMessage(cells.Text(CMessageTable::colNumber),
                              cells.Text(CMessageTable::colMessage)));
        } catch (const Failure& e) {
            throw cells.Placed(e);
        }
    }
}

Expected<void> CompileTableFeed::SendMainTables(int16_t plabelState, int16_t plabel2State) {
    return Walked([&] { SendMainTableRows(plabelState, plabel2State); });
}

void CompileTableFeed::SendMainTableRows(int16_t plabelState, int16_t plabel2State) {
    Document& shared = source_.Compiled();
    MainTables main(compiler_, source_, logSkipped_);
    // The sequence goes first. It answers the macros to send, and once it meets a macro it turns
    // skipping on for every later step.
    const QStringList usedMacros = main.SendSequence();
    main.SendMacros(shared.MacroLibrary(), usedMacros);
    main.SendTestParameters(shared.ParamList());
    main.SendComponentLibrary(shared.ComponentLibrary());
    // The labels are the document's own: a test compile's preparation adds messages only.
    const std::shared_ptr<CNetList> owner = source_.Main();
    // Taken from MAIN's own message table, not the prepared copy, so the kept label rows are the
    // document's.
    const CMessageTable& messages = *owner->MessageTable;
    // Only state 2 sends the kept labels; any other state sends none of them.
    if (plabelState == 2) {
        main.SendLabels(messages.plabelarray, QStringLiteral("the PLABEL labels"));
    }
    if (plabel2State == 2) {
        main.SendLabels(messages.plabel2array, QStringLiteral("the PLABEL2 labels"));
    }
    main.SendInstructions();
}

Expected<int32_t> CompileTableFeed::CompileCodeBlocks(const CNetList& netlist) {
    return Walked([&] { return CompileCodeRows(netlist); });
}

int32_t CompileTableFeed::CompileCodeRows(const CNetList& netlist) {
    CompilerFacade& c = compiler_;
    const RecordArray& code = netlist.CodeTable->gridarray;
    const QString name = CompileRowReader::TablePlace(*netlist.CodeTable, netlist);
    QString block;
    for (int row = 1; row <= code.RowCount(); ++row) {
        const CompileRowReader cells(name, code, row);
        const QString rowBlock = cells.Text(CCodeTable::colNetList);
        try {
            // Rows with the same NetList cell in a row form one block. When the cell changes, the
            // block so far is compiled and the net list reset before this row's code goes in. For
            // A, A, B: rows 1 and 2 are added, row 3 compiles "A", resets, then adds; "B" compiles
            // after the loop. A name that comes back later compiles as a block of its own.
            if (row > 1 && rowBlock != block) {
                Sent(c.DoCompileNetlist(UTrim(block)));
                Sent(c.ResetNetList());
            }
            Sent(c.AddCode(cells.Text(CCodeTable::colCommand),
                           cells.Text(CCodeTable::colParameters)));
        } catch (const Failure& e) {
            throw cells.Placed(e);
        }
        // Updated only after the row's calls succeed, so a failed row ends the walk before it
        // counts as part of a block.
        block = rowBlock;
    }
    // The last block's compile answer is the result. Earlier blocks' answers are only checked for
    // failure.
    return Sent(c.DoCompileNetlist(UTrim(block)));
}

Expected<void> CompileTableFeed::SendNetlistTables(const CNetList& netlist) {
    return Walked([&] { SendNetlistRows(netlist); });
}

void CompileTableFeed::SendNetlistRows(const CNetList& netlist) {
    CompilerFacade& c = compiler_;
    const std::shared_ptr<CNetList> main = source_.Main();
    // Walks the rows of one table; a failed call names the table and the row.
    auto each = [&](const CTable* table, auto&& send) {
        // A netlist without this table sends nothing for it.
        if (!table) return;
        const QString name =
            CompileRowReader::TablePlace(*table, table->netlist() ? *table->netlist() : netlist);
        // Rows come through the source, so MAIN's prepared copies are read in place of the
        // document's rows where they exist.
        const RecordArray& rows = source_.Rows(*table);
        for (int row = 1; row <= rows.RowCount(); ++row) {
            const CompileRowReader cells(name, rows, row);
            try {
                send(cells);
            } catch (const Failure& e) {
                throw cells.Placed(e);
            }
        }
    };

    // A fixture table flagged gridMain sends MAIN's fixture rows instead of its own, provided MAIN
    // exists.
    const CFixtureTable* fixture = netlist.FixtureTable && netlist.FixtureTable->gridMain && main
                                       ? main->FixtureTable.get()
                                       : netlist.FixtureTable.get();
    each(fixture, [&](const CompileRowReader& cells) {
        const QString point = cells.Text(CFixtureTable::colTestPoint);
        const QString cause = QStringLiteral("is no test point (board-point, as 12-045)");
        // Needs board digits, a separator and three point digits, so a point shorter than four
        // characters is failed.
        if (point.size() < 4) {
            cells.Fail(CFixtureTable::colTestPoint, "Test Point", QStringLiteral("Bad test point"),
                       cause);
        }
        VariantError boardError = VariantError::None;
        VariantError pointError = VariantError::None;
        // The board is everything but the last four characters and the point is the last three;
        // the character between them is not checked. "12-045" gives board "12" = 12 and point
        // "045" = 45.
        const int32_t board = Variant(point.left(point.size() - 4)).ToLong(&boardError);
        const int32_t number = Variant(point.right(3)).ToLong(&pointError);
        if (boardError != VariantError::None || pointError != VariantError::None) {
            cells.Fail(CFixtureTable::colTestPoint, "Test Point", QStringLiteral("Bad test point"),
                       cause);
        }
        Sent(c.AddAssignment(board, number, cells.Text(CFixtureTable::colConnector),
                             cells.Text(CFixtureTable::colPin)));
    });

    // Read once per netlist; any nonzero LampPin value turns the lamp columns on.
    const bool lampPins =
        source_.Compiled().ParamList().Val(QStringLiteral("LampPin")).ToLong() != 0;
    each(netlist.ConnectorTable.get(), [&](const CompileRowReader& cells) {
        auto lamp = [&](int column, const char* caption) -> int32_t {
            const Variant& cell = cells.Cell(column);
            // With lamp pins off, or an empty cell, the call gets -1 and the cell is never
            // converted, so it cannot fail the row.
            if (!lampPins || cell.IsNull() || cell.IsEmpty() || NullToString(cell).isEmpty()) {
                return -1;
            }
            return cells.Long(column, caption);
        };
        // Both counts are converted before the call, so a bad cell fails the row, named by its
        // caption, before AddBlock runs.
        const int32_t pins = cells.Long(CConnectorTable::colPins, "Pins Qty");
        const int32_t switches = cells.Long(CConnectorTable::colSwitches, "Switches Qty");
        const int32_t lampBoard = lamp(CConnectorTable::colLampBoard, "Lamp Board");
        const int32_t lampPoint = lamp(CConnectorTable::colLampPoint, "Lamp Point");
        Sent(c.AddBlock(cells.Text(CConnectorTable::colConnector), pins, switches, lampBoard,
                        lampPoint, cells.Text(CConnectorTable::colGrid)));
    });

    // A fresh counter per netlist, keyed by the exact connector text.
    QHash<QString, int16_t> switchIndex;
    each(netlist.SwitchesTable.get(), [&](const CompileRowReader& cells) {
        const QString connector = cells.Text(CSwitchesTable::colConnector);
        // k counts a connector's switch rows from 1 in table order. Rows for J1, J1, J2 get 1, 2,
        // 1.
        const int16_t k = ++switchIndex[connector];
        Sent(c.AddSwitch(connector, cells.Text(CSwitchesTable::colSwitch),
                         cells.Text(CSwitchesTable::colCommon), k));
    });

    each(netlist.GroupTable.get(), [&](const CompileRowReader& cells) {
        Sent(c.AddGroup(cells.Text(CGroupTable::colGroup), cells.Text(CGroupTable::colConnector),
                        cells.Text(CGroupTable::colPin),
                        ColorText(cells.Cell(CGroupTable::colBaseColor)),
                        ColorText(cells.Cell(CGroupTable::colStripeColor))));
    });

    each(netlist.WireTable.get(), [&](const CompileRowReader& cells) {
        // Every wire row goes with 0 as the fourth argument.
        Sent(c.AddCircuit(cells.Text(CWireTable::colWire),
                          ColorText(cells.Cell(CWireTable::colBaseColor)),
                          ColorText(cells.Cell(CWireTable::colStripeColor)), 0));
    });

    each(netlist.PinTable.get(), [&](const CompileRowReader& cells) {
        QString wire = cells.Text(CPinTable::colWire);
        // A pin with an empty wire cell, or "(none)", is sent on wire "*UNC*". The cell is not
        // trimmed, so a blank of spaces goes as it is.
        if (wire == QLatin1String("(none)") || wire.isEmpty()) wire = QStringLiteral("*UNC*");
        Sent(c.AddEndpoint(cells.Text(CPinTable::colConnector), cells.Text(CPinTable::colPin),
                           wire));
    });

    each(netlist.SpliceTable.get(), [&](const CompileRowReader& cells) {
        // Number is converted before the call, so a bad number fails the row ahead of AddSplice.
        Sent(c.AddSplice(cells.Long(CSpliceTable::colNumber, "Number"),
                         cells.Text(CSpliceTable::colWire)));
    });

    each(netlist.ComponentTable.get(), [&](const CompileRowReader& cells) {
        // Number and Parameter are converted before the call. The type cell is mapped through
        // DeviceCode, as the library's types are.
        const int32_t number = cells.Long(CComponentTable::colNumber, "Number");
        const int32_t parameter = cells.Long(CComponentTable::colParameter, "Parameter");
        Sent(c.AddDevice(DeviceCode(cells.Text(CComponentTable::colType)), number,
                         cells.Text(CComponentTable::colWire1),
                         cells.Text(CComponentTable::colWire2), parameter));
    });

    each(netlist.ReverseTable.get(), [&](const CompileRowReader& cells) {
        // The pair order is kept as the row gives it: connector and pin 1, then connector and pin
        // 2.
        Sent(c.AddReversible(
            cells.Long(CReverseTable::colNumber, "Number"),
            cells.Text(CReverseTable::colConnector1), cells.Text(CReverseTable::colPin1),
            cells.Text(CReverseTable::colConnector2), cells.Text(CReverseTable::colPin2)));
    });
}
