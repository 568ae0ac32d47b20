#include "shell/MainWindowCommands.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <algorithm>

#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modTableWindows.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/Prompter.h"
#include "platform/widgets/MdiHost.h"
#include "shell/CTableLayout.h"
#include "shell/MainMenus.h"
#include "shell/SessionDocument.h"
#include "shell/frmMDImain.h"
#include "shell/modDisplaySettings.h"

namespace mds = modDisplaySettings;

namespace {

// MAIN's Sequence window.
constexpr int16_t kSequenceTable = int16_t(TableKind::Sequence);
// View All's order.
const TableKind kViewAllOrder[] = {TableKind::Connectors, TableKind::Wires,      TableKind::Pins,
                                   TableKind::Splices,    TableKind::Components, TableKind::Groups,
                                   TableKind::Fixture,    TableKind::Reversible};

// MAIN's tables that the commands show whichever netlist is current.
bool ShownFromMain(TableKind kind) {
    return kind == TableKind::Colors || kind == TableKind::Messages ||
           kind == TableKind::TestParameters || kind == TableKind::SequenceList;
}

}  // namespace

void MainWindowCommands::ShowTable(TableKind kind) {
    const Document* document = OpenState();
    if (!document) return;
    CNetList* netlist =
        (ShownFromMain(kind) ? document->MainNetlist() : document->CurrentNetlist()).get();
    CTable* table = netlist ? netlist->GetTable(int16_t(kind)) : nullptr;
    ITableForm* form = table ? TableFormOf(table) : nullptr;
    if (!form) return;
    form->Show();
    form->SetFocus();
}

void MainWindowCommands::mnuViewAll_Click() {
    const Document* document = OpenState();
    CNetList* netlist = document ? document->CurrentNetlist().get() : nullptr;
    if (!netlist) return;
    for (TableKind kind : kViewAllOrder) {
        const CFixtureTable* fixture =
            kind == TableKind::Fixture ? netlist->FixtureTable.Made() : nullptr;
        const bool linkedFixture = fixture && fixture->gridMain;
        if (netlist->TableRowCount(int16_t(kind)) > 0 || linkedFixture) ShowTable(kind);
    }
    if (netlist->netlistType != NetlistType::Wiring) ShowTable(TableKind::Code);
}

void MainWindowCommands::mnuHideAll_Click() {
    // Every window goes, whichever is active: each table window closed in turn from the one in
    // front, then the Sequence window hidden as its button hides it (its frame refuses a close).
    // A window that keeps its edit ends Hide All.
    const ITableForm* sequence = MainSequenceWindow(OpenState());
    QList<QMdiSubWindow*> children = main_.MdiArea()->subWindowList(QMdiArea::StackingOrder);
    std::reverse(children.begin(), children.end());
    for (const QPointer<QMdiSubWindow> child : children) {
        if (!child || !child->isVisible()) continue;
        if (sequence && TableFormOfChild(child) == sequence) continue;
        if (!main_.CloseChild(child)) return;
    }
    ShowHideButton(true);
    // The status bar keeps no record count of a window no longer shown.
    main_.UpdateControls();
}

void MainWindowCommands::tablesToolBar_ButtonClick(const QString& caption) {
    main_.RunCommand(
        [this, caption] {
            const QString key = caption.trimmed();
            if (key == QLatin1String("View All")) return mnuViewAll_Click();
            if (key == QLatin1String("Hide All")) return mnuHideAll_Click();
            if (const std::optional<TableKind> kind = MainMenus::TableOfCaption(key)) {
                ShowTable(*kind);
            }
        },
        true);
}

void MainWindowCommands::RestoreSequenceWindow() {
    const Document* document = OpenState();
    CNetList* netlist = document ? document->CurrentNetlist().get() : nullptr;
    CTable* sequence = netlist ? netlist->GetTable(kSequenceTable) : nullptr;
    ITableForm* form = sequence ? TableWindowRegistry::Find(sequence) : nullptr;
    // A hidden Sequence window stays hidden: its layout would show it.
    if (form && form->IsVisible()) main_.TableLayout().LoadFormSettings(*form);
}

void MainWindowCommands::mnuCascade_Click() {
    // Each window steps down and right by a title bar and keeps its size, at least as wide as
    // its columns need and half the area high, as far as the area allows from where it
    // stands.
    const QList<QMdiSubWindow*> windows = ArrangedChildren();
    QMdiArea* mdi = main_.MdiArea();
    const QRect area = mdi->viewport()->rect();
    const int step = mdi->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    QPoint at(0, 0);
    for (QMdiSubWindow* child : windows) {
        if (child->isMaximized()) child->showNormal();
        QSize size = child->size();
        if (auto* grid = child->findChild<QTableView*>()) {
            const int columns =
                grid->horizontalHeader()->length() +
                (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0) +
                2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            size.setWidth(std::max(size.width(), columns + child->width() - grid->width()));
        }
        // A window squeezed by a tile before gets room for a few rows again.
        size.setHeight(std::max(size.height(), area.height() / 2));
        if (at.x() + std::min(size.width(), area.width()) / 2 > area.width() ||
            at.y() + step * 3 > area.height()) {
            at = QPoint(0, 0);  // back to the top left corner once the steps run out
        }
        size = size.boundedTo(QSize(area.width() - at.x(), area.height() - at.y()));
        child->setGeometry(QRect(at, size));
        child->raise();
        at += QPoint(step, step);
    }
    RestoreSequenceWindow();
}

