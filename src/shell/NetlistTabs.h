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
    // Unchecks every item of the netlist menu list and checks item `index`.
    void CheckNetlistMenuItem(int index);
    // The current netlist's tab shows, its menu item is checked, the manual netlist's tab blue.
    void ShowCurrentNetlist();
    QList<QAction*> NetlistMenuItems();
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
    QAction* AddNetlistMenuItem(const QString& caption);
    // The netlist menu list keeps its first `count` items (at least MAIN's).
    void KeepNetlistMenuItems(int count);
    // The Edit menu drops down: the items it does not hold yet join it.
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
    // Every netlist menu item made so far, in the list's order; the first `itemCount_` are the
    // list, the others wait hidden for reuse. The Edit menu holds the first `inMenu_` of them:
    // a menu looks through all its items whenever one is added or removed, so they join it only
    // when it drops down, and never leave it.
    QList<QAction*> items_;
    int itemCount_ = 0;
    int inMenu_ = 0;
    // Netlists added or removed inside a batch of the document's reports, not yet shown.
    std::vector<Change> changes_;
};
