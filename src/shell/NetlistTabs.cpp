#include "shell/NetlistTabs.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <utility>

#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/customer/modCustomerForms.h"
#include "model/CCodeTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "model/NetlistRefusal.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "platform/MessageReport.h"
#include "platform/Prompter.h"
#include "platform/widgets/LazyTabBar.h"
#include "platform/widgets/LiteralCaption.h"
#include "shell/MainMenus.h"
#include "shell/SessionDocument.h"
#include "shell/frmMDImain.h"
#include "shell/modNetlistQuestions.h"

namespace {

// Colours of the manual netlist's tab: 0xFF0000 in the blue-green-red order is pure blue.
QColor FromBgr(uint32_t color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The chosen tab's netlist made current; a name no netlist carries is told in its box.
void SelectAndTell(Document& document, QString& name) {
    if (const Expected<void> selected = SelectNetlist(document, name); !selected) {
        MessageReport report;
        report.Tell(selected.Error());
        report.Show();
    }
}

}  // namespace

NetlistTabs::NetlistTabs(frmMDImain& main, MainMenus& menus, LazyTabBar& strip)
    : main_(main), menus_(menus), strip_(strip) {
    strip_.addTab(QStringLiteral("MAIN"));
    entries_.push_back(QStringLiteral("MAIN"));
    NewMenuItem()->setEnabled(false);
    PutItemsInMenu();
    QObject::connect(menus_.edit, &QMenu::aboutToShow, &main_, [this] { PutItemsInMenu(); });
    QObject::connect(&strip_, &LazyTabBar::tabBarClicked, &main_, [this](int index) {
        main_.RunCommand([this, index] { TabStrip_Click(index); });
    });
    if (Document* document = OpenState()) {
        NetlistCollection& netlists = document->Netlists();
        for (int position = 2; position <= netlists.Count(); ++position) {
            const std::shared_ptr<CNetList>* netlist = netlists.Item(position);
            NetlistAdded(netlist && *netlist ? (*netlist)->NetlistName() : QString(), position);
        }
    }
}

QAction* NetlistTabs::NewMenuItem() {
    auto* item = new QAction(menus_.edit);
    item->setObjectName(QStringLiteral("mnuMainNetlist"));
    item->setCheckable(true);
    const int index = int(items_.size());
    item->setProperty("Index", index);
    items_ << item;
    QObject::connect(item, &QAction::triggered, &main_, [this, item, index] {
        // The item keeps the check mark the netlist selection gives it.
        item->setChecked(!item->isChecked());
        main_.RunCommand([this, index] { mnuMainNetlist_Click(index); });
    });
    return item;
}

void NetlistTabs::MakeMenuItems() {
    ShowNetlistChanges();
    const int count = int(entries_.size());
    for (; synced_ < count; ++synced_) {
        QAction* item = synced_ < items_.size() ? items_[synced_] : NewMenuItem();
        item->setText(LiteralCaption(entries_[synced_]));
        item->setChecked(synced_ == checked_);
        item->setVisible(true);
    }
}

void NetlistTabs::KeepNetlistMenuItems(int count) {
    count = std::max(1, count);
    const int kept = std::min(int(entries_.size()), count);
    // Made items beyond the list are hidden already.
    for (int index = kept; index < std::min(int(entries_.size()), int(items_.size())); ++index) {
        items_[index]->setVisible(false);
    }
    entries_.resize(size_t(kept));
    synced_ = std::min(synced_, kept);
    if (checked_ >= kept) checked_ = -1;
}

void NetlistTabs::SetCheckedEntry(int index) {
    if (index < 0 || index >= int(entries_.size())) index = -1;
    const int old = std::exchange(checked_, index);
    if (old >= 0 && old < synced_) items_[old]->setChecked(false);
    if (index >= 0 && index < synced_) items_[index]->setChecked(true);
}

void NetlistTabs::PutItemsInMenu() {
    MakeMenuItems();
    for (; inMenu_ < items_.size(); ++inMenu_) menus_.edit->addAction(items_[inMenu_]);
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
    if (!SessionAnnouncer().Gathering()) ShowNetlistChanges();
}

void NetlistTabs::ShowNetlistChanges() {
    if (changes_.empty()) return;
    const std::vector<Change> changes = std::exchange(changes_, {});
    bool reorder = false;
    for (const Change& change : changes) {
        if (change.added) {
            // After a removal the menu list is made again from the netlists, these among them.
            if (!reorder) entries_.push_back(change.name);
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
    MakeMenuItems();
    return items_.mid(0, qsizetype(entries_.size()));
}

void NetlistTabs::FollowNetlistOrder() {
    Document* document = OpenState();
    if (!document) return;
    NetlistCollection& netlists = document->Netlists();
    const int count = netlists.Count();
    auto nameAt = [&netlists](int position) {
        const std::shared_ptr<CNetList>* netlist = netlists.Item(position);
        return netlist && *netlist ? (*netlist)->NetlistName() : QString();
    };
    if (checked_ > 0) SetCheckedEntry(-1);
    int item = 1;
    const int listed = int(entries_.size());
    while (item < listed && item < count && entries_[size_t(item)] == nameAt(item + 1)) ++item;
    KeepNetlistMenuItems(item);
    for (; item < count; ++item) entries_.push_back(nameAt(item + 1));
}

void NetlistTabs::NetlistRenamed(const QString& oldName, const QString& newName) {
    ShowNetlistChanges();
    if (const int tab = LastTabOf(oldName); tab > 0) strip_.setTabText(tab, newName);
    for (size_t index = 0; index < entries_.size(); ++index) {
        if (entries_[index] == oldName) {
            entries_[index] = newName;
            if (int(index) < synced_) items_[qsizetype(index)]->setText(LiteralCaption(newName));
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
    const Document* document = OpenState();
    if (!document || !document->CurrentNetlist()) return;
    const std::shared_ptr<CNetList>& current = document->CurrentNetlist();
    const int tab = current == document->MainNetlist() ? 0 : LastTabOf(current->NetlistName());
    if (tab >= 0) {
        CheckNetlistMenuItem(tab);
        SetVisibleTab(tab);
    }
    SetCurrentTabColor(current->netlistType == NetlistType::Manual ? 0xFF0000u : 0);
}

void NetlistTabs::CheckNetlistMenuItem(int tab) {
    ShowNetlistChanges();
    // The list follows the netlists' order, in which a renamed netlist went last, and the tabs
    // stay in place: the entry is the one with the tab's caption.
    int entry = -1;
    if (tab >= 0 && tab < strip_.count()) {
        const QString caption = strip_.tabText(tab);
        if (tab < int(entries_.size()) && entries_[size_t(tab)] == caption) {
            entry = tab;
        } else {
            const auto found = std::find(entries_.rbegin(), entries_.rend(), caption);
            if (found != entries_.rend()) entry = int(entries_.rend() - found) - 1;
        }
    }
    SetCheckedEntry(entry);
}

bool NetlistTabs::EndOpenEdit() {
    if (!TableWindowState::Current().EditingInProcess) return true;
    main_.NetlistToolbar()->setFocus(Qt::MouseFocusReason);
    return !TableWindowState::Current().EditingInProcess;
}

void NetlistTabs::TabStrip_Click(int index) {
    ShowNetlistChanges();
    if (index < 0 || !OpenState() || !EndOpenEdit()) return;
    Document& document = State();
    QString name = UTrim(strip_.tabText(index));
    // Another netlist: choosing it is announced, and its windows, its tab and the commands
    // follow that one report.
    if (!document.CurrentNetlist() || name != UTrim(document.CurrentNetlist()->NetlistName())) {
        SelectAndTell(document, name);
        return;
    }
    // The current netlist's tab again: the manual netlist's windows come to the front.
    if (document.CurrentNetlist()->netlistType != NetlistType::Manual) return;
    CTable* fixture = document.CurrentNetlist()->FixtureTable.get();
    CTable* code = document.CurrentNetlist()->CodeTable.get();
    if (fixture && TableFormOf(fixture)) TableFormOf(fixture)->Show();
    if (code && TableFormOf(code)) {
        TableFormOf(code)->Show();
        TableFormOf(code)->SetFocus();
    }
}

void NetlistTabs::mnuMainNetlist_Click(int index) {
    ShowNetlistChanges();
    if (index < 0 || index >= int(entries_.size()) || !OpenState() || !EndOpenEdit()) return;
    Document& document = State();
    QString name = UTrim(entries_[size_t(index)]);
    if (!document.CurrentNetlist() || name != UTrim(document.CurrentNetlist()->NetlistName())) {
        SelectAndTell(document, name);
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
    Document* document = OpenState();
    if (!document || !document->MainNetlist()) return;
    const NewNetlistAnswer answer = AskNewNetlistName(&main_, *document);
    QString name = answer.name;
    if (name.isEmpty()) return;
    if (IsManualCode(name, document->Netlists())) {
        MsgBox(QStringLiteral("Only Unique Names Are Allowed\nA code block of the manual netlists "
                              "already uses the name \"") +
                   name + QStringLiteral("\": choose another name for the netlist."),
               MsgButtons::OKOnly, MsgIcon::Critical, QStringLiteral("Duplicate Name"));
        return;
    }
    AddNewNetlist(*document, name, answer.linkToMain);
}

void NetlistTabs::mnuRenameNetlist_Click() {
    ShowNetlistChanges();
    Document* document = OpenState();
    const int tab = strip_.currentIndex();
    if (!document || !document->MainNetlist() || tab <= 0) return;
    // The tab the user looks at, which is always the current netlist's.
    const QString oldName = strip_.tabText(tab);
    if (ShowRefusal(document->RenameRefusal(oldName))) return;
    // The customer windows close for the rename: one holding a text no document stores stops
    // it, the window keeping what was typed.
    if (!StoreCustomerWindows()) return;
    const QString newName = AskNetlistRename(&main_, *document, oldName);
    if (newName.isEmpty()) return;
    // A customer window offers the names it loaded and writes them back as it closes: it
    // closes first, with what it shows stored, and the stored names follow.
    CloseCustomerWindows();
    // Whatever names the netlist (the tab, the test compile's names) follows the document.
    ShowRefusal(document->RenameNetlist(oldName, newName));
}

void NetlistTabs::mnuDeleteNetlist_Click() {
    const Document* document = OpenState();
    if (!document || !document->MainNetlist() || !EndOpenEdit()) return;
    // As for a rename, the customer windows close first.
    if (!StoreCustomerWindows()) return;
    const QString name = ConfirmDeleteNetlist(&main_, *document);
    if (!name.isEmpty()) DeleteNetlist(name);
}

void NetlistTabs::DeleteNetlist(const QString& name) {
    ShowNetlistChanges();
    Document& document = State();
    if (ShowRefusal(document.DeleteRefusal(name, Document::Deletion::Forced))) return;
    CloseCustomerWindows();
    // The windows, the tab and the test compile's names follow the document.
    document.DeleteNetlist(name, Document::Deletion::Forced);
    ShowNetlistChanges();
    // Tab, menu check mark and current netlist follow the tab the bar now shows.
    const int shownTab = std::max(0, strip_.currentIndex());
    QString shown = strip_.tabText(shownTab);
    if (document.CurrentNetlist() &&
        UTrim(document.CurrentNetlist()->NetlistName()) == UTrim(shown)) {
        CheckNetlistMenuItem(shownTab);
    } else {
        SelectAndTell(document, shown);
    }
    main_.UpdateControls();
}
