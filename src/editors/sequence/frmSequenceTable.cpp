/*
 * Drives the Sequence editor, a grid of numbered steps, each a command from MAIN's instruction
 * list with a parameter whose rule depends on the command type. The instruction list supplies
 * types, numeric ranges, descriptions and the Command dropdown. KeyPress saves the command
 * editor's state and posts kCompleteCommand, so CompleteCommand runs after the key has landed. The
 * other posted messages in PostEvent move the cursor or undo a refused command. Cell commits fill
 * in default parameters and descriptions, and removing a row renumbers later steps and the step
 * targets past it. The window is pinned to the MDI corner and the user cannot close it.
 */
#include "editors/sequence/frmSequenceTable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>

#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modFormLayout.h"
#include "editors/common/modGridSupport.h"
#include "editors/sequence/IMessageWindow.h"
#include "model/CCodeTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/CSystemSequenceTable.h"
#include "model/Document.h"
#include "model/SequenceCommandType.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"
#include "platform/widgets/CaptionButton.h"
#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"
#include "platform/widgets/Twips.h"

namespace {

using Seq = CSequenceTable;

// The widths of "#", Command, Parameter and Desc/Notes/Mess.
constexpr double kWidths[4] = {600, 2000, 2000, 4000};
// Posted after a refused command at the limit: the cell gets its old value back.
constexpr int kRestoreCommand = 11;
// Posted after a command of types 0 and 6: the cursor leaves the emptied Parameter.
constexpr int kLeaveParameter = 12;
// Posted after a move onto a cell that never holds the cursor.
constexpr int kToCommand = 13;

// Null when there is no MAIN netlist. Callers then treat the list as empty: CommandType gives
// kUnknown and CommandRange gives 0 to 0.
CSystemSequenceTable* InstructionList(const Document& document) {
    CNetList* main = document.MainNetlist().get();
    return main ? main->SequenceListTable.get() : nullptr;
}

// The text is returned untrimmed; callers trim where a comparison needs it.
QString Cell(const RecordArray& rows, int row, int col) {
    return GridModel::VariantText(rows.At(row, col));
}

// A short number as CInt would read it; false when it is none.
bool ShortNumber(const QString& text, int16_t& value) {
    // Conversion is tried only on text IsShortNumber accepts, and any conversion error still gives
    // false.
    if (!IsShortNumber(text)) return false;
    VariantError error = VariantError::None;
    value = Variant(text).ToInteger(&error);
    return error == VariantError::None;
}

// Example: "main" matches a netlist named MAIN because case is ignored. A block name in the manual
// netlist's code table must match exactly apart from surrounding blanks, so "Blk1" does not match
// "blk1".
bool IsNetlistReference(const Document& document, const QString& text) {
    const QString wanted = text.trimmed();
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        if (!netlist) continue;
        const QString name = netlist->NetlistName().trimmed();
        // The manual netlist is never matched by its own name; only the block names in its code
        // table count.
        if (name == kManualNetlistName) {
            const RecordArray& codes = netlist->CodeTable->gridarray;
            for (int r = 1; r <= codes.RowCount(); ++r) {
                if (Cell(codes, r, CCodeTable::colNetList).trimmed() == wanted) return true;
            }
        } else if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

frmSequenceTable::frmSequenceTable() : TableEditorWindow(Describe()) {
    AddButton(QStringLiteral("cmdEdit"), QStringLiteral("Edit Messages"),
              QStringLiteral("Edit Messages table"), [this] { cmdEdit_Click(); });
    // The view switch stays usable during an edit: it is no row command.
    viewSelect_ = new CaptionButton(QStringLiteral(">>"), this);
    viewSelect_->setObjectName(QStringLiteral("cmdViewSelect"));
    viewSelect_->setFocusPolicy(Qt::TabFocus);
    connect(viewSelect_, &QPushButton::clicked, this, [this] { SetDetailView(!detailView_); });
    ButtonRow()->addWidget(viewSelect_, 0, Qt::AlignTop);
    // No headers are shown; the column widths in kWidths fit the content alone.
    Grid()->horizontalHeader()->hide();
    Grid()->verticalHeader()->hide();
}

TableEditorDescription frmSequenceTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CSequenceTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmSequenceTable");
    GridColumn step{h.Shown(Seq::colStep), Seq::colStep};
    step.locked = true;
    GridColumn command{h.Shown(Seq::colCommand), Seq::colCommand};
    // The Command column is capped at 12 characters and Parameter at 20.
    command.maxLength = 12;
    GridColumn parameter{h.Shown(Seq::colParameter), Seq::colParameter};
    parameter.maxLength = 20;
    GridColumn description{h.Shown(Seq::colDescription), Seq::colDescription, false, true};
    GridColumn version{h.Shown(Seq::colVersion), Seq::colVersion, false, true};
    d.columns = {step, command, parameter, description, version};
    d.deleteOnePrompt = QStringLiteral("Delete Sequence Record?");
    d.clearPrompt = QStringLiteral("Clear Sequence Table?");
    d.cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    // Only the five commands listed here are offered, and rows are not selected as a whole.
    d.rowSelection = false;
    d.commands = TableCommands(TableCommand::SendEscape) | TableCommands(TableCommand::Add) |
                 TableCommands(TableCommand::Insert) | TableCommands(TableCommand::Delete) |
                 TableCommands(TableCommand::ClearTable);
    return d;
}

// --- the instruction list ---

int16_t frmSequenceTable::CommandType(const Document& document, const QString& command) {
    const CSystemSequenceTable* list = InstructionList(document);
    return list ? list->GetCommandType(command) : SequenceCommandType::kUnknown;
}

void frmSequenceTable::CommandRange(const Document& document, const QString& command, int16_t& low,
                                    int16_t& high) {
    // Both bounds stay 0 when there is no list or no matching command. The first row that matches
    // after trimming and upper-casing wins, so " wait " finds WAIT.
    low = high = 0;
    const CSystemSequenceTable* list = InstructionList(document);
    if (!list) return;
    const QString wanted = command.trimmed().toUpper();
    const RecordArray& rows = list->gridarray;
    for (int r = 1; r <= rows.RowCount(); ++r) {
        if (Cell(rows, r, CSystemSequenceTable::colCommand).trimmed().toUpper() != wanted) continue;
        // ToLong values are narrowed to int16_t.
        low = int16_t(ToLong(rows.At(r, CSystemSequenceTable::colLowValue)));
        high = int16_t(ToLong(rows.At(r, CSystemSequenceTable::colHighValue)));
        return;
    }
}

// Returns empty text when the parameter passes and the message to show otherwise. Commands with no
// type in the list pass unchecked.
QString frmSequenceTable::ParameterProblem(const Document& document, const QString& command,
                                           const QString& parameter) {
    switch (CommandType(document, command)) {
        case SequenceCommandType::kNetlist:
        case SequenceCommandType::kNetlistUnchecked: {
            const QString upper = parameter.toUpper();
            // "MACRO" anywhere in the text, in any case, selects this rule, and the number is read
            // from the sixth character on. Example: "Macro1" gives tail "1" and passes; "Macro"
            // alone asks for the number; "Macro2" is refused with "Macro number must be 1."
            if (upper.contains(QLatin1String("MACRO"))) {
                const QString tail = parameter.mid(5);
                if (tail.isEmpty()) {
                    return QStringLiteral("Valid entry is") + QStringLiteral(" 'Macro' ") +
                           QStringLiteral(" followed by the number 1.");
                }
                VariantError error = VariantError::None;
                const int16_t number = Variant(tail).ToInteger(&error);
                if (error != VariantError::None || number != 1) {
                    return QStringLiteral("Macro number must be 1.");
                }
                return QString();
            }
            // THIS is accepted in any case, as is any name IsNetlistReference finds.
            if (upper == QLatin1String("THIS") || IsNetlistReference(document, parameter))
                return QString();
            return QStringLiteral("Enter Valid Netlist name");
        }
        case SequenceCommandType::kMacroWithText:
            return parameter.isEmpty() ? QStringLiteral("Enter Parameter Value") : QString();
        case SequenceCommandType::kNumber:
        case SequenceCommandType::kStep:
        // Bounds are inclusive. Example: with range 1 to 50, "51" gives "Enter a Numeric Value
        // From 1 to 50". If the command is not in the list, the range is 0 to 0 and only "0"
        // passes.
        case SequenceCommandType::kMessage: {
            int16_t low = 0;
            int16_t high = 0;
            CommandRange(document, command, low, high);
            int16_t value = 0;
            if (ShortNumber(parameter, value) && value >= low && value <= high) return QString();
            return QStringLiteral("Enter a Numeric Value From ") + QString::number(low) +
                   QStringLiteral(" to ") + QString::number(high);
        }
        default:
            return QString();
    }
}

// The text in the current grid row, including an edit not yet stored.
QString frmSequenceTable::RowCommand() const { return Grid()->ColumnText(Seq::colCommand); }

// --- layout ---

void frmSequenceTable::Loaded() {
    // This switches on the shared resize behaviour of TableWindowState for all grids, not only
    // this one.
    TableWindowState::Current().FitGridsOnResize = true;
    if (QMdiSubWindow* sub = SubWindow()) {
        // Fixed in its corner: no moving, minimising, maximising or closing by the user.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setOption(QMdiSubWindow::RubberBandMove, false);
        // The filter handles Move and Close on the subwindow in eventFilter.
        sub->installEventFilter(this);
    }
    // The command list, built once per load: offered, not enforced (a command the list lacks
    // may be stored).
    QStringList commands;
    QStringList descriptions;
    if (const CSystemSequenceTable* list = InstructionList(Doc())) {
        // Two columns, filled by FillValueItems: the command in column 0 and its description in
        // column 1.
        RecordArray items(0, 2);
        list->FillValueItems(items);
        for (int r = 1; r <= items.RowCount(); ++r) {
            commands << Cell(items, r, 0);
            descriptions << Cell(items, r, 1);
        }
    }
    Grid()->SetValueItems(Seq::colCommand, commands, false);
    Grid()->SetValueNotes(Seq::colCommand, descriptions,
                          {QStringLiteral("Command"), QStringLiteral("Desription")});
    // Every load starts in the narrow view.
    SetDetailView(false);
}

void frmSequenceTable::SetDetailView(bool on) {
    detailView_ = on;
    TableGrid* grid = Grid();
    // Widths are given in twips and converted to pixels for this grid, covering the first four
    // columns.
    for (int c = 0; c < 4; ++c) grid->setColumnWidth(c, TwipsToPixelsX(kWidths[c], grid));
    grid->setColumnHidden(Seq::colDescription, !on);
    // The Version column is hidden in both views.
    grid->setColumnHidden(Seq::colVersion, true);
    viewSelect_->setText(on ? QStringLiteral("<<") : QStringLiteral(">>"));
    // Narrow: 600+2000+2000 = 4600 twips plus 250 gives 4850. Detail adds the 4000 of
    // Desc/Notes/Mess, giving 8600 plus 250, or 8850.
    const double width = (on ? 8600 : 4600) + 250;
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->resize(TwipsToPixelsX(width, sub), sub->height());
    } else {
        resize(TwipsToPixelsX(width, this), height());
    }
    // A resize can shift the window, so it is pinned again afterwards.
    PinToCorner();
}

