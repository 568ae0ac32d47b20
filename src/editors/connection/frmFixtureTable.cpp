/*
 * Runs the Fixture table window: test points mapped to connector pins, with Next, Next Pin, New
 * Pin and AutoGen commands (F5 to F8). Loaded picks one of three modes from the table's netlist.
 * The MAIN netlist edits its own rows. A linked netlist shows MAIN's rows read-only, with every
 * row command blocked. Any other netlist edits its own rows beside a read-only split showing
 * MAIN's connector and pin for each row. Cells whose connector or pin differ from MAIN are painted
 * red. A typed test point is normalized and, outside MAIN, filled in from MAIN's matching row.
 */
#include "editors/connection/frmFixtureTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "editors/common/ITableWindowHost.h"
#include "editors/common/TableWindowState.h"
#include "editors/common/modFormLayout.h"
#include "editors/common/modGridSupport.h"
#include "editors/connection/modFixtureCommands.h"
#include "model/CConnectorTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"
#include "platform/widgets/TableGrid.h"

namespace {

// Short names for the three editable columns.
constexpr int kTestPoint = CFixtureTable::colTestPoint;
constexpr int kConnector = CFixtureTable::colConnector;
constexpr int kPin = CFixtureTable::colPin;
// Share of the window's width the MAIN split takes (the grid takes 3).
constexpr int kMainSplitShare = 2;

// The classic "=" of two stored values; Null matches nothing.
bool SameValue(const Variant& a, const Variant& b) {
    VariantError error = VariantError::None;
    // Compare can return 0 while setting an error, for example when a Null is involved. Only an
    // error-free 0 counts as equal.
    return Variant::Compare(a, b, &error) == 0 && error == VariantError::None;
}

// Stacks a centred caption over a view, with the view taking all the spare height.
QWidget* Pane(QLabel* caption, QWidget* view) {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    layout->addWidget(view, 1);
    return pane;
}

}  // namespace

frmFixtureTable::frmFixtureTable()
    : TableEditorWindow(Describe()),
      mainPane_(nullptr),
      mainSplit_(new QTableView),
      captions_{new QLabel(QStringLiteral("Current")), new QLabel(QStringLiteral("Main"))} {
    AddButton(QStringLiteral("cmdNextIO"), QStringLiteral("Next\nF5"),
              QStringLiteral("Next Test Point (F5)"), [this] { cmdNextIO_Click(); });
    AddButton(QStringLiteral("cmdNextPin"), QStringLiteral("Next Pin\nF6"),
              QStringLiteral("Next pin in same Connector (F6)"), [this] { cmdNextPin_Click(); });
    AddButton(QStringLiteral("cmdNewPin"), QStringLiteral("New Pin\nF7"),
              QStringLiteral("New pin in same connector (F7)"), [this] { cmdNewPin_Click(); });
    AddButton(QStringLiteral("cmdAutoGen"), QStringLiteral("AutoGen\nF8"),
              QStringLiteral("Auto Generate Fixture Connections table"),
              [this] { cmdAutoGen_Click(); });

    // The MAIN split: the grid's own model, MAIN's connector and pin only, scrolled by the
    // grid's vertical scroll bar.
    TableGrid* grid = Grid();
    mainSplit_->setObjectName(QStringLiteral("MainSplit"));
    // The split shares the grid's model, so it always shows the same rows with no copying.
    mainSplit_->setModel(&grid->Model());
    ShowMainColumnsOnly();
    // A reset of the model shows every column again.
    connect(&grid->Model(), &QAbstractItemModel::modelReset, this,
            &frmFixtureTable::ShowMainColumnsOnly);
    mainSplit_->setFocusPolicy(Qt::NoFocus);
    mainSplit_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mainSplit_->setSelectionMode(QAbstractItemView::NoSelection);
    mainSplit_->setTabKeyNavigation(false);
    mainSplit_->setWordWrap(false);
    mainSplit_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    mainSplit_->verticalHeader()->hide();
    mainSplit_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The same fixed row height as the grid keeps each split row level with its grid row.
    mainSplit_->verticalHeader()->setDefaultSectionSize(
        grid->verticalHeader()->defaultSectionSize());
    mainSplit_->horizontalHeader()->setSectionsMovable(false);
    mainSplit_->horizontalHeader()->setHighlightSections(false);
    // The split has no scroll bar of its own. Each bar follows the other, and setValue with an
    // unchanged value emits nothing, so the two connections do not loop.
    mainSplit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette face = mainSplit_->palette();
    // A button-face background marks the split as read-only.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    mainSplit_->setPalette(face);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, mainSplit_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(mainSplit_->verticalScrollBar(), &QScrollBar::valueChanged, grid->verticalScrollBar(),
            &QScrollBar::setValue);

    captions_[0]->setObjectName(QStringLiteral("SplitCaption0"));
    captions_[1]->setObjectName(QStringLiteral("SplitCaption1"));
    auto* splits = new QSplitter(Qt::Horizontal);
    splits->setObjectName(QStringLiteral("Splits"));
    splits->setChildrenCollapsible(false);
    // The layout hands back the item that held the grid: it is ours to delete.
    delete layout()->replaceWidget(grid, splits);
    splits->addWidget(Pane(captions_[0], grid));
    mainPane_ = Pane(captions_[1], mainSplit_);
    splits->addWidget(mainPane_);
    splits->setStretchFactor(0, 3);
    splits->setStretchFactor(1, kMainSplitShare);
    // The MAIN pane stays hidden until Loaded finds the window in Own mode.
    mainPane_->hide();

    // The model asks this window for each cell's text colour. See CellForeground.
    grid->Model().SetForeground([this](int row, int col) { return CellForeground(row, col); });
}

