/*
 * Tests the session's registry of table windows against documents built by NewDocument. They check
 * how it finds a netlist's window by table and netlist index, and how it hides and shows a
 * netlist's windows as the selected netlist changes. They also check that it unloads those windows
 * when a netlist is destroyed or unloaded. Windows are built on first use through FormOf or
 * TableFormOf, while TableWindowRegistry::Find only looks and does not build, so the tests use
 * Find to see what exists. Visibility, loaded state, the static focus log and the size of
 * ITableForm::AllForms are the results checked.
 */
#include <gtest/gtest.h>

#include "BusyPointerLog.h"
#include "HeadlessTableForm.h"
#include "HeadlessTableWindowHost.h"
#include "ModelTestFixture.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modTableWindows.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"

namespace {

// The headless windows of a document, kept by the session's registry of table windows.
class TableWindowRegistryTest : public ModelTest {
protected:
    // The per-netlist hide, show and unload calls below go through this registry of the current
    // session.
    static TableWindowRegistry& Windows() { return TableWindowRegistry::Current(); }
};

TEST_F(TableWindowRegistryTest, GetFormFindsTheNetlistByIndex) {
    std::shared_ptr<CNetList> main =
        NewDocument({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    std::shared_ptr<CNetList> one = GetNetlist(QStringLiteral("One"));
    std::shared_ptr<CNetList> three = GetNetlist(QStringLiteral("Three"));
    // One, Two and Three get indexes 1, 2 and 3 in order of creation, with MAIN at 0.
    ASSERT_EQ(three->netlistIndex(), 3);
    // Delete the netlist of index 1 as the tab command does.
    Windows().HideVisibleTables(*one);
    main->DeleteFromNetlistTable(one->netlistIndex());
    one->Destroy();
    State().Netlists().Remove(QStringLiteral("ONE"));
    // Removing index 1 does not renumber the rest: Three is still found at index 3.
    EXPECT_EQ(*State().Netlists().Item(3), three);
    // A window not built yet is not built by asking.
    EXPECT_EQ(TableWindowRegistry::Find(State(), 6, 3), nullptr);
    EXPECT_EQ(TableWindowRegistry::Find(three->PinTable.get()), nullptr);
    ITableForm* threePins = TableFormOf(three->PinTable);
    ITableForm* mainPins = TableFormOf(main->PinTable);
    EXPECT_EQ(TableWindowRegistry::Find(State(), 6, 3), threePins);
    EXPECT_EQ(TableWindowRegistry::Find(State(), 6, 0), mainPins);  // any netlist answers
    // Index 16 lies past the 15 tables, and netlist 1 no longer exists, so both lookups give null.
    EXPECT_EQ(TableWindowRegistry::Find(State(), 16, 0), nullptr);
    EXPECT_EQ(TableWindowRegistry::Find(State(), 6, 1), nullptr);
    // The next netlist takes the freed index.
    QString name = QStringLiteral("Four");
    // The lookup below by lower-case name still finds it, so netlist names match without regard to
    // case.
    AddNetlist(name);
    EXPECT_EQ(GetNetlist(QStringLiteral("four"))->netlistIndex(), 1);
}

TEST_F(TableWindowRegistryTest, SwitchingTabsHidesAndShowsWindows) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("Tab2")});
    std::shared_ptr<CNetList> tab2 = GetNetlist(QStringLiteral("Tab2"));
    HeadlessTableForm* colors = FormOf(main->GetTable(4));
    HeadlessTableForm* messages = FormOf(main->GetTable(9));
    HeadlessTableForm* wires = FormOf(main->GetTable(5));
    HeadlessTableForm* sequence = FormOf(main->GetTable(11));
    HeadlessTableForm* pins = FormOf(main->GetTable(6));
    for (HeadlessTableForm* f : {colors, messages, wires, sequence}) f->Show();
    pins->Load();  // loaded, not visible: not remembered
    // Wires is the active window when MAIN is left, so it is the one focused on return.
    HeadlessTableWindowHost::Installed().ActiveForm = wires;

    QString name = QStringLiteral("tab2");
    // SelectNetlist rewrites its argument to the upper-case key of the collection.
    ASSERT_TRUE(SelectNetlist(name));
    EXPECT_EQ(name, "TAB2");
    EXPECT_FALSE(colors->IsVisible());
    EXPECT_FALSE(messages->IsVisible());
    EXPECT_FALSE(wires->IsVisible());
    EXPECT_TRUE(sequence->IsVisible());  // never hidden by the walks

    // The variant's pin window, shown there, and the active one from MAIN.
    HeadlessTableForm* theirPins = FormOf(tab2->GetTable(6));
    theirPins->Show();
    HeadlessTableWindowHost::Installed().ActiveForm = theirPins;
    HeadlessTableForm::FocusLog().clear();

    name = QStringLiteral("MAIN");
    ASSERT_TRUE(SelectNetlist(name));
    EXPECT_FALSE(theirPins->IsVisible());
    EXPECT_TRUE(colors->IsVisible());
    EXPECT_TRUE(messages->IsVisible());
    EXPECT_TRUE(wires->IsVisible());
    EXPECT_FALSE(pins->IsVisible());
    // Log entries read name@netlist index; only the remembered active window is focused, and only
    // once.
    EXPECT_EQ(HeadlessTableForm::FocusLog(), QStringList{QStringLiteral("Wires@0")});

