/*
 * Tests drive the feature code window with simulated clicks and keys, and read both the window's
 * lists and the document's stored codes. OpenCodes shows the window as the data check leaves it
 * and caches its child widgets. The other helpers type into the code box, step the netlist combo
 * by arrow keys, and click a row of the code list. The tests cover the window's look, building a
 * code from netlists and storing it at once, refusing duplicates and commas, and the Remove
 * button's state.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CustomerFormTest.h"
#include "editors/customer/frmFeatureCode.h"
#include "model/DocumentAnnouncer.h"
#include "model/modCustomerData.h"

namespace {

// The widget pointers stay null until OpenCodes runs, so each test calls Document and then
// OpenCodes before any helper.
class FeatureCodeForm : public CustomerFormTest {
protected:
    void OpenCodes() {
        window_ = Open<frmFeatureCode>();
        code_ = Child<QLineEdit>(window_, "txtFeatureCode");
        combo_ = Child<QComboBox>(window_, "cbNetlists");
        overlays_ = Child<QListWidget>(window_, "lstOverlays");
        codes_ = Child<QListWidget>(window_, "lstFeatureCodes");
    }

    // Appends to whatever the box holds; callers clear it first when a fresh code is needed.
    void TypeCode(const QString& code) {
        QTest::mouseClick(code_, Qt::LeftButton);
        QTest::keyClicks(code_, code);
    }

    // Picks a name of the netlist list by keyboard, as a user does.
    void Pick(const QString& name) {
        const int index = combo_->findText(name);
        // findText gives -1 for an absent name, which fails the test here instead of looping.
        ASSERT_GE(index, 0) << name.toStdString();
        while (combo_->currentIndex() < index) QTest::keyClick(combo_, Qt::Key_Down);
        while (combo_->currentIndex() > index) QTest::keyClick(combo_, Qt::Key_Up);
    }

    // Row is 0-based, unlike the document's 1-based Item; the click lands on the centre of the
    // row's rectangle in the viewport.
    void SelectCode(int row) {
        QTest::mouseClick(codes_->viewport(), Qt::LeftButton, {},
                          codes_->visualItemRect(codes_->item(row)).center());
    }

    // Reads the document, not the list widget, so tests can tell stored data from what is shown.
    static QStringList Stored() {
        QStringList codes;
        for (const QString& code : State().FeatureCodes()) codes << code;
        return codes;
    }

    frmFeatureCode* window_ = nullptr;
    QLineEdit* code_ = nullptr;
    QComboBox* combo_ = nullptr;
    QListWidget* overlays_ = nullptr;
    QListWidget* codes_ = nullptr;
};

TEST_F(FeatureCodeForm, WindowAsShown) {
    Document({});
    OpenCodes();
    ExpectFixedWindow(window_, "Enter Feature Codes");
    const struct {
        const char* name;
        const char* tip;
    } tips[] = {
        {"txtFeatureCode", "Enter Feature Code."},
        {"cbNetlists", "Choose a netlist name."},
        {"btnAddNetlist", "Add Netlist name."},
        {"lstOverlays", "List of Netlists associated with this Feature Code."},
        {"btnAddFeatureCode", "Add to list of Feature Codes below."},
        {"lstFeatureCodes", "List of Feature Codes and associated netlists."},
        {"btnRemoveFeatureCode", "Remove from list of Feature Codes below."},
    };
    for (const auto& t : tips) EXPECT_EQ(Child<QWidget>(window_, t.name)->toolTip(), t.tip);
    // A label is found by its text; if several match, the last one found is checked.
    for (const char* text : {"Feature Code:", "Netlist Name:", "List of Netlists:"}) {
        QLabel* label = nullptr;
        for (QLabel* l : window_->findChildren<QLabel*>()) {
            if (l->text() == text) label = l;
        }
        ASSERT_NE(label, nullptr) << text;
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pointSize(), 12);
    }
    bool lowerFrame = false;
    for (QGroupBox* box : window_->findChildren<QGroupBox*>()) {
        // True only if some group box with that title contains the code list.
        lowerFrame |= box->title() == "List of Feature Codes" && box->isAncestorOf(codes_);
    }
    EXPECT_TRUE(lowerFrame);
}

TEST_F(FeatureCodeForm, CodeWithItsNetlistsIsStoredInOrderAndEachNetlistOnce) {
    Document({"NET1", "NET2"});
    OpenCodes();
    TypeCode("F1");
    QTest::keyClick(code_, Qt::Key_Tab);
    // Leaving the code box with Tab makes Add Netlist the default button.
    EXPECT_TRUE(Child<QPushButton>(window_, "btnAddNetlist")->isDefault());
    Pick("NET1");
    Click(window_, "btnAddNetlist");
    // After NET1 is added, the combo moves on to the next name.
    EXPECT_EQ(combo_->currentText(), "NET2");  // the next one is offered
    Click(window_, "btnAddNetlist");
    Click(window_, "btnAddNetlist");  // NET2 is the last: it stays selected and is not added again
    EXPECT_EQ(Items(overlays_), QStringList({"NET1", "NET2"}));
    // The code being put together is no document data yet.
    EXPECT_FALSE(IsModified());
    EXPECT_TRUE(Stored().isEmpty());
    Click(window_, "btnAddFeatureCode");
    EXPECT_EQ(Items(codes_), QStringList({"F1,NET1,NET2"}));
    EXPECT_EQ(Stored(), QStringList({"F1,NET1,NET2"}));  // the document's at once
    EXPECT_TRUE(IsModified());
    // The entry is cleared for the next code.
    EXPECT_EQ(code_->text(), "");
    // The combo returns to its first name, MAIN.
    EXPECT_EQ(combo_->currentText(), "MAIN");
    EXPECT_EQ(overlays_->count(), 0);
    EXPECT_TRUE(code_->hasFocus());

    // A code without netlists gets one trailing comma, and marks the document too.
    SetModified(false);
    TypeCode("F2");
    Click(window_, "btnAddFeatureCode");
    // With no netlists added, F2 is stored as "F2,".
    EXPECT_EQ(Stored(), QStringList({"F1,NET1,NET2", "F2,"}));
    EXPECT_TRUE(IsModified());
    SetModified(false);
    Click(window_, "btnExit");
    EXPECT_EQ(Stored(), QStringList({"F1,NET1,NET2", "F2,"}));
    // Exit stores and marks nothing, since each add was already stored.
    EXPECT_FALSE(IsModified());
}

TEST_F(FeatureCodeForm, ExistingCodeIsRefused) {
    Document({"NET1"});
    // A stored text without a comma is a code on its own.
    State().FeatureCodes().Add("F1,NET1");
    State().FeatureCodes().Add("F9");
    OpenCodes();
    for (const char* code : {"F1", "F9"}) {
        // A fresh script for each attempt, so each refused code must raise exactly one critical
        // box.
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Feature Code already exists.", MsgIcon::Critical,
                              "VORN-QEX");
        // Cleared because TypeCode appends to the box.
        code_->clear();
        TypeCode(code);
        Click(window_, "btnAddFeatureCode");
        EXPECT_EQ(Items(codes_), QStringList({"F1,NET1", "F9"}));
        EXPECT_TRUE(code_->hasFocus());
    }
    // F1 is no prefix of F10: it is a code of its own.
    code_->clear();
    TypeCode("F10");
    Click(window_, "btnAddFeatureCode");
    // F10 is accepted and stored with a trailing comma, so matching is on the whole code.
    EXPECT_EQ(Items(codes_), QStringList({"F1,NET1", "F9", "F10,"}));
}

TEST_F(FeatureCodeForm, RemovingTheLastCodeDisablesRemoveUntilTheWindowOpensAgain) {
    Document({});
    State().FeatureCodes().Add("F1,MAIN");
    OpenCodes();
    auto* remove = Child<QPushButton>(window_, "btnRemoveFeatureCode");
    // With no row selected, Remove changes neither the list nor the modified flag.
    Click(window_, "btnRemoveFeatureCode");  // nothing selected: nothing removed
    EXPECT_EQ(codes_->count(), 1);
    EXPECT_FALSE(IsModified());
    SelectCode(0);
    Click(window_, "btnRemoveFeatureCode");
    EXPECT_EQ(codes_->count(), 0);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(IsModified());
    TypeCode("F2");
    Click(window_, "btnAddFeatureCode");
    // Remove stays disabled after an add for as long as this window is open.
    EXPECT_FALSE(remove->isEnabled());  // stays off while the window is open
    Click(window_, "btnExit");
    EXPECT_EQ(Stored(), QStringList({"F2,"}));

    // The closed window is deleted before OpenCodes shows the window again.
    Flush();
    OpenCodes();
    remove = Child<QPushButton>(window_, "btnRemoveFeatureCode");
    EXPECT_TRUE(remove->isEnabled());
    SelectCode(0);
    Click(window_, "btnRemoveFeatureCode");
    EXPECT_FALSE(remove->isEnabled());
    Click(window_, "btnExit");
    EXPECT_TRUE(Stored().isEmpty());
    // With every list empty, the status is 5, the same as the "no customer data" row of the data
    // check test.
    EXPECT_EQ(GetCustomerDataStatus(), 5);
}

TEST_F(FeatureCodeForm, CommaIsRefusedWithABeep) {
    Document({});
    OpenCodes();
    PromptScript prompts;
    TypeCode("F1,2");
    // The comma is dropped and the rest kept, so "F1,2" becomes F12 with one beep.
    EXPECT_EQ(code_->text(), "F12");
    EXPECT_EQ(prompts.BeepCount(), 1);
}

}  // namespace
