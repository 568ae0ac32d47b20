/*
 * Rewrites the test compile's copy of MAIN's sequence so that each MBEGIN…MEND block appears once
 * per selected netlist of its macro. ScanMacroBlocks records the blocks of MAIN's sequence in
 * MacroResults. ExpandMacros then runs MacroExpansion twice over the prepared sequence: first as a
 * check that only counts rows and works out station message numbers, then for real into a table
 * sized by that count. Jump targets are renumbered by NewTarget, and station messages are numbered
 * by MakeStationMessages and appended by AddStationMessage. CopyBackSequence puts the new rows
 * back and collects the netlist names they mention. The scan must run before either pass, and both
 * passes write station numbers into the shared MacroResults.
 */
#include "compile/modMacroBlocks.h"

#include <algorithm>
#include <optional>

#include "compile/CompileSource.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/RowCells.h"
#include "model/SequenceCommandType.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/Expected.h"
#include "platform/MessageReport.h"
#include "platform/RecordArray.h"

namespace {

// Separates the lines of a failure box's text built by Refused.
const QString kCrLf = QStringLiteral("\r\n");

// A cell of a record array as text, with rows counted from 1 as in every loop here; a null cell
// gives NullToString's text.
QString Cell(const RecordArray& rows, int row, int column) {
    return NullToString(rows.At(row, column));
}

// The row rule of the Sequence table's AddRecord_v1, on a plain array: step number = row,
// command and parameter trimmed, the derived description, version "1", Sequence and Netlist 0.
// A message command's description is its text among the messages the compile reads, station
// messages included.
void WriteSequenceRow(const CompileSource& source, RecordArray& rows, int row,
                      const QString& command, const QString& parameter) {
    const QString c = Trim(command);
    const QString p = Trim(parameter);
    QString description;
    // A message command takes its description from the Message table by number; a parameter that
    // is not a whole number, or no Message table, leaves the description empty.
    if (CSequenceTable::CommandType(&source.Compiled(), c) == SequenceCommandType::kMessage) {
        const CMessageTable* messages = source.MainTable<CMessageTable>();
        const std::optional<int16_t> number = WholeInteger(Variant(p));
        if (messages && number) description = messages->GetMessage(*number);
    } else {
        description = CSequenceTable::DerivedDescription(&source.Compiled(), c, p);
    }
    rows.Set(row, CSequenceTable::colStep, Variant(int16_t(row)));
    rows.Set(row, CSequenceTable::colCommand, Variant(c));
    rows.Set(row, CSequenceTable::colParameter, Variant(p));
    rows.Set(row, CSequenceTable::colDescription, Variant(description));
    rows.Set(row, CSequenceTable::colVersion, Variant(QStringLiteral("1")));
    rows.Set(row, CSequenceTable::colSequence, Variant(int32_t(0)));
    rows.Set(row, CSequenceTable::colNetlist, Variant(int16_t(0)));
}

// One expansion of MAIN's sequence. Run first as a check (nothing written: the rows are
// counted and the station messages numbered as they would be), then for real; both runs take
// the same path, so what the check passed the real run writes.
class MacroExpansion {
public:
    // The ordered netlist infos are copied once, so every pass and every NewTarget call counts
    // copies over the same list. messageRows_ starts at the Message table's current row count, and
    // the check raises it for each station message it would add.
    MacroExpansion(CompileSource& compile, const RecordArray& source, bool check)
        : compile_(compile), source_(source), check_(check) {
        for (const CNetlistInfoList::Entry& info : compile_.OrderedNetlistInfos()) {
            infos_.push_back(info);
        }
        if (const CMessageTable* messages = compile_.MainTable<CMessageTable>()) {
            messageRows_ = messages->gridarray.RowCount();
        }
    }

