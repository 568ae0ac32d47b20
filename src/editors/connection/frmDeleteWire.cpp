/*
 * Runs the Delete Wire dialog: one modal instance per session, created on first use under the
 * calling window's top level. Run hands it the Wires window and the row to delete and waits in
 * exec(). OK reads the wire name from that row; when the "all entries" option is chosen,
 * DeleteFromOtherTables clears or removes that wire's entries in the same netlist's pins, splices
 * and components. The grid row is deleted last.
 */
#include "editors/connection/frmDeleteWire.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "editors/common/TableEditorWindow.h"
#include "model/CComponentTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "platform/SessionServices.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/TableGrid.h"

namespace {

// The one window of the session.
struct DeleteWireWindow {
    // The holder is owned by the session's editor layer. The QPointer turns null by itself when
    // the dialog is destroyed with its parent.
    static constexpr SessionLayer kSessionLayer = SessionLayer::Editors;
    QPointer<frmDeleteWire> instance;
};

QPointer<frmDeleteWire>& TheInstance() {
    return SessionServices::Current().Own<DeleteWireWindow>().instance;
}

// Cell text as the grid shows it, used for exact name comparison.
QString CellText(const RecordArray& rows, int row, int col) {
    return GridModel::VariantText(rows.At(row, col));
}

// The rows of `rows` whose text in one of `columns` equals `name` exactly.
std::vector<int> RowsNaming(const RecordArray& rows, std::initializer_list<int> columns,
                            const QString& name) {
    // Rows are 1-based and come back in ascending order. The break lists a row once even when both
    // wire columns name the wire.
    std::vector<int> found;
    for (int r = 1; r <= rows.RowCount(); ++r) {
        for (int col : columns) {
            if (CellText(rows, r, col) == name) {
                found.push_back(r);
                break;
            }
        }
    }
    return found;
}

}  // namespace

frmDeleteWire::frmDeleteWire(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDeleteWire"));
    setWindowTitle(QStringLiteral("Delete Wire"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    optSingle_ = new QRadioButton(QStringLiteral("Delete just this entry in Wires"), this);
    optSingle_->setObjectName(QStringLiteral("optSingle"));
    optSingle_->setChecked(true);
    optMulti_ =
        new QRadioButton(QStringLiteral("Delete all entries of this Wire in other Tables "), this);
    optMulti_->setObjectName(QStringLiteral("optMulti"));
    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    auto* CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });

    auto* options = new QVBoxLayout;
    options->addWidget(optSingle_);
    options->addWidget(optMulti_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(options, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmDeleteWire::Run(TableEditorWindow& window, int row) {
    QPointer<frmDeleteWire>& instance = TheInstance();
    // It lives with the main window (the Wires window's top level) and goes with it.
    if (!instance) instance = new frmDeleteWire(window.window());
    instance->window_ = &window;
    instance->row_ = row;
    instance->exec();
    // The dialog may have been destroyed during exec() along with its parent, so the pointer is
    // checked again before the window is cleared.
    if (instance) instance->window_ = nullptr;
}

void frmDeleteWire::OKButton_Click() {
    TableEditorWindow* window = window_;
    CTable* wires = window ? window->ParentTable() : nullptr;
    // A row outside 1..RowCount deletes nothing, but the dialog still closes as accepted.
    if (wires && row_ >= 1 && row_ <= wires->gridarray.RowCount()) {
        if (optMulti_->isChecked()) {
            // The other tables are cleaned before the row is deleted, because the wire name is
            // read from that row.
            DeleteFromOtherTables(CellText(wires->gridarray, row_, CWireTable::colWire));
        }
        window->Grid()->DeleteRow(row_);
    }
    // Only OK resets the choice to the single-entry option. After Cancel the last choice stays for
    // the next wire.
    optSingle_->setChecked(true);
    accept();
}

void frmDeleteWire::DeleteFromOtherTables(const QString& name) {
    // The window's own netlist: the wire and its entries always belong to one netlist.
    CNetList* netlist = window_->ParentTable()->netlist();
    if (!netlist) return;
    if (CPinTable* pins = netlist->PinTable.get()) {
        for (int r : RowsNaming(pins->gridarray, {CPinTable::colWire}, name)) {
            // Pin rows are kept and their wire is set to "(none)". Splice and component rows that
            // name the wire are removed whole.
            pins->gridarray.Set(r, CPinTable::colWire, Variant(QStringLiteral("(none)")));
        }
    }
    if (CSpliceTable* splices = netlist->SpliceTable.get()) {
        splices->gridarray.RemoveRowSet(
            RowsNaming(splices->gridarray, {CSpliceTable::colWire}, name));
    }
    if (CComponentTable* components = netlist->ComponentTable.get()) {
        // A component row goes when either of its two wire columns names the wire.
        components->gridarray.RemoveRowSet(RowsNaming(
            components->gridarray, {CComponentTable::colWire1, CComponentTable::colWire2}, name));
    }
}