void frmSequenceTable::FormAdjust() {
    if (!IsLoaded()) return;
    // Whatever size the loaded settings give, the width is set again from detailView_ and the
    // window is pinned to the corner.
    LoadFormSettings(*this);
    SetDetailView(detailView_);
}

void frmSequenceTable::PinToCorner() {
    if (QMdiSubWindow* sub = SubWindow()) {
        // Moving only when away from the origin stops the Move event this causes from leading to
        // another move.
        if (sub->pos() != QPoint(0, 0)) sub->move(0, 0);
    }
}

bool frmSequenceTable::eventFilter(QObject* object, QEvent* event) {
    if (object == SubWindow()) {
        switch (event->type()) {
            case QEvent::Move:
                PinToCorner();
                break;
            case QEvent::Close:
                // Only the program takes the window away (Unload detaches it first).
                event->ignore();
                // Returning true after ignoring the event keeps the subwindow open.
                return true;
            default:
                break;
        }
    }
    return TableEditorWindow::eventFilter(object, event);
}

void frmSequenceTable::cmdEdit_Click() {
    CNetList* main = Doc().MainNetlist().get();
    // Shows MAIN's Messages window, whichever netlist is current; with no MAIN or no form for it,
    // nothing happens.
    ITableForm* messages = main ? TableFormOf(main->MessageTable) : nullptr;
    if (!messages) return;
    messages->Show();
    messages->SetFocus();
}