    // Writes the new sequence into `target` (sized to Written() rows beforehand) when not
    // checking, with what the Message table refused told into `report`; answers the rows
    // written.
    // A failure, found by the checking pass, says why the expansion cannot be written.
    Expected<int> Run(RecordArray* target, MessageReport& report) {
        target_ = target;
        report_ = &report;
        const int last = source_.RowCount();
        // Progress is shown only in the real pass; the check runs silently.
        ITestCompileStages* stages = check_ ? nullptr : &compile_.Stages();
        if (stages) stages->StartProgress(QStringLiteral("Creating New Sequence Table ..."), last);
        const std::vector<MacroBlock>& blocks = compile_.MacroResults().blocks;
        std::size_t nextBlock = 0;
        bool runStart = true;
        // row walks the source sequence while next_ (in Write) walks the new one, so the two part
        // as soon as a block has been expanded.
        int row = 1;
        while (row <= last) {
            // Blocks are stored in row order, so one index is enough: a block is taken when the
            // walk reaches its MBEGIN row.
            if (nextBlock < blocks.size() && row == blocks[nextBlock].startRow) {
                const MacroBlock& block = blocks[nextBlock++];
                // The MBEGIN parameter is checked here because the scan took a macro number that
                // is not whole as 0 instead of refusing it.
                const Expected<int16_t> macro =
                    CheckWhole(Cell(source_, row, CSequenceTable::colParameter), row,
                               QStringLiteral("The macro number is not a whole number."));
                if (!macro) return macro.Error();
                if (Expected<void> expanded = ExpandMacroBlock(block); !expanded) {
                    return expanded.Error();
                }
                // The MBEGIN and MEND rows themselves are never written; only the copies of the
                // body replace the block.
                row = block.endRow + 1;
                runStart = true;
                continue;
            }
            QString command = Trim(Cell(source_, row, CSequenceTable::colCommand));
            // Only the first command after the start or after a block is upper-cased; later
            // commands are written trimmed but in their own case.
            if (runStart) command = command.toUpper();
            runStart = false;
            QString parameter = Cell(source_, row, CSequenceTable::colParameter);
            // A jump outside every block is renumbered as seen from outside (no block, copy 0), so
            // a target inside a block lands in that block's first copy.
            if (CSequenceTable::CommandType(&compile_.Compiled(), command) ==
                SequenceCommandType::kStep) {
                const Expected<int16_t> target = NewTarget(parameter, row, nullptr, 0);
                if (!target) return target.Error();
                parameter = QString::number(*target);
            }
            if (Expected<void> written = Write(row, command, parameter); !written) {
                return written.Error();
            }
            if (stages) stages->SetProgress(row);
            ++row;
        }
        // next_ is one past the last row written, so this is the row count; the check's count
        // sizes the real table.
        return next_ - 1;
    }

private:
    // The copies of one block, one per selected netlist of its macro.
    Expected<void> ExpandMacroBlock(const MacroBlock& block) {
        // previousStation and k follow this macro's copies in infos_ order. k counts the copies
        // since the station last changed and selects station message k; at each change of station,
        // its messages are made anew.
        std::optional<QString> previousStation;
        int k = 0;
        int copy = 0;
        for (const CNetlistInfoList::Entry& entry : infos_) {
            if (entry->m_nMacroID != block.macroNumber) continue;
            // copy is the 1-based number of this copy, which NewTarget uses to keep a jump from
            // inside the block within the same copy.
            ++copy;
            bool messageAdded = false;
            if (!previousStation || entry->m_sStationID != *previousStation) {
                k = 0;
                if (Expected<void> made = MakeStations(entry->m_sStationID, block.startRow);
                    !made) {
                    return made;
                }
            }
            for (int i = 1; i <= block.bodyLength; ++i) {
                const int row = block.startRow + i;
                const QString command = Trim(Cell(source_, row, CSequenceTable::colCommand));
                QString parameter = Cell(source_, row, CSequenceTable::colParameter);
                switch (CSequenceTable::CommandType(&compile_.Compiled(), command)) {
                    case SequenceCommandType::kMessage: {
                        const Expected<int16_t> number =
                            CheckWhole(parameter, row,
                                       QStringLiteral("The message number is not a whole number."));
                        if (!number) return number.Error();
                        const CMessageTable* messages = compile_.MainTable<CMessageTable>();
                        // Only a message whose text holds a station placeholder is redirected, to
                        // the number of station message k. That message is appended once per copy,
                        // however many such rows the body holds.
                        if (messages && HasLabelPlaceholder(messages->GetMessage(*number))) {
                            parameter = compile_.MacroResults().stations[std::size_t(k)].number;
                            if (!messageAdded) {
                                if (Expected<void> added = AddMessage(k, row); !added) {
                                    return added;
                                }
                                messageAdded = true;
                            }
                        }
                        break;
                    }
                    case SequenceCommandType::kNetlist:
                        // A netlist command in a copy names that copy's netlist, whatever the
                        // source row said.
                        parameter = entry->m_sNetlistName;
                        break;
                    case SequenceCommandType::kStep: {
                        const Expected<int16_t> target = NewTarget(parameter, row, &block, copy);
                        if (!target) return target.Error();
                        parameter = QString::number(*target);
                        break;
                    }
                    default:
                        break;
                }
                if (Expected<void> written = Write(row, command, parameter); !written) {
                    return written;
                }
            }
            // previousStation is updated only by copies of this macro, so entries of other macros
            // in between do not reset k.
            previousStation = entry->m_sStationID;
            ++k;
        }
        return Success();
    }

