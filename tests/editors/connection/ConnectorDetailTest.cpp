/*
 * Tests the Add New Connector dialog of MAIN's Connectors table. The parameters Switches, LampPin
 * and GridLocation decide which rows the dialog shows and how it closes up around hidden ones. The
 * boxes are checked and formatted when the focus leaves them, and OK checks them all. OK also
 * appends the connector together with its switch rows. ShowDetail returns Added or Cancelled.
 * SetUp gets the dialog from DetailFormOf, Open loads it the way ShowDetail does without entering
 * a modal loop, and TearDown unloads it.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ConnectorWindowsFixture.h"
#include "DocumentTestAccess.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/modGridSupport.h"
#include "editors/connection/frmConnectorDetail.h"

namespace {

// The Add New Connector dialog of MAIN's Connectors table (J1 with 2 switches).
class ConnectorDetailTest : public ConnectorWindowsFixture {
protected:
    void SetUp() override {
        ConnectorWindowsFixture::SetUp();
        SetConnectors({{"J1", 2}});
        dialog_ = dynamic_cast<frmConnectorDetail*>(DetailFormOf(Connectors()));
        ASSERT_NE(dialog_, nullptr);
        // The modified flag is cleared so the OK test can see that adding a connector sets it.
        State().SetModified(false);
    }
    void TearDown() override {
        // dialog_ stays null if SetUp's assertion failed, so the unload is guarded.
        if (dialog_) dialog_->Unload();
        ConnectorWindowsFixture::TearDown();
    }
    // Loads the dialog as ShowDetail does and shows it without a modal loop of its own.
    void Open(const QString& name) {
        dialog_->SetText(0, name);
        dialog_->show();
        QApplication::setActiveWindow(dialog_);
        // Box 0 takes the focus so that keys typed next go into the name.
        dialog_->Box(0)->setFocus();
    }
    QLineEdit* Box(int i) { return dialog_->Box(i); }
    // keyClick needs a target, so the dialog stands in when no widget has the focus.
    QWidget* Focused() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : dialog_;
    }
    void Type(const QString& text) {
        for (QChar ch : text) QTest::keyClick(Focused(), ch.toLatin1());
    }
    void Press(Qt::Key key) { QTest::keyClick(Focused(), key); }
    QStringList ConnectorRow(int row) {
        QStringList cells;
        for (int c = 0; c <= 5; ++c) cells << Cell(Connectors(), row, c);
        return cells;
    }

    frmConnectorDetail* dialog_ = nullptr;
};

// The tops and heights are in twips, and at 15 twips a pixel 540 becomes 36 px. Each hidden row
// takes 480 twips (32 px) off the height: all shown gives 4320, and one hidden row gives 3840.
// LampPin hides boxes 3 and 4 together, so it takes 960.
TEST_F(ConnectorDetailTest, HiddenRowsCloseUp) {
    struct Case {
        int switches, lampPin, gridLocation;
        std::array<int, 6> tops;  // 0: hidden
        int height;
    } cases[] = {
        {1, 1, 1, {540, 1080, 1560, 2040, 2520, 3000}, 4320},
        {0, 1, 1, {540, 1080, 0, 1560, 2040, 2520}, 3840},
        {1, 0, 1, {540, 1080, 1560, 0, 0, 2040}, 3360},
        {1, 1, 0, {540, 1080, 1560, 2040, 2520, 0}, 3840},
        {0, 0, 1, {540, 1080, 0, 0, 0, 1560}, 2880},
        {0, 1, 0, {540, 1080, 0, 1560, 2040, 0}, 3360},
        {1, 0, 0, {540, 1080, 1560, 0, 0, 0}, 2880},
        {0, 0, 0, {540, 1080, 0, 0, 0, 0}, 2400},
    };
    for (const Case& c : cases) {
        Param("Switches", c.switches);
        Param("LampPin", c.lampPin);
        Param("GridLocation", c.gridLocation);
        // The parameters are set before Open, so the dialog lays out its rows for this case. The
        // Unload at the end of the loop makes the next Open lay it out again.
        Open(QStringLiteral("J2"));
        const std::string label = QStringLiteral("%1%2%3")
                                      .arg(c.switches)
                                      .arg(c.lampPin)
                                      .arg(c.gridLocation)
                                      .toStdString();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Box(i)->isVisible(), c.tops[size_t(i)] != 0) << label << i;
            if (c.tops[size_t(i)] != 0) {
                EXPECT_EQ(Box(i)->y(), c.tops[size_t(i)] / 15) << label << i;
            }
        }
        // OK and Cancel share one top, so the buttons move together when rows close up.
        EXPECT_EQ(dialog_->height(), c.height / 15) << label;
        EXPECT_EQ(dialog_->findChild<QPushButton*>("cmdOK")->y(),
                  dialog_->findChild<QPushButton*>("cmdCancel")->y());
        // Hidden rows hold their fixed values.
        if (c.switches == 0) {
            EXPECT_EQ(Box(2)->text(), "0");
        }
        if (c.lampPin == 0) {
            EXPECT_EQ(Box(3)->text() + Box(4)->text(), "00");
        }
        if (c.gridLocation == 0) {
            EXPECT_EQ(Box(5)->text(), "");
        }
        dialog_->Unload();
    }
}

TEST_F(ConnectorDetailTest, LooksAsDesigned) {
    Open(QStringLiteral("J2"));
    EXPECT_EQ(dialog_->windowTitle(), "Add New Connector");
    // Without the close-button hint, the only ways out are OK and Cancel.
    EXPECT_FALSE(dialog_->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog_->findChild<QPushButton*>("cmdOK")->text(), "&OK");
    EXPECT_EQ(dialog_->findChild<QPushButton*>("cmdCancel")->text(), "&Cancel");
    auto* result = dialog_->findChild<QLineEdit*>("txtResult");
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isVisible());
    // The hidden txtResult box holds "CANCEL" until OK succeeds.
    EXPECT_EQ(result->text(), "CANCEL");
    // 1875 twips is 125 px for the name box, and 1035 twips is 69 px for the grid-location box.
    EXPECT_EQ(Box(0)->width(), 1875 / 15);
    EXPECT_EQ(Box(5)->width(), 1035 / 15);
}

TEST_F(ConnectorDetailTest, BoxesAreCheckedAndFormattedOnLeaving) {
    Open(QStringLiteral("J2"));
    // Typing goes through the column's key rules.
    Press(Qt::Key_Tab);
    // While the focus stays in the box, Pins Qty keeps the leading zeros; leaving it formats "007"
    // to "7".
    Type("007");
    EXPECT_EQ(Box(1)->text(), "007");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Box(1)->text(), "7");
    // This Tab leaves Switches empty, and leaving formats it to "0"; the focus then moves to box
    // 3.
    Press(Qt::Key_Tab);  // an empty Switches box
    EXPECT_EQ(Box(2)->text(), "0");
    // A refused box keeps the focus; the box it went to checks nothing meanwhile.
    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                              QStringLiteral("VORN Error - 15"));
        // "99" is typed into box 3 and refused with error 15. The focus stays in box 3, and box 4
        // is not checked meanwhile, so it stays empty rather than being formatted.
        Type("99");
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), Box(3));
    EXPECT_EQ(Box(4)->text(), "");
    Box(3)->selectAll();
    Type("5");
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box(4));
    // An empty name is refused; a name of the table too.
    for (const char* name : {"", "J1"}) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt,
                              QStringLiteral("VORN Error - %1").arg(*name ? 11 : 12));
        Box(0)->setFocus();
        Box(0)->selectAll();
        if (*name) {
            Type(QString::fromLatin1(name));
        } else {
            Press(Qt::Key_Backspace);
        }
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Box(0)) << name;
    }
}

// For each case the tables are reset and J9 is added with 12 pins. Typing "2" switches appends J9
// DS1 and J9 DS2 with "COM". An empty Switches box is stored as "0" and appends no switch rows.
TEST_F(ConnectorDetailTest, OkAddsTheConnectorWithItsSwitches) {
    struct Case {
        const char* switches;  // typed into the Switches box
        const char* stored;
        QStringList switchRows;
    } cases[] = {
        {"2", "2", {"J1 DS1 COM", "J1 DS2 COM", "J9 DS1 COM", "J9 DS2 COM"}},
        {"", "0", {"J1 DS1 COM", "J1 DS2 COM"}},
    };
    for (const Case& c : cases) {
        SetConnectors({{"J1", 2}});
        Open(QStringLiteral("J9"));
        Press(Qt::Key_Tab);
        Type("12");
        Press(Qt::Key_Tab);
        Type(QString::fromLatin1(c.switches));
        // Return presses the default OK button. OK checks every box, so Lamp Board, which was
        // never visited, is formatted to "0" as well.
        Press(Qt::Key_Return);  // OK is the default button
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_EQ(dialog_->Result(), "OK");
        EXPECT_EQ(Box(2)->text(), c.stored);
        EXPECT_EQ(Box(3)->text(), "0");  // never visited: checked by OK
        EXPECT_EQ(SwitchRows(), c.switchRows) << c.switches;
        EXPECT_TRUE(State().DocumentModified());
        dialog_->Unload();
    }
}

// cmdOK_Click is called directly, so no box was left before the check runs. An empty Pins box
// fails with error 13 and the focus goes to box 1. A name edited to the existing "J1" fails with
// error 11 and the focus goes to box 0. In both cases the dialog stays open and the result stays
// "CANCEL".
TEST_F(ConnectorDetailTest, OkStaysOpenOnAnUncheckedRefusal) {
    struct Case {
        bool editName;
        const char* title;
    } cases[] = {{false, "VORN Error - 13"}, {true, "VORN Error - 11"}};
    for (const Case& c : cases) {
        Open(QStringLiteral("J9"));
        if (c.editName) {
            // An edited name never left: Enter goes straight to OK.
            Box(1)->setText(QStringLiteral("4"));
            Box(0)->selectAll();
            Type("J1");
        }
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK, QString(), std::nullopt, QString::fromLatin1(c.title));
        dialog_->cmdOK_Click();
        EXPECT_TRUE(dialog_->isVisible()) << c.title;
        EXPECT_EQ(dialog_->Result(), "CANCEL");
        EXPECT_EQ(QApplication::focusWidget(), Box(c.editName ? 0 : 1)) << c.title;
        dialog_->Unload();
    }
}

TEST_F(ConnectorDetailTest, ShowDetailAnswersAddedOrCancelled) {
    struct Case {
        bool ok;
        const char* editedName;  // nullptr: the proposed one
        DetailResult answer;
        QStringList row;
    } cases[] = {
        {true, nullptr, DetailResult::Added, {"J7", "8", "0", "0", "0", ""}},
        {true, "J8", DetailResult::Added, {"J8", "8", "0", "0", "0", ""}},
        {false, nullptr, DetailResult::Cancelled, {}},
    };
    for (const Case& c : cases) {
        SetConnectors({{"J1", 2}});
        // ShowDetail runs the dialog's modal loop, so a zero-delay timer, which fires inside that
        // loop, plays the user's part.
        QTimer::singleShot(0, dialog_, [&] {
            EXPECT_TRUE(dialog_->isVisible());
            QApplication::setActiveWindow(dialog_);
            EXPECT_EQ(Box(0)->text(), "J7");
            if (c.editedName) {
                Box(0)->setFocus();
                Box(0)->selectAll();
                Type(QString::fromLatin1(c.editedName));
            }
            Box(1)->setFocus();
            Type("8");
            Press(c.ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        // The answer is Added only after OK; after Escape it is Cancelled. Either way the dialog
        // has been unloaded by the time ShowDetail returns.
        EXPECT_EQ(ShowDetail(Connectors(), QStringLiteral("J7")), c.answer);
        EXPECT_FALSE(dialog_->IsLoaded());
        if (c.ok) {
            ASSERT_EQ(Connectors().gridarray.RowCount(), 2);
            // The new row holds the name (the proposed "J7" or the typed "J8"), pins 8, switches,
            // lamp board and lamp point as "0", and an empty grid location.
            EXPECT_EQ(ConnectorRow(2), c.row);
        } else {
            EXPECT_EQ(Connectors().gridarray.RowCount(), 1);
        }
    }
}

}  // namespace