// --- keys and completion ---

KeyDecision frmSequenceTable::KeyPress(int16_t key) {
    KeyDecision decision = TableEditorWindow::KeyPress(key);
    // The base handler runs first, and a key it swallowed is not processed further here.
    if (!decision.Typed()) return decision;
    int16_t& typed = decision.key;
    // With the UpperCase setting non-zero, the typed character is upper-cased before it reaches
    // the cell.
    if (ToLong(Doc().ParamList().Val(QStringLiteral("UpperCase"))) != 0) {
        typed = int16_t(QChar(char16_t(typed)).toUpper().unicode());
    }
    // Backspace is flagged so CompleteCommand can take back the completed suffix as well.
    if (typed == 8) backspaceTyped_ = true;
    TableGrid* grid = Grid();
    if (grid->Col() == Seq::colCommand) {
        if (FilteredLineEdit* editor = grid->Editor()) {
            // The text and selection from before the key are kept, so CompleteCommand can restore
            // them when nothing matches.
            savedCommandText_ = editor->text();
            savedSelStart_ =
                editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
            savedSelLength_ = int(editor->selectedText().size());
        } else {
            savedCommandText_.clear();
            savedSelStart_ = savedSelLength_ = 0;
        }
        // Completion is posted rather than run here, so it sees the editor after the key has been
        // applied.
        grid->PostMsg(kCompleteCommand);
    } else if (grid->Col() == Seq::colParameter) {
        const int16_t type = CommandType(Doc(), RowCommand());
        if ((type == SequenceCommandType::kNumber || type == SequenceCommandType::kStep ||
             type == SequenceCommandType::kMessage) &&
            typed != 8 && typed != 9 && !QChar(char16_t(typed)).isDigit()) {
            return KeyDecision::Swallow();  // dropped without a beep
        }
    }
    return decision;
}

