#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class LazyTabBar;
class MainMenus;
class QAction;
class QPoint;
class frmMDImain;

// The netlist tab strip and the Edit menu's netlist list: one tab and one item per netlist of
// the document, MAIN first, following the document's netlist reports (DocumentFollower) whoever
// changes them; a click on either selects that netlist. Also the commands that add, rename and
// delete netlists.
class NetlistTabs final {
public:
    NetlistTabs(frmMDImain& main, MainMenus& menus, LazyTabBar& strip);
    NetlistTabs(const NetlistTabs&) = delete;
    NetlistTabs& operator=(const NetlistTabs&) = delete;

    int TabCount();
    QString TabCaption(int index);
    void SetVisibleTab(int index);
    void SetCurrentTabColor(uint32_t color);
    // Unchecks every item of the netlist menu list and checks the one of tab `tab`'s netlist.
    void CheckNetlistMenuItem(int tab);
    // The current netlist's tab shows, its menu item is checked, the manual netlist's tab blue.
    void ShowCurrentNetlist();
    // The netlist menu list's items, made for each netlist now (MAIN's first).
    QList<QAction*> NetlistMenuItems();
    // MAIN's item, which is always made.
    QAction* MainNetlistItem() const { return items_.first(); }
    // The netlists added or removed since the last report get or lose their tabs and items, all
    // in one go: a document or a PID file may bring thousands.
    void ShowNetlistChanges();

    // Before the current netlist changes: an open edit gets the focus loss the editor would get
    // from a click anywhere else (a tab bar takes no focus), with its question. False when the
    // edit stays open (the user kept it): the switch does not happen.
    bool EndOpenEdit();
    void TabStrip_Click(int index);
    // A right button on the tab strip: Delete and Rename follow the active tab, then the pop-up.
    void TabStrip_RightButton(const QPoint& globalPos);
    void mnuMainNetlist_Click(int index);
    // Edit > New, Rename and Delete Netlist Tab (and the tab bar's pop-up menu).
    void mnuAddNetlist_Click();
    void mnuRenameNetlist_Click();
    void mnuDeleteNetlist_Click();
    // Takes the netlist, its menu item and its tab away; the bar's current tab becomes the
    // current netlist. An unknown name gives "Netlist not found".
    void DeleteNetlist(const QString& name);

    // --- the netlists' report ---
    void NetlistAdded(const QString& name, int position);
    void NetlistRemoved(const QString& name, int position);
    void NetlistRenamed(const QString& oldName, const QString& newName);
    void NetlistsCleared();

private:
    QAction* NewMenuItem();
    // The netlist menu list keeps its first `count` entries (at least MAIN's).
    void KeepNetlistMenuItems(int count);
    // Entry `index` gets the check mark (none for -1), every other loses it.
    void SetCheckedEntry(int index);
    // Every entry of the list gets its menu item, with its caption and check mark.
    void MakeMenuItems();
    // The Edit menu drops down: its items are made and the ones it does not hold yet join it.
    void PutItemsInMenu();
    // The last tab (beyond MAIN's) whose caption is `name` (trimmed, any case); -1 when none.
    int LastTabOf(const QString& name) const;
    struct Change {
        bool added;  // else removed
        QString name;
    };
    // Takes a change in, and shows it at once unless a batch of reports is open.
    void Follow(const Change& change);
    // The netlist menu list takes the netlists' order again, without check marks beyond MAIN's
    // (a renamed netlist went last there); the items already in that order stay.
    void FollowNetlistOrder();

    frmMDImain& main_;
    MainMenus& menus_;
    LazyTabBar& strip_;
    // The netlist menu list: a caption an entry, MAIN's first, and the entry with the check mark
    // (-1 for none). A document may bring thousands of netlists, so their menu items are made
    // only when the menu or a caller wants them.
    std::vector<QString> entries_;
    int checked_ = 0;
    // The menu items made so far, in the list's order; those beyond the list wait hidden for
    // reuse. The first `synced_` show their entry's caption and check mark. The Edit menu holds
    // the first `inMenu_` of them: a menu looks through all its items whenever one is added or
    // removed, so they join it only when it drops down, and never leave it.
    QList<QAction*> items_;
    int synced_ = 0;
    int inMenu_ = 0;
    // Netlists added or removed inside a batch of the document's reports, not yet shown.
    std::vector<Change> changes_;
};