    // Copies made of a block: the selected netlists of its macro.
    int Copies(const MacroBlock& block) const {
        return int(std::count_if(infos_.begin(), infos_.end(), [&](const auto& entry) {
            return entry->m_nMacroID == block.macroNumber;
        }));
    }
    // Rows a block adds to the sequence (negative when it vanishes).
    int Added(const MacroBlock& block) const { return block.bodyLength * (Copies(block) - 1); }

    // The row in the new sequence of source row t, as seen from a row of `inBlock`'s copy
    // `copy` (or from outside the blocks). A row between blocks moves by what the blocks above
    // it add and lose; a row of a block lands on that row in the same copy when the jump comes
    // from inside the block, else in its first copy; "MBEGIN" counts as the first body row,
    // "MEND" as the row after the copy; a block without copies leads to the row after it.
    Expected<int16_t> NewTarget(const QString& text, int row, const MacroBlock* inBlock,
                                int copy) const {
        const Expected<int16_t> number =
            CheckWhole(text, row, QStringLiteral("The jump target is not a whole number."));
        if (!number) return number;
        const int16_t t = *number;
        // Example: rows 1 A, 2 MBEGIN 1, 3 X, 4 Y, 5 MEND, 6 B with two copies become 1 A, 2 X, 3
        // Y, 4 X, 5 Y, 6 B. A jump to 6 gets before = 2 and ended = 1, so 6 + 2 - 2 = 6.
        int before = 0;
        int ended = 0;
        const MacroBlock* containing = nullptr;
        for (const MacroBlock& block : compile_.MacroResults().blocks) {
            if (block.endRow < t) {
                before += Added(block);
                ++ended;
            } else if (block.startRow <= t) {
                containing = &block;
                break;
            }
        }
        // Each ended block also loses its MBEGIN and MEND rows, hence 2 per block on top of what
        // Added counts.
        int target = t + before - 2 * ended;
        if (containing) {
            const int copies = Copies(*containing);
            const int length = containing->bodyLength;
            // first is where the block's MBEGIN stood after the shifts above it, which is where
            // the first body row of its first copy lands.
            const int first = containing->startRow + before - 2 * ended;
            const int c = containing == inBlock ? copy : 1;
            // j is the body row counted from 1: MBEGIN (j = 0) is raised to 1 and MEND gives
            // length + 1. In the example, a jump to 4 from copy 2 gives 2 + 2 + 2 - 1 = 5, and a
            // jump to MEND from copy 1 gives 2 + 2 = 4.
            const int j = std::max(1, t - containing->startRow);
            if (copies == 0) {
                // A block with no copies leaves no rows, so any row of it leads to where the row
                // after it now stands.
                target = first;
            } else if (j > length) {
                target = first + c * length;
            } else {
                target = first + (c - 1) * length + j - 1;
            }
        }
        // The new target must fit the 16-bit whole number that is written back as the parameter.
        if (target < -32768 || target > 32767) {
            return Refused(row, QStringLiteral("The jump target is out of range."));
        }
        return int16_t(target);
    }

