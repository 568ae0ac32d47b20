/*
 * Builds the Print Reports dialog from fixed tables: two columns of check boxes, one per table
 * kind plus two for the wire summary, and three buttons. The constructor enables a table box only
 * when the current netlist has rows in that table, and enables the summary boxes only for a wiring
 * netlist. Preview and Print both go through RunTicked. It walks the table kinds in description
 * order and hands each ticked table to a preview or print call. Then it runs the shared summary
 * report once per ticked summary box and closes the dialog as accepted.
 */
#include "reports/frmPrint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/widgets/Twips.h"
#include "reports/modReportFrame.h"
#include "reports/rptSummary.h"

namespace {
// The boxes in their two columns, top to bottom: a table kind's, or (no kind) chkSummary(n)
// for the n-th summary.
struct BoxPlace {
    // A table box's kind; it is left empty for a summary box, which uses `summary` (0 by wire, 1
    // by group) instead.
    std::optional<TableKind> kind;
    const char* caption;
    int summary = -1;
};
const BoxPlace kLeftColumn[] = {
    {TableKind::Connectors, "Connectors"},
    {TableKind::Switches, "Switches"},
    {TableKind::Wires, "Wires"},
    {TableKind::Pins, "Pins"},
    {TableKind::Splices, "Splices"},
    {TableKind::Components, "Components"},
    {TableKind::TestParameters, "Test Parameters"},
    {TableKind::Groups, "Groups"},
};
const BoxPlace kRightColumn[] = {
    {TableKind::Reversible, "Reversible Pairs"},
    {TableKind::Colors, "Wire Colors"},
    {TableKind::Fixture, "Fixture Connections"},
    {TableKind::Messages, "Messages"},
    {TableKind::Sequence, "Sequence "},
    {TableKind::Code, "Manual Netlist"},
    {TableKind::SequenceList, "Sequence Instructions"},
    {std::nullopt, "Wire Summary (by wire)", 0},
    {std::nullopt, "Wire Summary (by group)", 1},
};
}  // namespace

frmPrint::frmPrint(const Document& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setObjectName("frmPrint");
    setWindowTitle("Print Reports");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    frmGroup_ = new QGroupBox("Select Information To Print...", this);
    frmGroup_->setObjectName("frmGroup");
    QFont bold = frmGroup_->font();
    bold.setBold(true);
    frmGroup_->setFont(bold);
    auto* boxes = new QGridLayout(frmGroup_);
    boxes->setVerticalSpacing(0);
    auto place = [&](const BoxPlace& box, int row, int column) {
        auto* check = new QCheckBox(box.caption, frmGroup_);
        QFont normal = check->font();
        normal.setBold(false);
        check->setFont(normal);
        if (box.kind) {
            const int index = int(*box.kind);
            check->setObjectName(QStringLiteral("chkTable(%1)").arg(index));
            // Table indexes start at 1, so kind index n lands in slot n - 1; the enabling and
            // running loops read the same slots.
            chkTable_[index - 1] = check;
        } else {
            check->setObjectName(QStringLiteral("chkSummary(%1)").arg(box.summary));
            chkSummary_[box.summary] = check;
        }
        boxes->addWidget(check, row, column);
    };
    for (int row = 0; row < int(std::size(kLeftColumn)); ++row) place(kLeftColumn[row], row, 0);
    for (int row = 0; row < int(std::size(kRightColumn)); ++row) place(kRightColumn[row], row, 1);

    cmdPreview_ = new QPushButton("P&review", this);
    cmdPreview_->setObjectName("cmdPreview");
    cmdPreview_->setDefault(true);
    cmdPrint_ = new QPushButton("&Print", this);
    cmdPrint_->setObjectName("cmdPrint");
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdPreview_);
    buttons->addWidget(cmdPrint_);
    buttons->addStretch();
    buttons->addWidget(cmdCancel_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frmGroup_, 1);
    layout->addLayout(buttons);

    // The dialog's size is fixed in twips and converted to pixels for this widget's screen.
    setFixedSize(TwipsToPixelsX(6915, this), TwipsToPixelsY(4050, this));

    // Enabling is decided once, here: tables with rows, the summary on a normal netlist.
    const CNetList* netlist = document_.CurrentNetlist().get();
    // The netlist is read once, so a box's enabled state does not follow later changes; without a
    // netlist every box is disabled.
    for (const TableDescription& kind : TableDescription::All()) {
        chkTable_[kind.Index() - 1]->setEnabled(netlist &&
                                                netlist->TableRowCount(kind.Index()) > 0);
    }
    for (QCheckBox* box : chkSummary_)
        box->setEnabled(netlist && netlist->netlistType == NetlistType::Wiring);

    connect(cmdPreview_, &QPushButton::clicked, this, &frmPrint::cmdPreview_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPrint::ShowPrintReports(const Document& document, QWidget* parent) {
    frmPrint dialog(document, parent);
    dialog.exec();
}

template <class TableRun, class SummaryRun>
void frmPrint::RunTicked(TableRun run, SummaryRun runSummary) {
    // The current netlist is read again at click time; with none, no table runs.
    const std::shared_ptr<CNetList> netlist = document_.CurrentNetlist();
    for (const TableDescription& kind : TableDescription::All()) {
        if (netlist && chkTable_[kind.Index() - 1]->isChecked()) {
            run(netlist->GetTable(kind.Index()));
        }
    }
    for (int n = 0; n < 2; ++n) {
        if (!chkSummary_[n]->isChecked()) continue;
        rptSummary& summary = rptSummary::Instance();
        // The one shared summary object is reconfigured for each box: Sort true orders wires by
        // group. The source is cleared afterwards so the object no longer points at this dialog's
        // document.
        summary.Sort = n == 1;
        summary.SetSource(&document_);
        runSummary(summary);
        summary.SetSource(nullptr);
    }
    // Closes the dialog as accepted once every ticked report's call has returned.
    accept();
}

void frmPrint::cmdPreview_Click() {
    // The dialog is hidden first so it does not cover the previews shown one after another; Print
    // leaves it visible.
    hide();
    RunTicked([](CTable* table) { PreviewTableReport(table, 1); },
              [](rptSummary& summary) {
                  summary.Run();
                  summary.Show(1);
              });
}

void frmPrint::cmdPrint_Click() {
    RunTicked([](CTable* table) { PrintTableReport(table, true); },
              [](rptSummary& summary) { summary.PrintReport(true); });
}