frmFixtureTable::~frmFixtureTable() {
    // The base tears the grid down after this object is gone: nothing may call back into it.
    Grid()->Model().SetForeground(nullptr);
    disconnect(&Grid()->Model(), nullptr, this, nullptr);
    if (QMdiSubWindow* sub = SubWindow()) disconnect(sub, nullptr, this, nullptr);
}

TableEditorDescription frmFixtureTable::Describe() {
    TableEditorDescription d;
    const TableDescription& kind = TableDescription::Of(CFixtureTable::kKind);
    const ColumnHeadings& h = kind.headings;
    d.caption = kind.caption;
    d.objectName = QStringLiteral("frmFixtureTable");
    d.columns = {
        {h.Shown(kTestPoint), kTestPoint},
        {h.Shown(kConnector), kConnector},
        {h.Shown(kPin), kPin},
        {h.Shown(CFixtureTable::colSequence), CFixtureTable::colSequence, false},
        {h.Shown(CFixtureTable::colNetlist), CFixtureTable::colNetlist, false, false, false},
        // Shown in the MAIN split only.
        {h.Shown(CFixtureTable::colMainConnector), CFixtureTable::colMainConnector, false, true},
        {h.Shown(CFixtureTable::colMainPin), CFixtureTable::colMainPin, false, true},
    };
    d.deleteManyPrompt = QStringLiteral("Delete Fixture Records?");
    d.deleteOnePrompt = QStringLiteral("Delete Fixture Record?");
    d.clearPrompt = QStringLiteral("Clear Fixture Table?");
    d.copiedColumns = kind.CopiedColumns();
    // Test point, connector and pin must all be filled for a row to be stored.
    d.requiredColumns = {kTestPoint, kConnector, kPin};
    // The table's checks show their own boxes; a refused cell also ends the edit.
    d.cellCheckOptions = CellCheckOptions::CheckShowsRefusal;
    d.refusedCellEndsEditing = true;
    d.addNewCodes = {{ValidationCode::NoConnector, CConnectorTable::kTableIndex}};
    d.addNewAtRowCheck = true;
    return d;
}

CFixtureTable* frmFixtureTable::Fixture() const {
    return dynamic_cast<CFixtureTable*>(ParentTable());
}

// --- load and modes ---

void frmFixtureTable::Loaded() {
    CFixtureTable* own = Fixture();
    if (!own) return;
    const CNetList* netlist = own->netlist();
    CFixtureTable* main = CTable::LiveTable<CFixtureTable>(Doc().MainNetlist().get());
    // A table with no netlist, or in netlist 0, is the MAIN one. Other netlists are linked only
    // when gridMain is set and MAIN has a live fixture table; otherwise they edit their own rows.
    if (!netlist || netlist->netlistIndex() == 0) {
        mode_ = Mode::Main;
    } else {
        mode_ = own->gridMain && main ? Mode::Linked : Mode::Own;
    }
    const bool ownMode = mode_ == Mode::Own;
    TableGrid* grid = Grid();
    grid->SetSecondSplitSize(ownMode ? kMainSplitShare : 0);
    // A linked window shows and binds MAIN's rows, so every column is locked and the background
    // takes the button face colour.
    grid->Bind(Linked() ? &main->gridarray : &own->gridarray);
    QVector<GridColumn> columns = Description().columns;
    if (Linked()) {
        for (GridColumn& column : columns) column.locked = true;
    }
    grid->SetColumns(columns);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, Linked() ? palette.color(QPalette::Button)
                                              : QApplication::palette(grid).color(QPalette::Base));
    grid->setPalette(palette);

    mainPane_->setVisible(ownMode);
    // In Own mode the left caption names this netlist. Otherwise the grid shows MAIN's rows, or
    // MAIN's own, and is captioned "MAIN".
    captions_[0]->setText(ownMode && netlist ? netlist->NetlistName() : QStringLiteral("MAIN"));
    captions_[1]->setText(QStringLiteral("MAIN"));
    for (const char* name :
         {"cmdAdd", "cmdInsert", "cmdDelete", "cmdNextIO", "cmdNextPin", "cmdNewPin"}) {
        Button(QString::fromLatin1(name))->setVisible(!Linked());
    }
    // AutoGen is offered only in the MAIN window.
    Button(QStringLiteral("cmdAutoGen"))->setVisible(mode_ == Mode::Main);
    UpdateSplits();
    if (QMdiSubWindow* sub = SubWindow()) {
        // The MAIN split is refreshed each time the sub-window is about to become active.
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { UpdateSplits(); });
    }
}