void frmSequenceTable::CompleteCommand() {
    FilteredLineEdit* editor = Grid()->Editor();
    if (!editor || Grid()->Col() != Seq::colCommand) {
        backspaceTyped_ = false;
        return;
    }
    QString typed = editor->text();
    // Example: "WA" was completed to "WAIT" with "IT" selected. Backspace removes the selection,
    // leaving the cursor at 2, and typed becomes left(1), which is "W". At position 0, the user
    // gets a beep and the text is kept.
    if (backspaceTyped_) {
        const int start =
            editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
        if (start <= 0) {
            Beep();
        } else {
            typed = typed.left(start - 1);
        }
        backspaceTyped_ = false;
    }
    // An emptied cell stays empty and gets no completion.
    if (typed.isEmpty()) {
        editor->setText(QString());
        return;
    }
    // The list stands on the first command, in list order, that begins with the typed text.
    const QStringList commands = Grid()->ValueItems(Seq::colCommand);
    for (const QString& command : commands) {
        if (!command.toUpper().startsWith(typed.toUpper())) continue;
        editor->setText(command);
        // A negative length selects backwards. For "WA" completed to "WAIT", setSelection(4, -2)
        // selects "IT" and leaves the cursor after "WA", so the next key replaces the suggestion.
        editor->setSelection(int(command.size()), int(typed.size()) - int(command.size()));
        return;
    }
    // No command begins with the text, so the key is undone by restoring the saved text and
    // selection.
    editor->setText(savedCommandText_);
    if (savedSelLength_ > 0) {
        editor->setSelection(savedSelStart_, savedSelLength_);
    } else {
        editor->setCursorPosition(savedSelStart_);
    }
    Beep();
}

