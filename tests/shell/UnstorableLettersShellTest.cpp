// Letters a document cannot store, typed or pasted in the real main window: a box names them,
// what was typed stays where it was typed, and nothing reaches the file as "?".
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "DialogScript.h"
#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/CopyDataText.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/connection/frmWireDetail.h"
#include "editors/connection/frmWireTable.h"
#include "editors/customer/frmFeatureCode.h"
#include "editors/customer/frmNetlistInfo.h"
#include "model/CColorTable.h"
#include "model/CConnectorTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "platform/Clipboard.h"
#include "shell/frmProperties.h"
#include "shell/frmRenameNetlist.h"

namespace {

const QString kTyped = QStringLiteral("PN-\u0416") + QStringLiteral("42");  // PN-Ж42
const QString kBox = QStringLiteral("The text holds letters a document cannot store: \u0416");

// A key as a user types it, a letter beyond ASCII included; the event loop runs after it.
void TypeChar(QWidget* widget, QChar ch) {
    const Qt::Key key =
        ch.unicode() < 0x80 ? QTest::asciiToKey(char(ch.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
    GridKeys::Settle();
}
void TypeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) TypeChar(widget, ch);
}
// Into the grid: the first key opens the cell's editor, which takes the next ones.
void TypeText(TableGrid* grid, const QString& text) {
    for (QChar ch : text) TypeChar(GridKeys::Focus(grid), ch);
}

// Gives the box the focus and waits until it has it, with its select-all done: on a busy
// machine the window may become active, and the box focused, only after a first key.
void AwaitFocus(QWidget* box) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
    GridKeys::Settle();
}

void TypeInto(QWidget* window, const char* box, const QString& text) {
    auto* edit = Child<QLineEdit>(window, box);
    if (!edit) return;
    QTest::mouseClick(edit, Qt::LeftButton);
    AwaitFocus(edit);
    edit->selectAll();
    TypeText(edit, text);
}

QString TextOf(QWidget* window, const char* box) {
    auto* edit = Child<QLineEdit>(window, box);
    return edit ? edit->text() : QString();
}

// A script that also notes which widget had the focus when its box came up.
class FocusAtBox : public PromptScript {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        focus = QApplication::focusWidget();
        return PromptScript::ShowMessage(request);
    }
    // Whether the focus was in `box` (or `box` itself) while the box was up.
    bool WasIn(const QWidget* box) const {
        return focus && box && (focus == box || box->isAncestorOf(focus));
    }
    QPointer<QWidget> focus;
};

class UnstorableLetters : public ShellTest {
protected:
    // Shift+F4 (Netlist Tables > Wires): MAIN's Wires window.
    frmWireTable* Wires() {
        QTest::keyClick(&W(), Qt::Key_F4, Qt::ShiftModifier);
        return dynamic_cast<frmWireTable*>(TableFormOf(State().MainNetlist()->WireTable));
    }
    // J1 and a new pin row in the shown Pins window, its wire cell holding W9, which the Wires
    // table lacks: leaving the cell offers Add New Wire. The Pins grid; nullptr without a window.
    static TableGrid* PinRowNamingAMissingWire() {
        CNetList& main = *State().MainNetlist();
        main.ConnectorTable->ReDimGrid(1, main.ConnectorTable->gridColumns);
        main.ConnectorTable->AddRecord_v1(1, "J1", 10, 0, 0, 0, "", 0, 0);
        auto* pins = dynamic_cast<TableEditorWindow*>(TableFormOf(main.PinTable));
        if (!pins) return nullptr;
        pins->Show();
        QTest::mouseClick(pins->Button("cmdAdd"), Qt::LeftButton);
        TableGrid* grid = pins->Grid();
        for (const char* cell : {"J1", "2"}) {
            TypeText(grid, cell);
            GridKeys::Key(grid, Qt::Key_Tab);
        }
        TypeText(grid, "W9");
        return grid;
    }
};