void frmFixtureTable::ShowMainColumnsOnly() {
    // Every model column except MAIN connector and MAIN pin is hidden in the split.
    for (int c = 0; c < Grid()->Model().columnCount(); ++c) {
        mainSplit_->setColumnHidden(
            c, c != CFixtureTable::colMainConnector && c != CFixtureTable::colMainPin);
    }
}

void frmFixtureTable::UpdateSplits() {
    CFixtureTable* table = Fixture();
    // The splits are refreshed only in Own mode while the second split is shown.
    if (mode_ == Mode::Own && table && Grid()->SecondSplitShown()) table->UpdateTableSplits();
}

QColor frmFixtureTable::CellForeground(int row, int col) const {
    // Columns past kPin, and all cells while the second split is closed, get an invalid QColor,
    // which leaves the default colour.
    if (col > kPin || Grid()->SecondSplitSize() == 0) return {};
    const RecordArray* rows = Grid()->Model().Array();
    if (!rows || row < 1 || row > rows->RowCount()) return {};
    const bool same =
        SameValue(rows->At(row, kConnector), rows->At(row, CFixtureTable::colMainConnector)) &&
        SameValue(rows->At(row, kPin), rows->At(row, CFixtureTable::colMainPin));
    // Black only when both connector and pin equal MAIN's. A Null on either side matches nothing,
    // so that row shows red.
    return same ? QColor(Qt::black) : QColor(Qt::red);
}

// --- checks ---

int32_t frmFixtureTable::CheckCell(int col, const QString& text, const Variant& row) {
    CFixtureTable* table = Fixture();
    if (!table) return 0;
    TableGrid* grid = Grid();
    QString value = text;
    if (col == kTestPoint) {
        // The normalized test point replaces the typed text in the cell before the check, so the
        // check and the stored row see the same value.
        value = CFixtureTable::GetTestPoint(text);
        grid->SetColumnText(kTestPoint, value);
        // Outside MAIN, the connector and pin are filled from MAIN's row with the same test point.
        if (mode_ != Mode::Main) FillFromMain(value);
    }
    // Each cell is checked with a companion value: a Pin with its row's Connector, and every other
    // column with the Test Point.
    const QString companion = grid->ColumnText(col == kPin ? kConnector : kTestPoint);
    const int32_t code = table->CheckField(col, Variant(value), 0, row, Variant(companion));
    table->Refusals().Show();
    return code;
}

void frmFixtureTable::FillFromMain(const QString& point) {
    const CFixtureTable* main = CTable::LiveTable<CFixtureTable>(Doc().MainNetlist().get());
    // Only the first MAIN row with this exact test point is used. An empty point or a missing MAIN
    // table leaves the cells as they are.
    if (!main || point.isEmpty()) return;
    const RecordArray& rows = main->gridarray;
    for (int r = 1; r <= rows.RowCount(); ++r) {
        if (GridModel::VariantText(rows.At(r, kTestPoint)) != point) continue;
        Grid()->SetColumnText(kConnector, GridModel::VariantText(rows.At(r, kConnector)));
        Grid()->SetColumnText(kPin, GridModel::VariantText(rows.At(r, kPin)));
        return;
    }
}

void frmFixtureTable::RowChecked(int32_t code) {
    (void)code;
    CFixtureTable* table = Fixture();
    TableGrid* grid = Grid();
    if (!table || !grid->SecondSplitShown()) return;
    const CFixtureTable::MainSplit split = table->MainSplitOf(grid->EditedText(kTestPoint));
    grid->SetEditedText(CFixtureTable::colMainConnector, split.connector);
    grid->SetEditedText(CFixtureTable::colMainPin, split.pin);
}

// --- keys and numbering ---

