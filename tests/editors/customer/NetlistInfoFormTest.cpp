#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CustomerFormTest.h"
#include "DocumentTestAccess.h"
#include "editors/customer/frmNetlistInfo.h"
#include "model/CNetlistInfoList.h"
#include "model/DocumentAnnouncer.h"

namespace {

class NetlistInfoForm : public CustomerFormTest {
protected:
    frmNetlistInfo* OpenInfo() {
        window_ = Open<frmNetlistInfo>();
        combo_ = Child<QComboBox>(window_, "cbNetlists");
        part_ = Child<QLineEdit>(window_, "txtPartID");
        station_ = Child<QLineEdit>(window_, "txtAssemblyStation");
        macro_ = Child<QLineEdit>(window_, "txtMacroID");
        exit_ = Child<QPushButton>(window_, "btnExit");
        save_ = Child<QPushButton>(window_, "btnUpdate");
        return window_;
    }

    // Types into a box as a user does: click into it, replace its text, tab out of it.
    void Type(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    bool MarkShown() const { return !Child<QLabel>(window_, "dot")->isHidden(); }

    static QStringList EntryNames() {
        QStringList names;
        for (const auto& entry : State().NetlistInfos()) names << entry->m_sNetlistName;
        return names;
    }

    frmNetlistInfo* window_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* part_ = nullptr;
    QLineEdit* station_ = nullptr;
    QLineEdit* macro_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* save_ = nullptr;
};

TEST_F(NetlistInfoForm, WindowAsShown) {
    Document({"NET1"});
    OpenInfo();
    ExpectFixedWindow(window_, "Enter Netlist Info");
    EXPECT_EQ(combo_->toolTip(), "Select Netlist to Edit");
    EXPECT_FALSE(combo_->isEditable());
    EXPECT_EQ(save_->text(), "Save Changes");
    EXPECT_EQ(exit_->text(), "Exit");
    QStringList labels;
    for (QLabel* label : window_->findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"Netlist Name:", "Part Name:", "Station Name:", "Use w/ Macro:"}) {
        EXPECT_TRUE(labels.contains(text)) << text;
    }
    Click(window_, "btnExit");
    EXPECT_FALSE(window_->isVisible());
}

// A name gets its entry when something is stored for it: showing it adds none.
TEST_F(NetlistInfoForm, NewDocumentGetsAnEntryOnlyForWhatIsStored) {
    Document({"NET1", "NET2"});
    OpenInfo();
    EXPECT_EQ(EntryNames(), QStringList());
    EXPECT_FALSE(IsModified());
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(combo_->currentText(), "MAIN");
    Click(window_, "btnUpdate");  // an empty entry, as the user asked
    ASSERT_EQ(EntryNames(), QStringList({"MAIN"}));
    const auto entry = State().NetlistInfos().Item(1);
    EXPECT_EQ(entry->m_sPartID, "");
    EXPECT_EQ(entry->m_nMacroID, 0);
    EXPECT_FALSE(entry->m_bComplete);
    EXPECT_TRUE(IsModified());
}

// The load drops entries of names no longer offered and later entries of one name; a clean list
// is left as it is.
TEST_F(NetlistInfoForm, LoadCleansUpTheEntries) {
    struct Case {
        const char* what;
        QStringList entries;  // names, in list order; each gets part "P<position>"
        QStringList names;    // after the load
        QStringList parts;
        bool modified;
    };
    const Case cases[] = {
        {"deleted netlist", {"GONE", "NET1"}, {"NET1"}, {"P2"}, true},
        {"duplicate", {"MAIN", "NET1", "MAIN"}, {"MAIN", "NET1"}, {"P1", "P2"}, true},
        {"duplicate at the end", {"NET1", "MAIN", "NET1"}, {"NET1", "MAIN"}, {"P1", "P2"}, true},
        {"clean", {"NET1", "MAIN"}, {"NET1", "MAIN"}, {"P1", "P2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentTestAccess::OpenEmpty();
        Document({"NET1"});
        for (int i = 0; i < c.entries.size(); ++i) {
            State().NetlistInfos().Add(c.entries[i], QStringLiteral("P%1").arg(i + 1), "S", 1,
                                       true);
        }
        OpenInfo();
        EXPECT_EQ(EntryNames(), c.names);
        QStringList parts;
        for (const auto& entry : State().NetlistInfos()) parts << entry->m_sPartID;
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(IsModified(), c.modified);
        EXPECT_EQ(combo_->currentText(), "MAIN");
        const qsizetype main = c.names.indexOf("MAIN");
        EXPECT_EQ(part_->text(),
                  main < 0 ? QString() : State().NetlistInfos().Item(int(main) + 1)->m_sPartID);
        Click(window_, "btnExit");
        Flush();
    }
}

TEST_F(NetlistInfoForm, SaveStoresTheBoxesAndTheirCompleteness) {
    Document({"NET1"});
    OpenInfo();
    SetModified(false);
    Type(part_, "P1");
    Type(station_, "S1");
    Type(macro_, "0");
    Click(window_, "btnUpdate");
    auto entry = State().NetlistInfos().Item(1);
    EXPECT_EQ(entry->m_sPartID, "P1");
    EXPECT_EQ(entry->m_sStationID, "S1");
    EXPECT_EQ(entry->m_nMacroID, 0);
    EXPECT_FALSE(entry->m_bComplete);
    EXPECT_FALSE(MarkShown());
    EXPECT_TRUE(IsModified());  // the entry changed
    EXPECT_TRUE(combo_->hasFocus());

    SetModified(false);
    Type(macro_, "2");
    EXPECT_TRUE(MarkShown());  // leaving the box already shows it
    Click(window_, "btnUpdate");
    EXPECT_EQ(entry->m_nMacroID, 2);
    EXPECT_TRUE(entry->m_bComplete);
    EXPECT_TRUE(MarkShown());
    EXPECT_TRUE(IsModified());
    EXPECT_EQ(State().NetlistInfos().Count(), 1);
}

TEST_F(NetlistInfoForm, SelectingANameWithoutEntryEmptiesPartAndStationOnly) {
    Document({"NET1"});
    State().NetlistInfos().Add("MAIN", "P", "S", 7, true);
    OpenInfo();
    EXPECT_FALSE(IsModified());
    EXPECT_TRUE(MarkShown());
    QTest::keyClick(combo_, Qt::Key_Down);
    EXPECT_EQ(combo_->currentText(), "NET1");
    EXPECT_EQ(part_->text(), "");
    EXPECT_EQ(station_->text(), "");
    EXPECT_EQ(macro_->text(), "7");
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(EntryNames(), QStringList({"MAIN"}));
    EXPECT_FALSE(IsModified());

    // Back on MAIN its stored values show again.
    QTest::keyClick(combo_, Qt::Key_Up);
    EXPECT_EQ(part_->text(), "P");
    EXPECT_EQ(macro_->text(), "7");
}

TEST_F(NetlistInfoForm, ManualNetlistIsNotOfferedButItsBlocksAre) {
    Document({"NET1", "MANUAL NETLISTS", "NET2"});
    // An empty first name is left out; each run of one block name is offered once.
    CodeBlocks({"", "BLKA", "BLKA", "BLKB", "BLKA"});
    const QStringList expected = {"MAIN", "NET1", "NET2", "BLKA", "BLKB", "BLKA"};
    EXPECT_EQ(NetlistComboNames(State()), expected);
    QListWidget list;
    list.addItem("kept");
    FillNetlistCombo(State(), list);
    EXPECT_EQ(Items(&list), QStringList{"kept"} + expected);
    EXPECT_EQ(list.currentRow(), 0);

    OpenInfo();
    EXPECT_EQ(Items(combo_), expected);
    EXPECT_EQ(combo_->currentIndex(), 0);
}

TEST_F(NetlistInfoForm, AnEditDisablesExitUntilItIsStored) {
    Document({"NET1"});
    State().NetlistInfos().Add("MAIN", "P", "S", 1, true);
    State().NetlistInfos().Add("NET1", "Q", "T", 2, true);
    OpenInfo();
    Type(part_, "P");  // left unchanged
    EXPECT_TRUE(exit_->isEnabled());
    EXPECT_FALSE(save_->isDefault());

    Type(part_, "X");
    EXPECT_FALSE(exit_->isEnabled());
    EXPECT_TRUE(save_->isDefault());
    Type(part_, "P");  // the old value typed back
    EXPECT_FALSE(exit_->isEnabled());
    SetModified(false);
    QTest::keyClick(combo_, Qt::Key_Down);  // another name: nothing is left to store
    EXPECT_EQ(part_->text(), "Q");
    EXPECT_TRUE(exit_->isEnabled());
    EXPECT_FALSE(IsModified());

    // What is typed for one name is stored as another is chosen.
    Type(station_, "T2");
    EXPECT_FALSE(exit_->isEnabled());
    QTest::keyClick(combo_, Qt::Key_Up);
    EXPECT_EQ(part_->text(), "P");
    EXPECT_TRUE(exit_->isEnabled());
    EXPECT_EQ(State().NetlistInfos().Item(2)->m_sStationID, "T2");
    EXPECT_TRUE(IsModified());
    QTest::keyClick(combo_, Qt::Key_Down);
    EXPECT_EQ(station_->text(), "T2");

    // The macro compares as text: 02 is an edit of 2. Enter presses Save Changes.
    Type(macro_, "02");
    EXPECT_TRUE(save_->isDefault());
    QTest::mouseClick(part_, Qt::LeftButton);
    QTest::keyClick(part_, Qt::Key_Return);
    EXPECT_TRUE(exit_->isEnabled());
    EXPECT_FALSE(save_->isDefault());
    EXPECT_EQ(State().NetlistInfos().Item(2)->m_nMacroID, 2);
    EXPECT_EQ(State().NetlistInfos().Item(1)->m_sPartID, "P");
}

// What the boxes show and Save Changes has not stored is stored when the window closes, or
// when the document commands ask for it; storing what is stored already marks nothing.
TEST_F(NetlistInfoForm, ShownValuesAreStoredWhenTheWindowClosesOrTheDocumentAsks) {
    Document({"NET1"});
    State().NetlistInfos().Add("MAIN", "P", "S", 1, true);
    State().NetlistInfos().Add("NET1", "Q", "T", 2, true);
    OpenInfo();
    Click(window_, "btnUpdate");
    EXPECT_FALSE(IsModified());

    Type(part_, "P2");
    StoreCustomerWindows();
    EXPECT_EQ(State().NetlistInfos().Item(1)->m_sPartID, "P2");
    EXPECT_TRUE(IsModified());
    EXPECT_TRUE(exit_->isEnabled());  // nothing left unstored

    SetModified(false);
    StoreCustomerWindows();
    EXPECT_FALSE(IsModified());
    Type(station_, "");
    window_->close();
    EXPECT_EQ(State().NetlistInfos().Item(1)->m_sStationID, "");
    EXPECT_FALSE(State().NetlistInfos().Item(1)->m_bComplete);
    EXPECT_TRUE(IsModified());
}

TEST_F(NetlistInfoForm, MacroBoxTakesDigitsWithinSixteenBits) {
    Document({});
    OpenInfo();
    PromptScript prompts;
    QTest::mouseClick(macro_, Qt::LeftButton);
    macro_->selectAll();
    QTest::keyClick(macro_, Qt::Key_Delete);
    QTest::keyClicks(macro_, "a-4 0000");
    EXPECT_EQ(macro_->text(), "4000");  // the letter, sign, blank and the fifth digit refused
    EXPECT_EQ(prompts.BeepCount(), 4);
    macro_->clear();
    QTest::keyClicks(macro_, "32767");
    EXPECT_EQ(macro_->text(), "32767");
}

}  // namespace