void frmSequenceTable::PostEvent(int message) {
    TableGrid* grid = Grid();
    switch (message) {
        case kCompleteCommand:
            CompleteCommand();
            break;
        case kRestoreCommand: {
            // The refused command is given up with its row edit; the cursor goes up one row.
            const int row = limitRow_;
            limitRow_ = 0;
            SendEscape();
            // The cursor goes up one row only when there is a row above.
            if (row > 1) grid->SetBookmark(row - 1);
            break;
        }
        case kLeaveParameter:
            // As a Tab typed there: the cursor moves on.
            if (grid->Col() == Seq::colParameter) MoveOn(GridMove::NextCell);
            break;
        case kToCommand:
            // The cursor may rest only on Command, or on Parameter when the row's command has a
            // known type; anywhere else it goes to Command.
            if (grid->Col() != Seq::colCommand && grid->Col() != Seq::colParameter) {
                grid->SetCol(Seq::colCommand);
            } else if (grid->Col() == Seq::colParameter && CommandType(Doc(), RowCommand()) < 0) {
                grid->SetCol(Seq::colCommand);
            }
            break;
        default:
            break;
    }
}

// --- the grid's notifications ---

void frmSequenceTable::AddNewRowStarted() {
    TableEditorWindow::AddNewRowStarted();
    // The new row's step number is the count of stored rows plus one.
    Grid()->SetColumnText(Seq::colStep, QString::number(Rows() + 1));
}

GridDecision frmSequenceTable::BeforeColUpdate(int col, const QString& text) {
    // Once the table holds kMaxCommands rows or more, every Command commit is refused, whether on
    // a new row or an existing one.
    if (col == Seq::colCommand && Rows() > Seq::kMaxCommands - 1) {
        MsgBox(QStringLiteral("Maximum number of Sequence commands is ") +
               QString::number(Seq::kMaxCommands) + QStringLiteral("."));
        // Bookmark below 1 means the add-new line, which would become row Rows()+1.
        limitRow_ = Grid()->Bookmark() < 1 ? Rows() + 1 : Grid()->Bookmark();
        Grid()->PostMsg(kRestoreCommand);
        return Refuse();
    }
    return TableEditorWindow::BeforeColUpdate(col, text);
}

void frmSequenceTable::AfterColUpdate(int col) {
    // A cell's commit leaves the document as it is: the row's commit marks it modified.
    TableGrid* grid = Grid();
    const QString command = RowCommand();
    const int16_t type = CommandType(Doc(), command);
    if (col == Seq::colCommand) {
        switch (type) {
            case SequenceCommandType::kNetlist:
            case SequenceCommandType::kNetlistUnchecked:
                // Netlist commands start with MAIN as their parameter.
                grid->SetColumnText(Seq::colParameter, QStringLiteral("MAIN"));
                break;
            case SequenceCommandType::kNoParameter:
            case SequenceCommandType::kMacro:
                grid->SetColumnText(Seq::colParameter, QString());
                // These types take no parameter, so the cursor is sent on after the cell is
                // emptied.
                grid->PostMsg(kLeaveParameter);
                break;
            case SequenceCommandType::kStep:
            case SequenceCommandType::kMessage:
            case SequenceCommandType::kMacroWithText:
                grid->SetColumnText(Seq::colParameter, QString());
                break;
            default:
                break;
        }
        // The list pads its descriptions to their field's width; the row keeps the words.
        const CSystemSequenceTable* list = InstructionList(Doc());
        // With no instruction list, the description is cleared.
        grid->SetColumnText(Seq::colDescription,
                            list ? Trim(list->GetCommandDescription(command)) : QString());
    } else if (col == Seq::colParameter && type == SequenceCommandType::kMessage) {
        int16_t number = 0;
        const QString parameter = grid->ColumnText(Seq::colParameter);
        if (IsShortNumber(parameter)) {
            CNetList* main = Doc().MainNetlist().get();
            const bool valid = ShortNumber(parameter, number);
            grid->SetColumnText(Seq::colDescription,
                                valid && main ? main->MessageTable->GetMessage(number) : QString());
        }
    }
}

GridDecision frmSequenceTable::BeforeUpdate() {
    // A row with a blank command is never stored.
    if (RowCommand().trimmed().isEmpty()) return Refuse();
    return TableEditorWindow::BeforeUpdate();
}

