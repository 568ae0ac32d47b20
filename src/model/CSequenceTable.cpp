/*
 * Keeps the analyzer's test sequence steps and looks their commands up in the main netlist's
 * instruction list and message table, reached through the owning document. CommandType and
 * DerivedDescription are those lookups. They answer the unknown type or an empty text when there
 * is no document, no main netlist or no table. AddRecord_v1 refuses rows past the command limit,
 * trims the step's texts and always derives the description instead of storing the one given.
 * UpdateMessages refreshes message-step descriptions, and RenameNetlist rewrites netlist names in
 * netlist steps.
 */
#include "model/CSequenceTable.h"

#include <optional>

#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CSystemSequenceTable.h"
#include "model/Document.h"
#include "model/RowLimitRefusals.h"
#include "model/SequenceCommandType.h"
#include "model/modText.h"
#include "model/modValidation.h"

namespace {

// A null document gives a null netlist instead of being dereferenced.
const CNetList* MainOf(const Document* document) {
    return document ? document->MainNetlist().get() : nullptr;
}

const CSystemSequenceTable* MainInstructionList(const Document* document) {
    return CTable::LiveTable<CSystemSequenceTable>(MainOf(document));
}

QString MessageText(const Document* document, const QString& parameter) {
    const CMessageTable* messages = CTable::LiveTable<CMessageTable>(MainOf(document));
    // The message number: a whole 16-bit number, blanks around it allowed.
    const std::optional<int16_t> number = WholeInteger(Variant(parameter));
    // Either a missing message table or a parameter that is no whole number, such as "12a", gives
    // an empty text.
    if (!messages || !number) return QString();
    return messages->GetMessage(*number);
}

}  // namespace

int16_t CSequenceTable::CommandType(const Document* document, const QString& command) {
    const CSystemSequenceTable* list = MainInstructionList(document);
    // Without an instruction list every command counts as unknown.
    return list ? list->GetCommandType(command) : SequenceCommandType::kUnknown;
}

CSequenceTable::CSequenceTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Integer, false, 100),
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(-1))),
        NewFieldDef(CFieldDef::Text, false, 20, Variant(), Variant(), Variant(int16_t(2))),
        NewFieldDef(CFieldDef::Text, false, 80),
        NewFieldDef(CFieldDef::Text, false, 13),
    };
    FieldDefs.Share(kDefinitions);
}

QString CSequenceTable::DerivedDescription(const Document* document, const QString& Command,
                                           const QString& Parameter) {
    // Message steps take their description from the message table, keyed by the parameter; every
    // other step takes its command's description, trimmed.
    if (CommandType(document, Command) == SequenceCommandType::kMessage)
        return MessageText(document, Parameter);
    const CSystemSequenceTable* list = MainInstructionList(document);
    return list ? Trim(list->GetCommandDescription(Command)) : QString();
}

bool CSequenceTable::AddRecord_v1(int16_t iRowNumber, int16_t SeqNum, const QString& Command,
                                  const QString& Parameter, const QString& Description,
                                  const QString& Version, int32_t sequenceNum, int16_t netlist,
                                  RowLimitRefusals::Gathering* refusals) {
    (void)Description;  // derived again below
    // The limit is tested before the row's existence, so row 1025 is reported as refused even when
    // the grid lacks it. Row 1024 itself is accepted.
    if (iRowNumber > kMaxCommands) {
        RowLimitRefusals::Refused(refusals, Refusals(), kKind, iRowNumber,
                                  QStringLiteral("Maximum number of commands is ") +
                                      QString::number(kMaxCommands) + u'.');
        return false;
    }
    // Testing the last column makes sure the whole row exists before any cell changes.
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    // Command and parameter are trimmed first, so the description lookup and the stored cells use
    // the same texts.
    const QString command = Trim(Command);
    const QString parameter = Trim(Parameter);
    gridarray.Set(iRowNumber, colStep, Variant(SeqNum));
    gridarray.Set(iRowNumber, colCommand, Variant(command));
    gridarray.Set(iRowNumber, colParameter, Variant(parameter));
    gridarray.Set(iRowNumber, colDescription,
                  Variant(DerivedDescription(OwningDocument(), command, parameter)));
    gridarray.Set(iRowNumber, colVersion, Variant(Trim(Version)));
    gridarray.Set(iRowNumber, colSequence, Variant(sequenceNum));
    gridarray.Set(iRowNumber, colNetlist, Variant(netlist));
    return true;
}

void CSequenceTable::UpdateMessages() {
    // Rows are numbered from 1, so the loop runs to RowCount inclusive.
    for (int row = 1; row <= gridarray.RowCount(); ++row) {
        const QString command = Trim(NullToString(gridarray.At(row, colCommand)));
        // Only message steps change; every other description stays as stored.
        if (CommandType(OwningDocument(), command) != SequenceCommandType::kMessage) continue;
        gridarray.Set(
            row, colDescription,
            Variant(MessageText(OwningDocument(), NullToString(gridarray.At(row, colParameter)))));
    }
}

bool CSequenceTable::NamesNetlist(const QString& name) const {
    // Both sides go through UTrim, so " net1 " matches "NET1".
    const QString wanted = UTrim(name);
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        // Every row counts here whatever its command, unlike in RenameNetlist.
        if (UTrim(NullToString(gridarray.At(row, colParameter))) == wanted) return true;
    }
    return false;
}

void CSequenceTable::RenameNetlist(const QString& stOldNetlistName,
                                   const QString& stNewNetlistName) {
    const QString wanted = UTrim(stOldNetlistName);
    for (int row = 1; row <= gridarray.RowCount(); ++row) {
        // The command is passed untrimmed; the instruction list trims and upper-cases it itself
        // when matching.
        const int16_t type =
            CommandType(OwningDocument(), NullToString(gridarray.At(row, colCommand)));
        // Only the two netlist command types are renamed, so a message step whose parameter
        // happens to equal the name stays.
        if (type != SequenceCommandType::kNetlist &&
            type != SequenceCommandType::kNetlistUnchecked) {
            continue;
        }
        if (UTrim(NullToString(gridarray.At(row, colParameter))) != wanted) continue;
        // The new name is written as given, without trimming.
        gridarray.Set(row, colParameter, Variant(stNewNetlistName));
    }
}

bool CSequenceTable::StoreRow(int16_t row, const RowCells& cells,
                              RowLimitRefusals::Gathering* refusals) {
    // The Description cell read is passed on but not used, since AddRecord_v1 derives its own;
    // refusals lets a file read gather over-limit rows.
    return AddRecord_v1(row, cells.Integer(colStep), cells.Text(colCommand),
                        cells.Text(colParameter), cells.Text(colDescription),
                        cells.Text(colVersion), cells.Long(colSequence), cells.Integer(colNetlist),
                        refusals);
}
