#pragma once

#include <QMap>
#include <QString>
#include <QVector>
#include <cstdint>

#include "editors/common/ITableForm.h"
#include "model/modValidation.h"
#include "platform/widgets/GridModel.h"

// What one table window adds to the table editor window base: its captions, columns, buttons,
// keys, texts and the codes its cell checks treat specially.
struct TableEditorDescription {
    QString objectName;  // "frmSpliceTable"
    QString caption;     // "Splices"; also the settings section of its layout
    QVector<GridColumn> columns;

    // Button tool tips: Add, Ins, Del, and the numbering buttons when the window has them.
    QString addTip = QStringLiteral("Add new row (Ctrl+End)");
    QString insertTip = QStringLiteral("Insert new row (Ctrl+Insert)");
    QString deleteTip = QStringLiteral("Delete row (Ctrl+Delete)");
    bool numberingButtons = false;
    QString nextCaption = QStringLiteral("Next");  // shown over its key, two lines
    QString nextKey = QStringLiteral("F5");
    QString nextTip;
    QString sameCaption = QStringLiteral("Same");
    QString sameKey = QStringLiteral("F6");
    QString sameTip;
    // Whether the numbering buttons include Same (F6); without it F6 does nothing.
    bool sameButton = true;
    // The column that Next and Same number, and the key Next numbers on from in an empty table.
    int keyColumn = 0;
    QString nextSeed = QStringLiteral("0");

    // Confirmations.
    QString deleteManyPrompt;  // several selected rows
    QString deleteOnePrompt;   // the current row
    QString clearPrompt;
    // Whether DeleteLines ends on the add-new line (else the cursor stays where it was).
    bool addNewAfterDeleteLines = true;

    // The columns a copied row carries, in order (k = their number).
    QVector<int> copiedColumns;
    // Columns a new row may not leave empty ("Value must be Entered!").
    QVector<int> requiredColumns;
    // Options of the cell check (CellCheckOptions): whether the window shows a refusal itself.
    int16_t cellCheckOptions = CellCheckOptions::WindowShowsRefusal;
    // Codes that open the add-new dialog of another table: code -> that table's TableIndex
    // (NoConnector -> connectors, NoWire -> wires).
    QMap<int32_t, int16_t> addNewCodes;
    // Codes that refuse a cell without any message (a check that could not be made).
    QVector<int32_t> silentCodes;
    // The row check opens the add-new dialog too, for the text of its failing column.
    bool addNewAtRowCheck = false;
    // A cell refused by its check also ends the open edit (the editor stays on the value).
    bool refusedCellEndsEditing = false;
    // A row refused by its row check keeps the cursor on its cell, unflashed (else the cursor
    // goes to the failing column and the grid flashes).
    bool refusedRowKeepsCell = false;
    // Codes accepted with their text in the status bar (112, 113, 120), and the texts of
    // those that have no validation message.
    QVector<int32_t> warningCodes;
    QMap<int32_t, QString> warningTexts;

    // The row commands the window has.
    TableCommands commands = kAllTableCommands;

    // The row buttons (Add, Ins, Del, numbering). Without them the grid fills the window and
    // SetEditingInProcess is the shared buttonless one (EditingInProcess and the main window's
    // commands only).
    bool rowButtons = true;
    // A sizable tool window without minimise and maximise buttons.
    bool toolWindow = false;
    // The grid's add-new line below the last row, and row selection by the row selectors.
    bool addNewLine = true;
    bool rowSelection = true;

    // A command the window refuses: its text (critical icon, OK) and nothing else; Add, Ins and
    // Del then give the grid the focus. Empty: the command runs.
    QString addRefusal;
    QString insertRefusal;
    QString deleteRefusal;
    QString clearRefusal;
};