    // Leaving Tab2 remembered its active pin window; coming back focuses it.
    HeadlessTableForm::FocusLog().clear();
    name = QStringLiteral("Tab2");
    SelectNetlist(name);
    EXPECT_TRUE(theirPins->IsVisible());
    EXPECT_EQ(HeadlessTableForm::FocusLog(), QStringList{QStringLiteral("Pins@1")});
}

TEST_F(TableWindowRegistryTest, ActiveWindowOfAnotherNetlistIsNotRemembered) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("Tab2")});
    std::shared_ptr<CNetList> tab2 = GetNetlist(QStringLiteral("Tab2"));
    QString name = QStringLiteral("Tab2");
    SelectNetlist(name);
    HeadlessTableForm* theirWires = FormOf(tab2->GetTable(5));
    theirWires->Show();
    HeadlessTableWindowHost::Installed().ActiveForm =
        FormOf(main->GetTable(11));  // MAIN's sequence window is active
    // Hiding Tab2 while a MAIN window is active records Tab2's visible windows but no active one,
    // so showing them again focuses nothing.
    Windows().HideVisibleTables(*tab2);
    HeadlessTableForm::FocusLog().clear();
    Windows().ShowVisibleTables(*tab2);
    EXPECT_TRUE(theirWires->IsVisible());
    EXPECT_TRUE(HeadlessTableForm::FocusLog().isEmpty());
    // The remembered windows stay: showing again shows the same ones.
    theirWires->Hide();
    Windows().ShowVisibleTables(*tab2);
    EXPECT_TRUE(theirWires->IsVisible());
}

TEST_F(TableWindowRegistryTest, DestroyUnloadsEveryWindowOfTheNetlistFirst) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("MANUAL NETLISTS")});
    std::shared_ptr<CNetList> manual = GetNetlist(QStringLiteral("Manual Netlists"));
    // The netlist is marked manual after creation; selecting it then shows its tables 15 and 2 and
    // makes it current.
    manual->netlistType = NetlistType::Manual;
    QString name = QStringLiteral("MANUAL NETLISTS");
    ASSERT_TRUE(SelectNetlist(name));
    HeadlessTableForm* code = FormOf(manual->GetTable(15));
    HeadlessTableForm* fixture = FormOf(manual->GetTable(2));
    EXPECT_TRUE(code->IsVisible());
    EXPECT_TRUE(fixture->IsVisible());
    EXPECT_EQ(State().CurrentNetlist(), manual);
    EXPECT_EQ(HeadlessTableForm::FocusLog().last(), QStringLiteral("Manual Netlists@1"));

    const int before = int(ITableForm::AllForms().size());
    int built = 0;
    // Find does not build windows, so this counts only the ones already made.
    for (int16_t i = 1; i <= 15; ++i)
        built += TableWindowRegistry::Find(manual->GetTable(i)) ? 1 : 0;
    EXPECT_EQ(built, 2);  // the two windows the switch showed
    manual->Destroy();
    // Its windows are gone with their tables; nothing of it is left loaded.
    EXPECT_EQ(int(ITableForm::AllForms().size()), before - built);
    for (ITableForm* form : ITableForm::AllForms()) {
        EXPECT_NE(form->ParentTable(), nullptr);
        EXPECT_NE(form->ParentTable()->netlist(), manual.get());
    }
    // After Destroy the netlist gives no tables, and its own grid is empty.
    EXPECT_EQ(manual->GetTable(15), nullptr);
    EXPECT_EQ(manual->gridarray.RowCount(), 0);

    // Selecting MAIN afterwards still succeeds and makes it current.
    name = QStringLiteral("MAIN");
    SelectNetlist(name);
    EXPECT_EQ(State().CurrentNetlist(), main);
}

TEST_F(TableWindowRegistryTest, UnloadAllTablesOfAVariantLeavesMainOnlyWindows) {
    std::shared_ptr<CNetList> main = NewDocument({QStringLiteral("Tab2")});
    std::shared_ptr<CNetList> tab2 = GetNetlist(QStringLiteral("Tab2"));
    HeadlessTableForm* wires = FormOf(tab2->GetTable(5));
    HeadlessTableForm* mainWires = FormOf(main->GetTable(5));
    wires->Show();
    mainWires->Show();
    // UnloadAllTables touches only the given netlist's windows; MAIN's go only when MAIN itself is
    // passed.
    Windows().UnloadAllTables(*tab2);
    EXPECT_FALSE(wires->IsLoaded());
    EXPECT_TRUE(mainWires->IsLoaded());
    Windows().UnloadAllTables(*main);
    EXPECT_FALSE(mainWires->IsLoaded());
}

TEST_F(TableWindowRegistryTest, UnloadAllChildForms) {
    std::shared_ptr<CNetList> main = NewDocument();
    HeadlessTableForm* wires = FormOf(main->GetTable(5));
    HeadlessTableForm* sequence = FormOf(main->GetTable(11));
    wires->Show();
    sequence->Show();
    HeadlessTableWindowHost::Installed().ActiveForm = wires;
    Window().SequenceDisplayed = true;
    const BusyPointerLog pointer;
    // Unloads every table window whatever its netlist and clears the sequence flag. The busy
    // pointer is shown once around the work and then hidden.
    UnloadAllChildForms(SessionAnnouncer(), OpenState());
    EXPECT_FALSE(wires->IsLoaded());
    EXPECT_FALSE(sequence->IsLoaded());
    EXPECT_FALSE(Window().SequenceDisplayed);
    EXPECT_EQ(pointer.Events, (QStringList{"shown", "hidden"}));
}

}  // namespace
