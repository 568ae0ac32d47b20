/*
 * Builds the shared frame of the tab-choosing dialogs: a single-selection list, OK and Cancel in a
 * column to its right, and the warning label under both. OK, Cancel, a double-click, Esc and the
 * close button all lead to the subclass's OKButton_Click or CancelButton_Click, which decide
 * whether the dialog hides. A subclass fills the list with FillTabs, reads the choice with
 * SelectedTab and shows itself with ShowModal.
 */
#include "shell/TabChoiceDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editors/common/ITableForm.h"
#include "editors/common/ITableWindowHost.h"
#include "model/CFixtureTable.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/widgets/IGrid.h"

// These flags keep only a title bar and a close button, so no minimise or maximise button is
// offered.
TabChoiceDialog::TabChoiceDialog(const QString& objectName, const QString& caption,
                                 const QString& warning, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);

    lstTab = new QListWidget(this);
    lstTab->setObjectName(QStringLiteral("lstTab"));
    lstTab->setSelectionMode(QAbstractItemView::SingleSelection);
    lblTable = new QLabel(warning, this);
    lblTable->setObjectName(QStringLiteral("lblTable"));
    lblTable->setWordWrap(true);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    // A double-click chooses like OK.
    connect(lstTab, &QListWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(lstTab, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(lblTable);
    resize(360, 240);
}

QString TabChoiceDialog::SelectedTab() const {
    const QListWidgetItem* item = lstTab->currentItem();
    return item ? item->text() : QString();
}

void TabChoiceDialog::FillTabs(const QStringList& names) {
    lstTab->clear();
    lstTab->addItems(names);
    // Selecting row 0 lets OK choose at once; with no names nothing is current, and SelectedTab
    // gives "".
    if (!names.isEmpty()) lstTab->setCurrentRow(0);
}

void TabChoiceDialog::ShowModal() {
    // The dialog is centred on its parent's top-level window, else on the active window; with
    // neither, or with a frame that is not valid, it is centred on the primary screen's free area.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (!area.isValid()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            area = screen->availableGeometry();
        }
    }
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
    lstTab->setFocus();
    exec();
}

// Esc and the close button come here instead of QDialog::reject, so the dialog closes only if
// CancelButton_Click hides it.
void TabChoiceDialog::reject() { CancelButton_Click(); }

void TabChoiceDialog::AfterTableReplaced() {
    ITableForm* form = ITableWindowHost::Current().ActiveTableForm();
    CTable* table = form ? form->ParentTable() : nullptr;
    if (!table) return;
    const IGrid* grid = form->Grid();
    // Only a fixture table whose grid shows its second split has its splits redone; any other
    // table, or no active table form, leaves everything as it was.
    if (table->TableIndex == CFixtureTable::kTableIndex && grid && grid->SecondSplitShown()) {
        static_cast<CFixtureTable*>(table)->UpdateTableSplits();
    }
}
