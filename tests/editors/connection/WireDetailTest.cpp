#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "DocumentTestAccess.h"
#include "QueuedSteps.h"
#include "TableWindowFixture.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modGridSupport.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmWireDetail.h"
#include "model/CColorTable.h"
#include "model/CParamList.h"
#include "model/CWireTable.h"
#include "model/DocumentAnnouncer.h"

namespace {

// The dialog's colour lists, found by name as a user's script finds them.
QComboBox* BaseList(const frmWireDetail& d) { return d.findChild<QComboBox*>("cboColor"); }
QComboBox* StripeList(const frmWireDetail& d) { return d.findChild<QComboBox*>("cboColor2"); }

// The Add New Wire dialog of MAIN's wire table over the colours 1 BLK, 2 RED, 3 WHT,
// 4 BLK/WHT, 5 BLK/RED, opened for wire W9 and played by a script while it is up.
class WireDetailTest : public TableWindowFixture {
protected:
    void RegisterWindows(TableFormFactory& forms) override { RegisterConnectionWindows(forms); }
    void SetUp() override {
        TableWindowFixture::SetUp();
        const QStringList names = {"BLK", "RED", "WHT", "BLK/WHT", "BLK/RED"};
        Colors().ReDimGrid(int16_t(names.size()), Colors().gridColumns);
        for (int r = 1; r <= names.size(); ++r) {
            Colors().AddRecord_v1(int16_t(r), int16_t(r), names[r - 1], r, 0);
        }
        dialog_ = dynamic_cast<frmWireDetail*>(DetailFormOf(main_->WireTable));
        ASSERT_NE(dialog_, nullptr);
        State().SetModified(false);
    }

    CColorTable& Colors() { return *main_->ColorTable; }
    RecordArray& Wires() { return main_->WireTable->gridarray; }
    // Opens the dialog for W9 and runs `play` while it is up; answers ShowDetail's result.
    DetailResult Run(const std::function<void(frmWireDetail&)>& play) {
        QTimer::singleShot(0, dialog_, [this, play] {
            QApplication::setActiveWindow(dialog_);
            play(*dialog_);
            if (dialog_->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog_->reject();
            }
        });
        return ShowDetail(*main_->WireTable, QStringLiteral("W9"));
    }
    static void Type(QWidget* to, const QString& text) {
        for (QChar ch : text) QTest::keyClick(to, ch.toLatin1());
    }
    // The focused control: keys go where a user's would.
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static QString Selected(QComboBox* list) { return list->lineEdit()->selectedText(); }