    // Accepts only what WholeInteger reads as a 16-bit whole number; anything else becomes a
    // refusal naming the source row.
    Expected<int16_t> CheckWhole(const QString& text, int row, const QString& reason) const {
        const std::optional<int16_t> number = WholeInteger(Variant(text));
        if (!number) return Refused(row, reason);
        return *number;
    }

    Expected<void> Write(int row, const QString& command, const QString& parameter) {
        // The limit is checked before each row in both passes; the check stops at the first row
        // past it, so the real pass is not run then.
        if (next_ > CSequenceTable::kMaxCommands) {
            return Refused(row,
                           QStringLiteral("The expanded sequence would have more than %1 rows.")
                               .arg(CSequenceTable::kMaxCommands));
        }
        // target_ is null during the check, so only the count moves.
        if (target_) WriteSequenceRow(compile_, *target_, next_, command, parameter);
        ++next_;
        return Success();
    }

    // Why the expansion cannot be written, found at source row `row`: the box names the row, its
    // command and parameter, and the reason.
    Failure Refused(int row, const QString& reason) const {
        return Failure::Said(QStringLiteral("The macro blocks cannot be expanded.") + kCrLf +
                             QStringLiteral("Line Number: ") + QString::number(row) + kCrLf +
                             QStringLiteral("Sequence Command: ") +
                             Trim(Cell(source_, row, CSequenceTable::colCommand)) + kCrLf +
                             QStringLiteral("Parameter: ") +
                             Cell(source_, row, CSequenceTable::colParameter) + kCrLf + reason);
    }

    // The parts are those of every ordered netlist with this station, in infos_ order, not only
    // those of the block's macro.
    Expected<void> MakeStations(const QString& station, int row) {
        QStringList parts;
        for (const CNetlistInfoList::Entry& entry : infos_) {
            if (entry->m_sStationID == station) parts << entry->m_sPartID;
        }
        // The limit is the size of the stations array in MacroResults.
        if (parts.size() > kStationMessageCount) {
            return Refused(row, QStringLiteral("Station %1 has more than %2 parts.")
                                    .arg(station)
                                    .arg(kStationMessageCount));
        }
        if (!check_) {
            MakeStationMessages(compile_, station, parts);
            return Success();
        }
        // As MakeStationMessages numbers them, counting the messages the check has added.
        const int base = std::max({800, int(GetHighestMessageId(compile_)), highestAdded_ + 1});
        // Example: a highest message of 812 gives a base of 813, so, with nothing added yet, three
        // parts are numbered 813, 814 and 815.
        for (int i = 0; i < parts.size(); ++i) {
            compile_.MacroResults().stations[std::size_t(i)].number = QString::number(base + i);
        }
        return Success();
    }

    Expected<void> AddMessage(int k, int row) {
        if (!check_) {
            AddStationMessage(compile_, k, *report_);
            return Success();
        }
        // In the check, messageRows_ counts the rows the Message table would reach. Both that
        // count and the station number must stay within kMaxMessages.
        const int number = compile_.MacroResults().stations[std::size_t(k)].number.toInt();
        ++messageRows_;
        if (number > CMessageTable::kMaxMessages || messageRows_ > CMessageTable::kMaxMessages) {
            return Refused(
                row, QStringLiteral("The station message %1 would pass the %2 messages allowed.")
                         .arg(number)
                         .arg(CMessageTable::kMaxMessages));
        }
        // Only numbers actually added raise highestAdded_, which MakeStations then uses as the
        // floor for the next station.
        highestAdded_ = std::max(highestAdded_, number);
        return Success();
    }