// Each place a text goes into the document from: the refusal, what was typed still shown, then
// the user backs out. A save afterwards writes no "?" for the letter.
TEST_F(UnstorableLetters, AreRefusedWhereverTheyAreTyped) {
    struct Case {
        const char* where;
        // Types kTyped and tries to store it (the box is expected meanwhile); answers what the
        // place still shows and backs out.
        std::function<QString()> type;
    };
    const Case cases[] = {
        {"a cell of the Wires window",
         [this] {
             frmWireTable* wires = Wires();
             if (!wires) return QString();
             QTest::mouseClick(wires->Button("cmdAdd"), Qt::LeftButton);
             TableGrid* grid = wires->Grid();
             QString shown;
             {
                 PromptScript prompts;
                 prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                 TypeText(grid, kTyped);
                 GridKeys::Key(grid, Qt::Key_Return);
                 shown = grid->Editor() ? grid->Editor()->text() : QString();
             }
             GridKeys::Key(grid, Qt::Key_Escape);
             GridKeys::Key(grid, Qt::Key_Escape);
             return shown;
         }},
        {"rows pasted into the Wires window",
         [this] {
             frmWireTable* wires = Wires();
             if (!wires) return QString();
             Clipboard::Current().SetText(
                 CopyDataText::Join({"$CopyData", QString::number(CWireTable::kTableIndex), "4",
                                     "W1", "", kTyped, "", "", ""}));
             FocusAtBox prompts;
             prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
             GridKeys::Key(wires->Grid(), Qt::Key_V, Qt::ControlModifier);
             // The window came forward before the box named the letters.
             EXPECT_TRUE(prompts.WasIn(wires->Grid()));
             // Nothing of the block goes in.
             return State().MainNetlist()->WireTable->gridarray.RowCount() == 0 ? kTyped
                                                                                : QString();
         }},
        {"a new colour in Add New Wire",
         [] {
             TableGrid* grid = PinRowNamingAMissingWire();
             if (!grid) return QString();
             QString shown;
             OnDialog<frmWireDetail>([&](frmWireDetail& dialog) {
                 auto* color = Child<QComboBox>(&dialog, "cboColor");
                 AwaitFocus(color);
                 color->lineEdit()->selectAll();
                 TypeText(color->lineEdit(), kTyped);
                 {
                     FocusAtBox prompts;
                     prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                     // Leaving the list for the next box checks it; the list comes forward
                     // before the box names the letters.
                     QTest::keyClick(color, Qt::Key_Tab);
                     EXPECT_TRUE(prompts.WasIn(color));
                 }
                 if (dialog.isVisible()) shown = color->currentText();
                 QTest::keyClick(color, Qt::Key_Escape);
             });
             GridKeys::Key(grid, Qt::Key_Tab);
             GridKeys::Key(grid, Qt::Key_Escape);
             GridKeys::Key(grid, Qt::Key_Escape);
             return shown;
         }},
        {"File > Properties",
         [this] {
             QString shown;
             OnDialog<frmProperties>([&](frmProperties& dialog) {
                 ClickTab(&dialog, 1);
                 TypeInto(&dialog, "txtPartNumber", kTyped);
                 ClickTab(&dialog, 2);
                 {
                     PromptScript prompts;
                     prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                     QTest::mouseClick(Child<QPushButton>(&dialog, "cmdOK"), Qt::LeftButton);
                 }
                 // The refused box comes forward on its page.
                 EXPECT_EQ(Child<QTabWidget>(&dialog, "tabSetup")->currentIndex(), 1);
                 EXPECT_EQ(QApplication::focusWidget(), Child(&dialog, "txtPartNumber"));
                 if (dialog.isVisible()) shown = TextOf(&dialog, "txtPartNumber");
                 QTest::mouseClick(Child<QPushButton>(&dialog, "cmdCancel"), Qt::LeftButton);
             });
             Item("mnuProperties")->trigger();
             return shown;
         }},
        {"the name of a new netlist",
         [this] {
             QString shown;
             OnDialog<frmRenameNetlist>([&](frmRenameNetlist& dialog) {
                 AwaitFocus(Child<QLineEdit>(&dialog, "txtNetlist"));
                 Child<QLineEdit>(&dialog, "txtNetlist")->selectAll();
                 TypeText(Child<QLineEdit>(&dialog, "txtNetlist"), kTyped);
                 {
                     PromptScript prompts;
                     prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                     QTest::keyClick(Child<QLineEdit>(&dialog, "txtNetlist"), Qt::Key_Return);
                 }
                 if (dialog.isVisible()) shown = Child<QLineEdit>(&dialog, "txtNetlist")->text();
                 QTest::keyClick(Child<QLineEdit>(&dialog, "txtNetlist"), Qt::Key_Escape);
             });
             Item("mnuAddNetlist")->trigger();
             return shown;
         }},
        {"Customer > Netlist Info",
         [this] {
             QString shown;
             OnDialog<frmNetlistInfo>([&](frmNetlistInfo& shownWindow) {
                 const QPointer<frmNetlistInfo> window(&shownWindow);
                 TypeInto(window, "txtPartID", kTyped);
                 {
                     PromptScript prompts;
                     prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                     QTest::mouseClick(Child<QPushButton>(window, "btnUpdate"), Qt::LeftButton);
                     // Closing the window does not throw the text away either.
                     prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                     window->close();
                 }
                 if (!window || !window->isVisible()) return;
                 shown = TextOf(window, "txtPartID");
                 TypeInto(window, "txtPartID", "PN42");
                 window->close();
             });
             Item("mnuNetlistInfo")->setEnabled(true);
             Item("mnuNetlistInfo")->trigger();
             return shown;
         }},
        {"Customer > Feature Codes",
         [this] {
             QString shown;
             OnDialog<frmFeatureCode>([&](frmFeatureCode& shownWindow) {
                 const QPointer<frmFeatureCode> window(&shownWindow);
                 TypeInto(window, "txtFeatureCode", kTyped);
                 {
                     PromptScript prompts;
                     prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                     QTest::mouseClick(Child<QPushButton>(window, "btnAddFeatureCode"),
                                       Qt::LeftButton);
                     // Closing the window keeps the code typed and not added yet too.
                     prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                     window->close();
                 }
                 if (!window || !window->isVisible()) return;
                 shown = TextOf(window, "txtFeatureCode");
                 TypeInto(window, "txtFeatureCode", "F42");
                 window->close();
             });
             Item("mnuFeatureCodes")->setEnabled(true);
             Item("mnuFeatureCodes")->trigger();
             return shown;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        StartSession();
        ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "LETTERS.qvf"));
        EXPECT_EQ(c.type(), kTyped);
        const QString path = State().DocumentPath().Text();
        Item("mnuSave")->trigger();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("PN-?42"));
    }
}