    frmWireDetail* dialog_ = nullptr;
};

TEST_F(WireDetailTest, OpensOnNoneAndOkAddsTheWire) {
    const DetailResult result = Run([](frmWireDetail& d) {
        EXPECT_EQ(d.windowTitle(), "Add New Wire");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtData(0)")->text(), "W9");
        EXPECT_FALSE(d.findChild<QLineEdit*>("txtData(0)")->isEnabled());
        EXPECT_EQ(d.Result(), "CANCEL");
        for (QComboBox* list : {BaseList(d), StripeList(d)}) {
            EXPECT_EQ(list->count(), 6);
            EXPECT_EQ(list->itemText(0), "(none)");
            EXPECT_EQ(list->itemText(1), "BLK");
            EXPECT_EQ(list->currentText(), "(none)");
            EXPECT_EQ(Selected(list), "(none)");
        }
        EXPECT_EQ(Focused(), BaseList(d));
        Click(d.findChild<QPushButton*>("cmdOK"));
    });
    EXPECT_EQ(result, DetailResult::Added);
    ASSERT_EQ(Wires().RowCount(), 1);
    EXPECT_EQ(Wires().At(1, 0).ToString(), "W9");
    EXPECT_EQ(Wires().At(1, 1).ToString(), "(none)");
    EXPECT_EQ(Wires().At(1, 2).ToString(), "(none)");
    EXPECT_TRUE(IsModified());
}

TEST_F(WireDetailTest, ColoursByNumberAndTypedKeys) {
    State().ParamList().SetVal(QStringLiteral("UpperCase"), Variant(int16_t(1)));
    struct Case {
        const char* typed;
        const char* shown;  // the base list's text after Tab
        bool undefined;     // "Color not defined"
        int beeps;
    } cases[] = {
        {"*3", "WHT", false, 0},
        {"*", "", true, 0},
        {"*x", "", true, 0},
        {"*9", "", true, 0},
        {"red", "RED", false, 0},       // upper-cased, completed to the
                                        // colour
        {"p k", "PK", false, 1},        // a blank is refused
        {"BLK/", "BLK/RED", false, 0},  // "/" completes the first BLK/ colour
    };
    for (const auto& c : cases) {
        PromptScript prompts;
        if (c.undefined) {
            prompts.ExpectMessage(MsgResult::OK, "Color not defined", MsgIcon::Critical);
        }
        const bool newName = QString(c.shown) == "PK";
        if (newName) prompts.ExpectMessage(MsgResult::Cancel, "Add 'PK' as a New Color?");
        Run([&](frmWireDetail& d) {
            Type(BaseList(d), QString::fromLatin1(c.typed));
            QTest::keyClick(Focused(), Qt::Key_Tab);
            EXPECT_EQ(BaseList(d)->currentText(), c.shown) << c.typed;
            // "Color not defined" keeps the focus in the list.
            EXPECT_EQ(Focused() == BaseList(d), c.undefined) << c.typed;
            QTest::keyClick(Focused(), Qt::Key_Escape);
        });
        EXPECT_EQ(prompts.BeepCount(), c.beeps) << c.typed;
    }
    // A second "/" adds nothing; the completed part stays selected.
    Run([](frmWireDetail& d) {
        Type(StripeList(d), "BLK//");
        EXPECT_EQ(StripeList(d)->currentText(), "BLK/RED");
        EXPECT_EQ(Selected(StripeList(d)), "RED");
        QTest::keyClick(StripeList(d), Qt::Key_Escape);
    });
    EXPECT_EQ(Wires().RowCount(), 0);
}

TEST_F(WireDetailTest, NewColoursAreOfferedAndKept) {
    // Cancel clicked with a new name: asked first; the colour stays, no wire is added.
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, "Add 'PNK' as a New Color?");
        const DetailResult result = Run([](frmWireDetail& d) {
            Type(BaseList(d), "PNK");
            Click(d.findChild<QPushButton*>("cmdCancel"));
        });
        EXPECT_EQ(result, DetailResult::Cancelled);
        EXPECT_EQ(Colors().gridarray.RowCount(), 6);
        EXPECT_EQ(Colors().gridarray.At(6, 1).ToString(), "PNK");
        EXPECT_EQ(Colors().gridarray.At(6, 0).ToString(), "6");
        EXPECT_EQ(Wires().RowCount(), 0);
        EXPECT_TRUE(IsModified());
    }
    // Esc does not ask.
    Run([](frmWireDetail& d) {
        Type(BaseList(d), "ORG");
        QTest::keyClick(BaseList(d), Qt::Key_Escape);
    });
    EXPECT_EQ(Colors().gridarray.RowCount(), 6);

    // OK with a declined name keeps the dialog open; a colour added from one list is in the
    // other at once.
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Cancel, "Add 'GRN' as a New Color?");
        prompts.ExpectMessage(MsgResult::OK, "Add 'GRN' as a New Color?");
        const DetailResult result = Run([](frmWireDetail& d) {
            Type(BaseList(d), "GRN");
            Click(d.findChild<QPushButton*>("cmdOK"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(Focused(), BaseList(d));
            QTest::keyClick(BaseList(d), Qt::Key_Tab);  // asked again: added
            RunQueuedSteps();                           // the stripe list selects its text
            EXPECT_GE(StripeList(d)->findText("GRN"), 0);
            Type(Focused(), "*3");
            QTest::keyClick(Focused(), Qt::Key_Return);  // OK is the default button
        });
        EXPECT_EQ(result, DetailResult::Added);
        ASSERT_EQ(Wires().RowCount(), 1);
        EXPECT_EQ(Wires().At(1, 1).ToString(), "GRN");
        EXPECT_EQ(Wires().At(1, 2).ToString(), "WHT");
    }
}

TEST_F(WireDetailTest, ANewNameMustDoAsAColourName) {
    // A full colour table takes no further colour.
    Colors().ReDimGrid(int16_t(CColorTable::kMaxColors), Colors().gridColumns);
    for (int r = 6; r <= CColorTable::kMaxColors; ++r) {
        Colors().AddRecord_v1(int16_t(r), int16_t(r), QStringLiteral("C%1").arg(r), r, 0);
    }
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::OK, "Add 'PNK' as a New Color?");
    prompts.ExpectMessage(MsgResult::OK, "Maximum number of colors is 128.");
    Run([](frmWireDetail& d) {
        Type(BaseList(d), "PNK");
        QTest::keyClick(BaseList(d), Qt::Key_Tab);
        EXPECT_EQ(BaseList(d)->currentText(), "PNK");
        // Shift+Enter goes back one control.
        QTest::keyClick(Focused(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(Focused(), BaseList(d));
        QTest::keyClick(Focused(), Qt::Key_Escape);
    });
    EXPECT_EQ(Colors().gridarray.RowCount(), CColorTable::kMaxColors);
}

}  // namespace