GridDecision frmSequenceTable::BeforeRowColChange() {
    TableGrid* grid = Grid();
    // Parameter is checked only when the cursor leaves that column.
    if (grid->Col() != Seq::colParameter) return GridDecision::Proceed();
    const QString problem =
        ParameterProblem(Doc(), RowCommand(), grid->ColumnText(Seq::colParameter));
    if (problem.isEmpty()) return GridDecision::Proceed();
    MsgBox(problem);
    grid->setFocus();
    // Cancel keeps the cursor in the parameter cell until it passes.
    return GridDecision::Cancel();
}

void frmSequenceTable::RowColChange() {
    TableGrid* grid = Grid();
    const int col = grid->Col();
    if (col == Seq::colParameter) {
        const int16_t type = CommandType(Doc(), RowCommand());
        // An unknown command (negative type) unlocks Command and sends the cursor back to it.
        if (type < 0) {
            grid->Model().SetColumnLocked(Seq::colCommand, false);
            grid->PostMsg(kToCommand);
        } else {
            // Parameter is locked for types that take no parameter and unlocked for the others.
            grid->Model().SetColumnLocked(
                Seq::colParameter,
                type == SequenceCommandType::kNoParameter || type == SequenceCommandType::kMacro);
        }
    } else if (col != Seq::colCommand) {
        grid->PostMsg(kToCommand);
    }
    TableEditorWindow::RowColChange();
}

void frmSequenceTable::GotFocus() {
    TableEditorWindow::GotFocus();
    CNetList* main = Doc().MainNetlist().get();
    if (!main) return;
    // The cast gives null when MAIN has no Messages window or the window lacks IMessageWindow, and
    // then nothing is refreshed.
    auto* messages = dynamic_cast<IMessageWindow*>(TableFormOf(main->MessageTable));
    if (messages && messages->MessagesChanged()) {
        // Message texts are refreshed only when rows were stored in the Messages window since the
        // last refresh, and the flag is then cleared.
        main->SequenceTable->UpdateMessages();
        messages->ClearMessagesChanged();
    }
}

// --- deleting rows ---

void frmSequenceTable::cmdDelete_Click() {
    // Delete needs the grid to have focus, so a row is known to be chosen.
    if (!GridFocused()) {
        MsgBox(QStringLiteral("Select row to delete"), MsgButtons::OKOnly, MsgIcon::Exclamation,
               QStringLiteral("No Row Selected"));
        return;
    }
    if (OnAddNewLine() || InsertPending() || Rows() == 0) return;
    // Only the bookmarked row is deleted; this window has no row selection.
    Grid()->DeleteRow(Grid()->Bookmark());
    Grid()->setFocus();
}

GridDecision frmSequenceTable::BeforeDelete() {
    // The prompt is skipped during an insert. Renumbering happens before the grid removes the row.
    if (InsertMode == 0 && ConfirmDelete(Description().deleteOnePrompt).Cancelled()) {
        return Refuse();
    }
    ShiftForRemoval(Grid()->Bookmark());
    return GridDecision::Proceed();
}

void frmSequenceTable::RemoveInsertedRow(int row) {
    // A row inserted but given up is removed from gridarray directly, after the same renumbering.
    ShiftForRemoval(row);
    ParentTable()->gridarray.RemoveRow(row);
}

void frmSequenceTable::ShiftForRemoval(int row) {
    CTable* table = ParentTable();
    if (!table || row < 1) return;
    RecordArray& rows = table->gridarray;
    // Example: removing row 3 of 5 sets steps 3, 4 and 5 to 2, 3 and 4. After the removal, the
    // rows now at 3 and 4 hold steps 3 and 4.
    for (int r = row; r <= rows.RowCount(); ++r) rows.Set(r, Seq::colStep, Variant(int32_t(r - 1)));
    for (int r = 1; r <= rows.RowCount(); ++r) {
        if (CommandType(Doc(), Cell(rows, r, Seq::colCommand)) != SequenceCommandType::kStep)
            continue;
        const QString target = Cell(rows, r, Seq::colParameter);
        int16_t step = 0;
        // A step parameter above the removed step is lowered by one, so a target of 5 becomes 4. A
        // target equal to the removed step is kept, so it now names the row that moves up into
        // that place.
        if (ShortNumber(target, step) && step > row) {
            rows.Set(r, Seq::colParameter, Variant(int32_t(step - 1)));
        }
    }
}