KeyDownDecision frmFixtureTable::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const KeyDownDecision decision = TableEditorWindow::FormKeyDown(key, modifiers);
    // F5 to F8 act only when the base passes the key on and no cell edit is in progress. Other
    // keys keep the base's decision.
    if (!decision.PassesOn(key) || TableWindowState::Current().EditingInProcess) return decision;
    switch (key) {
        case Qt::Key_F5:
            cmdNextIO_Click();
            break;
        case Qt::Key_F6:
            cmdNextPin_Click();
            break;
        case Qt::Key_F7:
            cmdNewPin_Click();
            break;
        case Qt::Key_F8:
            cmdAutoGen_Click();
            break;
        default:
            return decision;
    }
    return KeyDownDecision::Consume();
}

// Returns the text of gridarray row Rows(), or an empty string when there is no table or Rows() is
// 0.
QString frmFixtureTable::LastRowText(int col) const {
    const CFixtureTable* table = Fixture();
    const int rows = Rows();
    return table && rows > 0 ? GridModel::VariantText(table->gridarray.At(rows, col)) : QString();
}

QString frmFixtureTable::NextTestPoint() const {
    const CFixtureTable* table = Fixture();
    // "0-000" is the starting point when there is no table or no row with a test point.
    if (!table) return QStringLiteral("0-000");
    // Rows of old imports may hold no test point: numbering goes on from the last that does.
    for (int r = table->gridarray.RowCount(); r >= 1; --r) {
        const QString point = GridModel::VariantText(table->gridarray.At(r, kTestPoint));
        if (!CFixtureTable::GetTestPoint(point).isEmpty()) {
            MessageReport report;
            // Any message about the following point is shown before it is returned.
            const QString next = CFixtureTable::GetNextTestPoint(point, report);
            report.Show();
            return next;
        }
    }
    return QStringLiteral("0-000");
}

bool frmFixtureTable::StartNextTestPoint() {
    CFixtureTable* table = Fixture();
    // A linked window, a missing table or a full table starts no row. The New Pin and Next Pin
    // commands stop too.
    if (Linked() || !table || RefuseFullTable(table->gridarray)) return false;
    cmdAdd_Click();
    // The new row is filled at Test Point, and the cursor is left in Connector with the edit
    // marked in progress.
    SetNextRow(Rows() + 1);
    Grid()->SetCol(kTestPoint);
    SetCurrentCellText(NextTestPoint());
    Grid()->SetCol(kConnector);
    SetEditingInProcess(true);
    return true;
}

bool frmFixtureTable::StartNewPin() {
    if (!StartNextTestPoint()) return false;
    Grid()->SetCol(kConnector);
    // The connector is carried over from the last row, or is "1" when Rows() is 0. The cursor then
    // waits in Pin.
    SetCurrentCellText(Rows() == 0 ? QStringLiteral("1") : LastRowText(kConnector));
    Grid()->SetCol(kPin);
    return true;
}

void frmFixtureTable::cmdNextIO_Click() { StartNextTestPoint(); }

void frmFixtureTable::cmdNewPin_Click() { StartNewPin(); }

void frmFixtureTable::cmdNextPin_Click() {
    if (!StartNewPin()) return;
    Grid()->SetCol(kPin);
    // The pin goes on from the last row's pin, or from "0" when Rows() is 0.
    SetCurrentCellText(NextKey(Rows() == 0 ? QStringLiteral("0") : LastRowText(kPin)));
    // On as Tab would go: the pin is checked and the row written.
    MoveOn(GridMove::NextCell);
}

void frmFixtureTable::cmdAutoGen_Click() {
    // The window's settings are saved before GenerateFixture works on the document.
    SaveFormSettings(*this);
    GenerateFixture(Doc());
}

// --- row commands: none in linked mode ---

TableCommands frmFixtureTable::Commands() const {
    // Zero row commands while linked. The overrides below also refuse each row command, so MAIN's
    // rows cannot be changed from a linked window.
    return Linked() ? 0 : TableEditorWindow::Commands();
}

void frmFixtureTable::cmdAdd_Click() {
    if (!Linked()) TableEditorWindow::cmdAdd_Click();
}

void frmFixtureTable::cmdInsert_Click() {
    if (!Linked()) TableEditorWindow::cmdInsert_Click();
}

void frmFixtureTable::cmdDelete_Click() {
    if (!Linked()) TableEditorWindow::cmdDelete_Click();
}

void frmFixtureTable::ClearTable() {
    if (!Linked()) TableEditorWindow::ClearTable();
}

void frmFixtureTable::CopyLines() {
    if (!Linked()) TableEditorWindow::CopyLines();
}

void frmFixtureTable::CutLines() {
    if (!Linked()) TableEditorWindow::CutLines();
}

void frmFixtureTable::PasteLines() {
    if (!Linked()) TableEditorWindow::PasteLines();
}

void frmFixtureTable::DeleteLines() {
    if (!Linked()) TableEditorWindow::DeleteLines();
}