    CompileSource& compile_;
    const RecordArray& source_;
    const bool check_;
    // The compile's ordered netlist infos in assembly order, copied by the constructor.
    std::vector<CNetlistInfoList::Entry> infos_;
    RecordArray* target_ = nullptr;
    MessageReport* report_ = nullptr;
    // The 1-based row of the new sequence that the next Write fills.
    int next_ = 1;
    // messageRows_ and highestAdded_ change only in the check, tracking the rows and numbers the
    // real pass would append to the Message table.
    int messageRows_ = 0;
    int highestAdded_ = 0;
};

}  // namespace

bool ScanMacroBlocks(CompileSource& source) {
    std::vector<MacroBlock>& blocks = source.MacroResults().blocks;
    blocks.clear();
    const CSequenceTable* sequence = source.MainTable<CSequenceTable>();
    // With no Sequence table there are no blocks and nothing unmatched.
    if (!sequence) return true;
    const RecordArray& rows = sequence->gridarray;
    std::optional<MacroBlock> open;
    for (int row = 1; row <= rows.RowCount(); ++row) {
        const QString command = UTrim(Cell(rows, row, CSequenceTable::colCommand));
        if (command == QLatin1String("MBEGIN")) {
            // A second "MBEGIN" before the "MEND": the first has no "MEND" of its own.
            if (open) break;
            MacroBlock block;
            block.startRow = int16_t(row);
            // A parameter that is not a whole number gives macro 0 here; Run refuses it when the
            // expansion reaches the block.
            block.macroNumber =
                WholeInteger(rows.At(row, CSequenceTable::colParameter)).value_or(0);
            open = block;
        } else if (command == QLatin1String("MEND")) {
            if (!open) {
                open = MacroBlock{};  // a "MEND" without a block: unmatched like an open one
                break;
            }
            open->endRow = int16_t(row);
            // Example: MBEGIN at row 2 and MEND at row 5 give a body of rows 3 and 4, so a length
            // of 2.
            open->bodyLength = int16_t(row - open->startRow - 1);
            blocks.push_back(*open);
            open.reset();
        }
    }
    // A block still open, or the marker set for a stray MEND, fails the whole scan and keeps no
    // blocks, so no partial list is left behind.
    if (!open) return true;
    blocks.clear();
    return false;
}

Expected<void> ExpandMacros(CompileSource& compile, MessageReport& report) {
    if (!ScanMacroBlocks(compile)) {
        return Failure::Said(QStringLiteral(
            "All 'MBEGIN' sequence commands donnot have a matching 'MEND' command."));
    }
    CSequenceTable* sequence = compile.Prepared<CSequenceTable>();
    // No sequence to expand: nothing to say.
    if (!sequence) return Failure::Stopped();
    const RecordArray& source = sequence->gridarray;
    // Check pass: there is no target, so only the row count or a refusal comes out.
    const Expected<int> written = MacroExpansion(compile, source, true).Run(nullptr, report);
    if (!written) return written.Error();
    // The new table has exactly the check's row count and the Sequence table's columns.
    RecordArray newTable(*written, sequence->gridColumns);
    // The real run takes the check's path: what the check passed, it writes.
    if (const Expected<int> made = MacroExpansion(compile, source, false).Run(&newTable, report);
        !made) {
        return made.Error();
    }
    // The grid goes through zero rows to the written count, and CopyBackSequence then fills each
    // of those rows from newTable.
    sequence->ReDimGrid(0, sequence->gridColumns);
    sequence->ReDimGrid(int16_t(*written), sequence->gridColumns);
    CopyBackSequence(compile.Compiled(), *sequence, newTable, compile.NetlistNames());
    return Success();
}