QList<QMdiSubWindow*> MainWindowCommands::ArrangedChildren() const {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* child : main_.MdiArea()->subWindowList(QMdiArea::StackingOrder)) {
        if (!child->isVisible() || child->isMinimized()) continue;
        // The Sequence window goes back to its own place afterwards: it takes no share.
        const ITableForm* form = TableFormOfChild(child);
        if (form && form->TableIndex() == kSequenceTable) continue;
        windows << child;
    }
    return windows;
}

QRect MainWindowCommands::RoomBesideSequence() const {
    const QRect area = main_.MdiArea()->viewport()->rect();
    QRect taken;
    for (QMdiSubWindow* child : main_.MdiArea()->subWindowList()) {
        const ITableForm* form = TableFormOfChild(child);
        if (form && form->TableIndex() == kSequenceTable && child->isVisible() &&
            !child->isMinimized()) {
            taken = child->geometry().intersected(area);
        }
    }
    if (taken.isEmpty()) return area;
    // The largest part of the area to one side of the Sequence window.
    const QRect sides[] = {
        QRect(QPoint(taken.right() + 1, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(taken.left() - 1, area.bottom())),
        QRect(QPoint(area.left(), taken.bottom() + 1), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), taken.top() - 1)),
    };
    QRect room;
    for (const QRect& side : sides) {
        if (side.isValid() &&
            qint64(side.width()) * side.height() > qint64(room.width()) * room.height()) {
            room = side;
        }
    }
    // A sliver is no room for tables: they go over the whole area then.
    const bool roomy = room.width() >= area.width() / 4 && room.height() >= area.height() / 4;
    return roomy ? room : area;
}

void MainWindowCommands::TileChildren(bool sideBySide) {
    const QList<QMdiSubWindow*> windows = ArrangedChildren();
    if (windows.isEmpty()) return;
    // The Sequence window keeps its place: the tables share the room it leaves.
    const QRect room = RoomBesideSequence();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* child = windows.at(i);
        if (child->isMaximized()) child->showNormal();
        if (sideBySide) {
            const int left = room.width() * i / count;
            child->setGeometry(room.left() + left, room.top(),
                               room.width() * (i + 1) / count - left, room.height());
        } else {
            const int top = room.height() * i / count;
            child->setGeometry(room.left(), room.top() + top, room.width(),
                               room.height() * (i + 1) / count - top);
        }
    }
}

void MainWindowCommands::mnuTileHorizontal_Click() {
    RestoreSequenceWindow();
    TileChildren(false);
}

void MainWindowCommands::mnuTileVertical_Click() {
    RestoreSequenceWindow();
    TileChildren(true);
}

void MainWindowCommands::mnuDefault_Click() {
    main_.TableLayout().LoadTableDefaults();
    // MAIN's windows and those of the netlist shown now, whichever are loaded; a window not
    // built yet takes its defaults when it is.
    const Document* document = OpenState();
    CNetList* main = document ? document->MainNetlist().get() : nullptr;
    CNetList* current = document ? document->CurrentNetlist().get() : nullptr;
    for (CNetList* netlist : {main, current == main ? nullptr : current}) {
        if (!netlist) continue;
        for (const TableDescription& kind : TableDescription::All()) {
            CTable* table = netlist->MadeTable(kind.Index());
            ITableForm* form = table ? TableWindowRegistry::Find(table) : nullptr;
            if (form && form->IsLoaded()) main_.TableLayout().LoadFormSettings(*form);
        }
    }
}

void MainWindowCommands::mnuDefaultSave_Click() {
    if (MsgBox(QStringLiteral("Do you want to change table size and location defaults?"),
               MsgButtons::OKCancel) == MsgResult::OK) {
        main_.TableLayout().SaveTableDefaults();
    }
}

void MainWindowCommands::ListChildWindows() {
    for (QAction* item : windowItems_) {
        menus_.window->removeAction(item);
        item->deleteLater();
    }
    windowItems_.clear();
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : main_.MdiArea()->subWindowList()) {
        if (child->isVisible()) children << child;
    }
    if (children.isEmpty()) return;
    windowItems_ << menus_.window->addSeparator();
    for (int i = 0; i < children.size(); ++i) {
        QPointer<QMdiSubWindow> child = children.at(i);
        QAction* item =
            menus_.window->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(child->windowTitle()));
        item->setCheckable(true);
        item->setChecked(child == main_.MdiArea()->activeSubWindow());
        QObject::connect(item, &QAction::triggered, &main_, [this, child] {
            if (child) main_.MdiArea()->setActiveSubWindow(child);
        });
        windowItems_ << item;
    }
}

void MainWindowCommands::ShowHideButton(bool hide) {
    ShowSequenceWindow(OpenState(), !hide);
    const QString image = hide ? QStringLiteral("Show") : QStringLiteral("Hide");
    if (QAction* button = menus_.buttons.Sequence) {
        mds::SetButtonImage(menus_.mainToolbar, button, image);
        button->setToolTip(hide ? QStringLiteral("Show Program Sequence")
                                : QStringLiteral("Hide Program Sequence"));
        button->setCheckable(true);
        button->setChecked(!hide);
    }
    menus_.mnuShowHide->setText(image);
}

bool MainWindowCommands::IsSequenceTableDisplayed() const {
    QAction* button = menus_.buttons.Sequence;
    return button && button->isEnabled() &&
           button->property(mds::kImage).toString() == QLatin1String("Hide");
}

void MainWindowCommands::mnuShowHide_Click() {
    QAction* button = menus_.buttons.Sequence;
    const bool hidden = button && button->property(mds::kImage).toString() == QLatin1String("Show");
    ShowHideButton(!hidden);
    main_.UpdateControls();
}

void MainWindowCommands::mnuToolbar_Click() {
    menus_.mainToolbar->setVisible(menus_.mnuToolbar->isChecked());
}
