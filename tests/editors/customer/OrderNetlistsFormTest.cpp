#include <QPushButton>

#include "CustomerFormTest.h"
#include "editors/customer/frmOrderNetlists.h"
#include "model/CAssemblyOrderList.h"
#include "model/DocumentAnnouncer.h"
#include "model/modCustomerData.h"

namespace {

class OrderNetlistsForm : public CustomerFormTest {
protected:
    void OpenOrder() {
        window_ = Open<frmOrderNetlists>();
        current_ = Child<QListWidget>(window_, "lstNetlists");
        ordered_ = Child<QListWidget>(window_, "lstOrderedNetlists");
    }

    // AssemblyOrder as "name" (ordered) and "(name)" (not ordered).
    static QStringList Stored() {
        QStringList order;
        for (const auto& rec : State().AssemblyOrder()) {
            order << (rec->m_bOrdered ? rec->m_sNetlist : "(" + rec->m_sNetlist + ")");
        }
        return order;
    }

    static QString Selected(const QListWidget* list) {
        const QListWidgetItem* item = list->currentItem();
        return item && item->isSelected() ? item->text() : QStringLiteral("<none>");
    }

    void ClickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    frmOrderNetlists* window_ = nullptr;
    QListWidget* current_ = nullptr;
    QListWidget* ordered_ = nullptr;
};

TEST_F(OrderNetlistsForm, WindowAsShown) {
    Document({});
    OpenOrder();
    ExpectFixedWindow(window_, "Set Order of Assembly");
    // The arrow buttons stand top to bottom in this order; showing no text, each is named by
    // its tip and its accessible name.
    const struct {
        const char* name;
        const char* tip;
    } arrows[] = {{"btnOrderAll", "Order All"}, {"btnMoveUp", "Move Up"},
                  {"btnAdd", "Add Netlist"},    {"btnRemove", "Remove Netlist"},
                  {"btnMoveDown", "Move Down"}, {"btnUnorderAll", "Unorder All"}};
    int lastY = -1;
    for (const auto& arrow : arrows) {
        auto* button = Child<QPushButton>(window_, arrow.name);
        EXPECT_TRUE(button->text().isEmpty()) << arrow.name;
        EXPECT_EQ(button->toolTip(), arrow.tip);
        EXPECT_EQ(button->accessibleName(), arrow.tip);
        EXPECT_FALSE(button->icon().isNull()) << arrow.name;
        EXPECT_GT(button->y(), lastY) << arrow.name;
        lastY = button->y();
    }
}

TEST_F(OrderNetlistsForm, NewDocumentListsEverythingAndExitStoresItUnordered) {
    Document({"NET1", "MANUAL NETLISTS"});
    CodeBlocks({"BLK"});
    SetModified(false);
    OpenOrder();
    EXPECT_EQ(Items(current_), QStringList({"MAIN", "NET1", "BLK"}));
    EXPECT_EQ(Selected(current_), "MAIN");
    EXPECT_TRUE(Items(ordered_).isEmpty());
    Click(window_, "btnExit");
    EXPECT_EQ(Stored(), QStringList({"(MAIN)", "(NET1)", "(BLK)"}));
    EXPECT_FALSE(IsModified());  // no step of the user's
    State().FeatureCodes().Add("F1,MAIN");
    EXPECT_EQ(GetCustomerDataStatus(), 2);
}

// Order All and Unorder All change what is saved: AssemblyOrder follows at once and the document
// is marked; with nothing to move they change nothing, and Exit marks nothing.
TEST_F(OrderNetlistsForm, OrderAllAndUnorderAllStoreAtOnceAndMark) {
    Document({"NET1", "NET2"});
    OpenOrder();
    Click(window_, "btnOrderAll");
    EXPECT_TRUE(Items(current_).isEmpty());
    EXPECT_EQ(Stored(), QStringList({"MAIN", "NET1", "NET2"}));
    EXPECT_TRUE(IsModified());
    SetModified(false);
    Click(window_, "btnOrderAll");
    Click(window_, "btnExit");
    EXPECT_EQ(Stored(), QStringList({"MAIN", "NET1", "NET2"}));
    EXPECT_FALSE(IsModified());

    // Unorder All brings them back in order.
    Flush();
    OpenOrder();
    EXPECT_EQ(Items(ordered_), QStringList({"MAIN", "NET1", "NET2"}));
    Click(window_, "btnUnorderAll");
    EXPECT_EQ(Items(current_), QStringList({"MAIN", "NET1", "NET2"}));
    EXPECT_EQ(Stored(), QStringList({"(MAIN)", "(NET1)", "(NET2)"}));
    EXPECT_TRUE(IsModified());
    SetModified(false);
    Click(window_, "btnUnorderAll");
    Click(window_, "btnExit");
    EXPECT_FALSE(IsModified());
}

TEST_F(OrderNetlistsForm, OrderedNameOfADeletedNetlistDisappears) {
    Document({"NET1", "NET2"});
    State().AssemblyOrder().Add("GONE", true);
    State().AssemblyOrder().Add("NET2", true);
    State().AssemblyOrder().Add("MAIN", true);
    State().AssemblyOrder().Add("NET1", false);
    OpenOrder();
    EXPECT_EQ(Items(ordered_), QStringList({"NET2", "MAIN"}));
    EXPECT_EQ(Items(current_), QStringList({"NET1"}));
    EXPECT_EQ(Selected(current_), "NET1");
    Click(window_, "btnExit");
    EXPECT_EQ(Stored(), QStringList({"NET2", "MAIN", "(NET1)"}));
}

TEST_F(OrderNetlistsForm, MovesAtTheEndsChangeNothing) {
    Document({"NET1", "NET2"});
    OpenOrder();
    Click(window_, "btnOrderAll");
    SetModified(false);
    ClickRow(ordered_, 0);
    Click(window_, "btnMoveUp");
    ClickRow(ordered_, 2);
    Click(window_, "btnMoveDown");
    EXPECT_EQ(Items(ordered_), QStringList({"MAIN", "NET1", "NET2"}));
    EXPECT_FALSE(IsModified());

    // A real move keeps the name selected and marks the document.
    Click(window_, "btnMoveUp");
    EXPECT_EQ(Items(ordered_), QStringList({"MAIN", "NET2", "NET1"}));
    EXPECT_EQ(Selected(ordered_), "NET2");
    EXPECT_TRUE(IsModified());
}

TEST_F(OrderNetlistsForm, AddAndDoubleClickMoveTheSelectedNameAndSelectTheNext) {
    Document({"NET1", "NET2", "NET3"});
    OpenOrder();
    Click(window_, "btnAdd");
    EXPECT_EQ(Items(ordered_), QStringList({"MAIN"}));
    EXPECT_EQ(Selected(current_), "NET1");
    EXPECT_TRUE(IsModified());

    SetModified(false);
    const QPoint at = current_->visualItemRect(current_->item(0)).center();
    // A double-click as the mouse gives it: a click, then the second press.
    QTest::mouseClick(current_->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(current_->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Items(ordered_), QStringList({"MAIN", "NET1"}));
    EXPECT_EQ(Items(current_), QStringList({"NET2", "NET3"}));
    EXPECT_EQ(Selected(current_), "NET2");
    EXPECT_TRUE(IsModified());

    // Remove puts the selected ordered name back at the end and selects the first ordered one.
    ClickRow(ordered_, 1);
    Click(window_, "btnRemove");
    EXPECT_EQ(Items(current_), QStringList({"NET2", "NET3", "NET1"}));
    EXPECT_EQ(Selected(ordered_), "MAIN");

    // Without a selection the commands do nothing.
    SetModified(false);
    current_->clearSelection();
    Click(window_, "btnAdd");
    EXPECT_EQ(Items(ordered_), QStringList({"MAIN"}));
    EXPECT_FALSE(IsModified());
}

}  // namespace