void MakeStationMessages(CompileSource& source, const QString& station, const QStringList& parts) {
    int base = GetHighestMessageId(source);
    // Example: a highest message of 812 gives 813; an empty table gives 1, which is raised to 800.
    if (base <= 800) base = 800;
    std::array<StationMessage, kStationMessageCount>& stations = source.MacroResults().stations;
    // MakeStations refuses more parts than the array holds before this is reached; the min still
    // keeps the writes within the array.
    const int count = std::min(int(parts.size()), kStationMessageCount);
    for (int i = 0; i < count; ++i) {
        StationMessage& entry = stations[std::size_t(i)];
        entry.number = QString::number(base + i);
        entry.station = station;
        entry.part = parts[i];
        entry.remainingParts.clear();
        // Example: parts A, B, C give remaining parts "B C " for A, "C " for B and an empty text
        // for C.
        for (int j = i + 1; j < parts.size(); ++j) entry.remainingParts += parts[j] + u' ';
    }
}

void AddStationMessage(CompileSource& source, int k, MessageReport& report) {
    CMessageTable* messages = source.Prepared<CMessageTable>();
    // A missing table, or a k outside the array, adds nothing.
    if (!messages || k < 0 || k >= kStationMessageCount) return;
    const StationMessage& entry = source.MacroResults().stations[std::size_t(k)];
    // The table grows by one row at its end before AddRow fills that row.
    const int row = messages->gridarray.RowCount() + 1;
    messages->ReDimGrid(int16_t(row), messages->gridColumns);
    RowCells cells;
    cells[CMessageTable::colNumber] = Variant(WholeInteger(Variant(entry.number)).value_or(0));
    cells[CMessageTable::colMessage] =
        Variant(entry.station + QStringLiteral(": ") + entry.part + u' ' + entry.remainingParts);
    messages->AddRow(int16_t(row), cells);
    report.TakeFrom(messages->Refusals());  // the table's limit
}

int16_t GetHighestMessageId(const CompileSource& source) {
    int highest = 0;
    if (const CMessageTable* messages = source.MainTable<CMessageTable>()) {
        const RecordArray& rows = messages->gridarray;
        for (int row = 1; row <= rows.RowCount(); ++row) {
            const std::optional<int16_t> number =
                WholeInteger(rows.At(row, CMessageTable::colNumber));
            // Rows whose number is not whole are skipped.
            if (number) highest = std::max(highest, int(*number));
        }
    }
    // Capped so that the result still fits in 16 bits when 32767 is already in use.
    return int16_t(std::min(highest + 1, 32767));
}

bool HasLabelPlaceholder(const QString& text) {
    const QString trimmed = Trim(text);
    // The comparison is case-sensitive, so "|s" does not count.
    return trimmed.contains(QLatin1String("|S")) || trimmed.contains(QLatin1String("|P")) ||
           trimmed.contains(QLatin1String("|R"));
}

void CopyBackSequence(const Document& document, CSequenceTable& main, const RecordArray& newTable,
                      Collection<QString>& names) {
    RecordArray& rows = main.gridarray;
    // The walk goes over main's rows, so main must already hold as many rows as newTable.
    for (int row = 1; row <= rows.RowCount(); ++row) {
        if (CSequenceTable::CommandType(&document,
                                        Cell(newTable, row, CSequenceTable::colCommand)) ==
            SequenceCommandType::kNetlist) {
            const QString name = Cell(newTable, row, CSequenceTable::colParameter);
            bool known = false;
            // Names are compared exactly, so a name that differs only in case is added again.
            for (const QString& kept : names) {
                if (kept == name) {
                    known = true;
                    break;
                }
            }
            if (!known) names.Add(name);
        }
        rows.SetRow(row, newTable.Row(row));
    }
}