// Add New Wire with letters no document stores in the stripe colour: Cancel, clicked or Escape,
// cancels at once, also after leaving the list has named the letters; nothing of the text is
// kept, so nothing more is said about it. No wire and no colour are added.
TEST_F(UnstorableLetters, AddNewWireCancelsWhateverTheStripeHolds) {
    struct Case {
        const char* what;
        bool leftFirst;  // the list was left (Tab) and the letters named before the cancel
        bool escape;     // Escape instead of a click on Cancel
    };
    const Case cases[] = {
        {"Cancel clicked", false, false},
        {"named, then Cancel clicked", true, false},
        {"named, then Escape", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartSession();
        ASSERT_NO_FATAL_FAILURE(OpenShown("empty.qvf", "WIRE.qvf"));
        CNetList& main = *State().MainNetlist();
        const int colours = main.ColorTable->gridarray.RowCount();
        TableGrid* grid = PinRowNamingAMissingWire();
        ASSERT_NE(grid, nullptr);
        int cancels = 0;  // clicks or keys until the dialog went
        OnDialog<frmWireDetail>([&](frmWireDetail& shown) {
            const QPointer<frmWireDetail> dialog(&shown);
            auto* stripe = Child<QComboBox>(dialog, "cboColor2");
            AwaitFocus(stripe);
            stripe->lineEdit()->selectAll();
            TypeText(stripe->lineEdit(), kTyped);
            if (c.leftFirst) {
                PromptScript prompts;
                prompts.ExpectMessage(MsgResult::OK, kBox, MsgIcon::Exclamation);
                QTest::keyClick(stripe, Qt::Key_Tab);
            }
            // Nothing more is said: the strict prompts fail on any box.
            while (dialog && dialog->isVisible() && cancels < 3) {
                ++cancels;
                if (c.escape) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                } else {
                    QTest::mouseClick(Child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
                }
                GridKeys::Settle();
            }
        });
        GridKeys::Key(grid, Qt::Key_Tab);
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(main.WireTable->gridarray.RowCount(), 0);
        EXPECT_EQ(main.ColorTable->gridarray.RowCount(), colours);
        // The wire cell stays as typed, refused; Escape drops the row.
        EXPECT_EQ(grid->Editor() ? grid->Editor()->text() : QString(), "W9");
        GridKeys::Key(grid, Qt::Key_Escape);
        GridKeys::Key(grid, Qt::Key_Escape);
        EXPECT_EQ(main.PinTable->gridarray.RowCount(), 0);
        SetModified(false);
    }
}

}  // namespace
