/*
 * Runs the assembly-order window: the left list holds names not yet ordered, the right list holds
 * the order of assembly. Six arrow buttons move names between the lists or within the right one.
 * Load offers every name on the left and moves the names marked ordered in AssemblyOrder to the
 * right, in stored order. Each user move ends in StoreOrder, which writes both lists. Unload
 * writes them once more under NotAnEdit, so the closing write does not count as the user's edit.
 */
#include "editors/customer/frmOrderNetlists.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

#include "editors/customer/modCustomerForms.h"
#include "model/CAssemblyOrderList.h"
#include "model/Document.h"
#include "model/modCustomerData.h"

namespace {

// The row of the list's selected name, or -1 when none is selected.
int SelectedRow(const QListWidget* list) {
    // A current item can be unselected; it counts as no selection.
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

// Any row out of range, including -1 or any row of an empty list, leaves no current item and no
// selection. The buttons that need a selection then do nothing.
void SelectRow(QListWidget* list, int row) {
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

// The texts of all rows, top to bottom; for the right list this is the assembly order.
QStringList Names(const QListWidget* list) {
    QStringList names;
    for (int r = 0; r < list->count(); ++r) names << list->item(r)->text();
    return names;
}

}  // namespace

frmOrderNetlists::frmOrderNetlists(Document& document, QWidget* owner)
    : CCustomerWindow(document, QStringLiteral("Set Order of Assembly"), 5880, 4635, owner),
      lstNetlists_(new QListWidget(this)),
      lstOrderedNetlists_(new QListWidget(this)),
      btnExit_(new QPushButton(QStringLiteral("Exit"), this)) {
    setObjectName(QStringLiteral("frmOrderNetlists"));
    lstNetlists_->setObjectName(QStringLiteral("lstNetlists"));
    lstOrderedNetlists_->setObjectName(QStringLiteral("lstOrderedNetlists"));
    btnExit_->setObjectName(QStringLiteral("btnExit"));
    btnExit_->setAutoDefault(false);

    // Each arrow button comes from one row. The rows' order is the column's top-to-bottom order
    // and also the tab order.
    struct Arrow {
        const char* name;
        QStyle::StandardPixmap icon;
        const char* command;  // the accessible name and the tool tip: the buttons show no text
        std::function<void()> action;
    };
    const Arrow arrows[] = {
        {"btnOrderAll", QStyle::SP_MediaSeekForward, "Order All",
         [this] { MoveAll(lstNetlists_, lstOrderedNetlists_); }},
        {"btnMoveUp", QStyle::SP_ArrowUp, "Move Up", [this] { Move(-1); }},
        {"btnAdd", QStyle::SP_ArrowRight, "Add Netlist", [this] { btnAdd_Click(); }},
        {"btnRemove", QStyle::SP_ArrowLeft, "Remove Netlist", [this] { btnRemove_Click(); }},
        {"btnMoveDown", QStyle::SP_ArrowDown, "Move Down", [this] { Move(1); }},
        {"btnUnorderAll", QStyle::SP_MediaSeekBackward, "Unorder All",
         [this] { MoveAll(lstOrderedNetlists_, lstNetlists_); }},
    };
    auto* column = new QVBoxLayout;
    column->addStretch();
    QWidget* tabFrom = lstNetlists_;
    for (const Arrow& arrow : arrows) {
        auto* button = new QPushButton(style()->standardIcon(arrow.icon), QString(), this);
        button->setObjectName(QString::fromLatin1(arrow.name));
        button->setAccessibleName(QString::fromLatin1(arrow.command));
        button->setToolTip(QString::fromLatin1(arrow.command));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, arrow.action);
        column->addWidget(button);
        setTabOrder(tabFrom, button);  // Tab goes from the left list down the arrows
        tabFrom = button;
    }
    column->addStretch();
    // Tab then goes from the last arrow to the right list and on to Exit.
    setTabOrder(tabFrom, lstOrderedNetlists_);
    setTabOrder(lstOrderedNetlists_, btnExit_);

    // The left list is in column 0, the arrows in column 1 and the right list in column 2, with
    // Exit under the right list.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Current Netlists:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Order of Assembly:"), this), 0, 2);
    grid->addWidget(lstNetlists_, 1, 0);
    grid->addLayout(column, 1, 1);
    grid->addWidget(lstOrderedNetlists_, 1, 2);
    grid->addWidget(btnExit_, 2, 2, Qt::AlignRight);

    // A double click runs the same add as the right arrow, acting on the selected left name.
    connect(lstNetlists_, &QListWidget::itemDoubleClicked, this, [this] { btnAdd_Click(); });
    connect(btnExit_, &QPushButton::clicked, this, [this] { close(); });
}

void frmOrderNetlists::Load() {
    FillNetlistCombo(Doc(), *lstNetlists_);
    // Ordered names take their place again; those no longer offered are dropped.
    for (const auto& rec : Doc().AssemblyOrder()) {
        // Records not marked ordered are skipped, so their names stay in the left list.
        if (!rec->m_bOrdered) continue;
        const QList<QListWidgetItem*> found =
            lstNetlists_->findItems(rec->m_sNetlist, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found.isEmpty()) continue;
        // The item itself moves; if the left list held a name twice, only its first match moves
        // for each record.
        lstOrderedNetlists_->addItem(lstNetlists_->takeItem(lstNetlists_->row(found.first())));
    }
    // After loading, nothing is selected on the right and the first left row is selected (nothing
    // if the list is empty).
    SelectRow(lstOrderedNetlists_, -1);
    SelectRow(lstNetlists_, 0);
}

// The selected left name goes to the end of the right list, and the left list reselects its first
// row. Example: left A,B,C with B selected leaves left A,C with A selected and adds B to the
// right.
void frmOrderNetlists::btnAdd_Click() {
    const int row = SelectedRow(lstNetlists_);
    if (row < 0) return;
    lstOrderedNetlists_->addItem(lstNetlists_->takeItem(row));
    SelectRow(lstNetlists_, 0);
    StoreOrder();
}

// A returned name goes to the end of the left list, not back to its earlier place.
void frmOrderNetlists::btnRemove_Click() {
    const int row = SelectedRow(lstOrderedNetlists_);
    if (row < 0) return;
    lstNetlists_->addItem(lstOrderedNetlists_->takeItem(row));
    SelectRow(lstOrderedNetlists_, 0);
    StoreOrder();
}

// Example: rows A,B,C with C selected and step -1. Row 2 goes to 1, giving A,C,B, and C stays
// selected. At either end, or with nothing selected, nothing moves and nothing is stored.
void frmOrderNetlists::Move(int step) {
    const int row = SelectedRow(lstOrderedNetlists_);
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lstOrderedNetlists_->count()) return;
    lstOrderedNetlists_->insertItem(to, lstOrderedNetlists_->takeItem(row));
    SelectRow(lstOrderedNetlists_, to);
    StoreOrder();
}

// Taking row 0 each time keeps the source order at the end of `to`. An empty source returns early,
// so nothing is written.
void frmOrderNetlists::MoveAll(QListWidget* from, QListWidget* to) {
    if (from->count() == 0) return;
    while (from->count() > 0) to->addItem(from->takeItem(0));
    StoreOrder();
}

// The right list's names go in as the ordered ones and the left list's as the rest.
bool frmOrderNetlists::WriteOrder() {
    return SetAssemblyOrder(Doc(), Names(lstOrderedNetlists_), Names(lstNetlists_));
}

void frmOrderNetlists::StoreOrder() { WriteOrder(); }

// What closing adds of its own (names offered but not yet in AssemblyOrder, ordered names no
// longer offered dropped) is no step of the user's: it marks nothing.
void frmOrderNetlists::Unload() {
    // The guard lasts to the end of Unload, so the write below runs while it is in force.
    const DocumentAnnouncer::NotAnEdit notTheUsers(Doc().Announcer());
    WriteOrder();
}
