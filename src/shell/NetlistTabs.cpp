#include "shell/NetlistTabs.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <utility>

#include "compile/TestCompileScratch.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/customer/modCustomerForms.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/Prompter.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/MainMenus.h"
#include "shell/frmMDImain.h"
#include "shell/modNetlistQuestions.h"

namespace {

// Colours of the manual netlist's tab: 0xFF0000 in the blue-green-red order is pure blue.
QColor FromBgr(uint32_t color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

}  // namespace

NetlistTabs::NetlistTabs(frmMDImain& main, MainMenus& menus, LazyTabBar& strip)
    : main_(main), menus_(menus), strip_(strip) {
    strip_.addTab(QStringLiteral("MAIN"));
    QAction* mainItem = AddNetlistMenuItem(QStringLiteral("MAIN"));
    mainItem->setEnabled(false);
    PutItemsInMenu();
    QObject::connect(menus_.edit, &QMenu::aboutToShow, &main_, [this] { PutItemsInMenu(); });
    QObject::connect(&strip_, &LazyTabBar::tabBarClicked, &main_, [this](int index) {
        main_.RunCommand([this, index] { TabStrip_Click(index); });
    });
    if (Document* state = OpenState()) {
        NetlistCollection& netlists = state->Netlists();
        for (int position = 2; position <= netlists.Count(); ++position) {
            const std::shared_ptr<CNetList>* netlist = netlists.Item(position);
            NetlistAdded(netlist && *netlist ? (*netlist)->NetlistName() : QString(), position);
        }
    }
}

QAction* NetlistTabs::AddNetlistMenuItem(const QString& caption) {
    if (itemCount_ < items_.size()) {
        QAction* item = items_[itemCount_++];
        item->setText(caption);
        item->setChecked(true);
        item->setVisible(true);
        return item;
    }
    auto* item = new QAction(caption, menus_.edit);
    item->setObjectName(QStringLiteral("mnuMainNetlist"));
    item->setCheckable(true);
    item->setChecked(true);
    const int index = int(items_.size());
    item->setProperty("Index", index);
    items_ << item;
    ++itemCount_;
    QObject::connect(item, &QAction::triggered, &main_, [this, item, index] {
        // The item keeps the check mark the netlist selection gives it.
        item->setChecked(!item->isChecked());
        main_.RunCommand([this, index] { mnuMainNetlist_Click(index); });
    });
    return item;
}

void NetlistTabs::KeepNetlistMenuItems(int count) {
    count = std::max(1, count);
    for (int index = count; index < itemCount_; ++index) items_[index]->setVisible(false);
    itemCount_ = std::min(itemCount_, count);
}

void NetlistTabs::PutItemsInMenu() {
    ShowNetlistChanges();
    for (; inMenu_ < itemCount_; ++inMenu_) menus_.edit->addAction(items_[inMenu_]);
}

void NetlistTabs::NetlistAdded(const QString& name, int position) {
    // MAIN's tab and item are always there; selecting the netlist is its adder's business.
    if (position <= 1) return;
    Follow({true, name});
}

void NetlistTabs::NetlistRemoved(const QString& name, int position) {
    if (position <= 1) return NetlistsCleared();
    Follow({false, name});
}

void NetlistTabs::Follow(const Change& change) {
    changes_.push_back(change);
    // Inside a batch the tabs follow with its report (ShowNetlistChanges), all at once.
    if (!DocumentAnnouncer::Current().Gathering()) ShowNetlistChanges();
}

void NetlistTabs::ShowNetlistChanges() {
    if (changes_.empty()) return;
    const std::vector<Change> changes = std::exchange(changes_, {});
    bool reorder = false;
    for (const Change& change : changes) {
        if (change.added) {
            // After a removal the menu list is made again from the netlists, these among them.
            if (!reorder) AddNetlistMenuItem(change.name)->setChecked(false);
            const int tab = strip_.addTab(change.name);
            if (change.name == kManualNetlistName) {
                strip_.setTabTextColor(tab, FromBgr(0xFF0000u));
            }
        } else {
            if (const int tab = LastTabOf(change.name); tab > 0) strip_.removeTab(tab);
            reorder = true;
        }
    }
    if (reorder) FollowNetlistOrder();
}

QList<QAction*> NetlistTabs::NetlistMenuItems() {
    ShowNetlistChanges();
    return items_.mid(0, itemCount_);
}

void NetlistTabs::FollowNetlistOrder() {
    Document* state = OpenState();
    if (!state) return;
    NetlistCollection& netlists = state->Netlists();
    const int count = netlists.Count();
    auto nameAt = [&netlists](int position) {
        const std::shared_ptr<CNetList>* netlist = netlists.Item(position);
        return netlist && *netlist ? (*netlist)->NetlistName() : QString();
    };
    int item = 1;
    for (; item < itemCount_ && item < count && items_[item]->text() == nameAt(item + 1); ++item) {
        items_[item]->setChecked(false);
    }
    KeepNetlistMenuItems(item);
    for (; item < count; ++item) AddNetlistMenuItem(nameAt(item + 1))->setChecked(false);
}

void NetlistTabs::NetlistRenamed(const QString& oldName, const QString& newName) {
    ShowNetlistChanges();
    if (const int tab = LastTabOf(oldName); tab > 0) strip_.setTabText(tab, newName);
    for (int index = 0; index < itemCount_; ++index) {
        if (items_[index]->text() == oldName) {
            items_[index]->setText(newName);
            break;
        }
    }
}

void NetlistTabs::NetlistsCleared() {
    changes_.clear();
    strip_.removeTabsFrom(1);
    strip_.setCurrentIndex(0);
    strip_.setTabTextColor(0, QColor());
    KeepNetlistMenuItems(1);
}

int NetlistTabs::LastTabOf(const QString& name) const {
    const QString wanted = UTrim(name);
    for (int tab = strip_.count() - 1; tab > 0; --tab) {
        if (UTrim(strip_.tabText(tab)) == wanted) return tab;
    }
    return -1;
}

int NetlistTabs::TabCount() {
    ShowNetlistChanges();
    return strip_.count();
}

QString NetlistTabs::TabCaption(int index) {
    ShowNetlistChanges();
    return strip_.tabText(index);
}

void NetlistTabs::SetVisibleTab(int index) {
    ShowNetlistChanges();
    strip_.setCurrentIndex(index);
}

void NetlistTabs::SetCurrentTabColor(uint32_t color) {
    const int tab = strip_.currentIndex();
    if (tab < 0) return;
    // The manual netlist's tab stays blue whichever netlist is selected.
    if (strip_.tabText(tab) == kManualNetlistName) color = 0xFF0000u;
    strip_.setTabTextColor(tab, color == 0 ? QColor() : FromBgr(color));
}

void NetlistTabs::ShowCurrentNetlist() {
    ShowNetlistChanges();
    const Document* state = OpenState();
    if (!state || !state->CurrentNetlist) return;
    const std::shared_ptr<CNetList>& current = state->CurrentNetlist;
    const int tab = current == state->MainNetlist ? 0 : LastTabOf(current->NetlistName());
    if (tab >= 0) {
        CheckNetlistMenuItem(tab);
        SetVisibleTab(tab);
    }
    SetCurrentTabColor(current->netlistType == 1 ? 0xFF0000u : 0);
}

void NetlistTabs::CheckNetlistMenuItem(int index) {
    ShowNetlistChanges();
    for (int i = 0; i < itemCount_; ++i) items_[i]->setChecked(i == index);
}

bool NetlistTabs::EndOpenEdit() {
    if (!TableWindowState::Current().EditingInProcess) return true;
    main_.NetlistToolbar()->setFocus(Qt::MouseFocusReason);
    return !TableWindowState::Current().EditingInProcess;
}

void NetlistTabs::TabStrip_Click(int index) {
    ShowNetlistChanges();
    if (index < 0 || !OpenState() || !EndOpenEdit()) return;
    Document& state = State();
    QString name = UTrim(strip_.tabText(index));
    // Another netlist: choosing it is announced, and its windows, its tab and the commands
    // follow that one report.
    if (!state.CurrentNetlist || name != UTrim(state.CurrentNetlist->NetlistName())) {
        SelectNetlist(name);
        return;
    }
    // The current netlist's tab again: the manual netlist's windows come to the front.
    if (state.CurrentNetlist->netlistType != 1) return;
    CTable* fixture = state.CurrentNetlist->GetTable(2);
    CTable* code = state.CurrentNetlist->GetTable(15);
    if (fixture && TableFormOf(fixture)) TableFormOf(fixture)->Show();
    if (code && TableFormOf(code)) {
        TableFormOf(code)->Show();
        TableFormOf(code)->SetFocus();
    }
}

void NetlistTabs::mnuMainNetlist_Click(int index) {
    ShowNetlistChanges();
    if (index < 0 || index >= itemCount_ || !OpenState() || !EndOpenEdit()) return;
    Document& state = State();
    QString name = UTrim(items_.at(index)->text());
    if (!state.CurrentNetlist || name != UTrim(state.CurrentNetlist->NetlistName())) {
        SelectNetlist(name);
    }
}

void NetlistTabs::TabStrip_RightButton(const QPoint& globalPos) {
    ShowNetlistChanges();
    const bool notMain = strip_.currentIndex() > 0;
    menus_.mnuPopDeleteNetlist->setEnabled(notMain);
    menus_.mnuPopRenameNetlist->setEnabled(notMain);
    menus_.popNetlist->popup(globalPos);
}

void NetlistTabs::mnuAddNetlist_Click() {
    const Document* state = OpenState();
    if (!state || !state->MainNetlist) return;
    const NewNetlistAnswer answer = AskNewNetlistName(&main_);
    QString name = answer.name;
    if (name.isEmpty()) return;
    if (IsManualCode(name)) {
        MsgBox(QStringLiteral("Only Unique Names Are Allowed\nA code block of the manual netlists "
                              "already uses the name \"") +
                   name + QStringLiteral("\": choose another name for the netlist."),
               MsgButtons::OKOnly, MsgIcon::Critical, QStringLiteral("Duplicate Name"));
        return;
    }
    AddNewNetlist(name, answer.linkToMain);
}

void NetlistTabs::mnuRenameNetlist_Click() {
    ShowNetlistChanges();
    const Document* state = OpenState();
    const int tab = strip_.currentIndex();
    if (!state || !state->MainNetlist || tab <= 0) return;
    // The tab the user looks at, which is always the current netlist's.
    const QString oldName = strip_.tabText(tab);
    std::shared_ptr<CNetList> netlist = GetNetlist(oldName);
    if (!netlist) {
        MsgBox(QStringLiteral("Netlist not found"));
        return;
    }
    const QString newName = AskNetlistRename(&main_, oldName);
    if (newName.isEmpty()) return;
    // A customer window offers the names it loaded and writes them back as it closes: it
    // closes first, with what it shows stored, and the stored names follow.
    CloseCustomerWindows();
    // Whatever names the netlist follows it, in one change.
    const DocumentAnnouncer::Batch batch;
    TestCompileScratch::Current().RenameNetlist(netlist->NetlistName(), newName);
    RenameNetlistData(oldName, newName);
}

void NetlistTabs::mnuDeleteNetlist_Click() {
    const Document* state = OpenState();
    if (!state || !state->MainNetlist || !EndOpenEdit()) return;
    const QString name = ConfirmDeleteNetlist(&main_);
    if (!name.isEmpty()) DeleteNetlist(name);
}

void NetlistTabs::DeleteNetlist(const QString& name) {
    ShowNetlistChanges();
    Document& state = State();
    std::shared_ptr<CNetList> netlist = GetNetlist(name);
    if (!netlist || netlist == state.MainNetlist) {
        MsgBox(QStringLiteral("Netlist not found"));
        return;
    }
    TableWindowRegistry::Current().HideVisibleTables(*netlist);
    CloseCustomerWindows();
    {
        // No name of the netlist is left behind, in one change.
        const DocumentAnnouncer::Batch batch;
        TestCompileScratch::Current().ForgetNetlist(netlist->NetlistName());
        RemoveNetlistData(netlist, name);
    }
    ShowNetlistChanges();
    // Tab, menu check mark and current netlist follow the tab the bar now shows.
    const int shownTab = std::max(0, strip_.currentIndex());
    QString shown = strip_.tabText(shownTab);
    if (state.CurrentNetlist && UTrim(state.CurrentNetlist->NetlistName()) == UTrim(shown)) {
        CheckNetlistMenuItem(shownTab);
    } else {
        SelectNetlist(shown);
    }
    main_.UpdateControls();
}
