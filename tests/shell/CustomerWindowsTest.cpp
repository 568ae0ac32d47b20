// The customer windows with the real main window: a window the data check leaves open goes
// with its document and with the program, and what the user changed in it is saved or asked
// about.
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DialogScript.h"
#include "QtPrinters.h"
#include "SessionDocument.h"
#include "ShellTestSupport.h"
#include "ShownTestCompileChecks.h"
#include "compile/CompileSource.h"
#include "compile/modTestCompile.h"
#include "document/modDocumentWriter.h"
#include "editors/customer/CCustomerWindow.h"
#include "editors/customer/frmFeatureCode.h"
#include "editors/customer/frmNetlistInfo.h"
#include "editors/customer/frmOrderNetlists.h"
#include "editors/customer/modCustomerForms.h"
#include "model/CAssemblyOrderList.h"
#include "model/CNetList.h"
#include "model/CNetlistInfoList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modCustomerData.h"
#include "model/modNetlists.h"
#include "platform/widgets/LazyTabBar.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmDeleteNetlist.h"
#include "shell/frmRenameNetlist.h"

namespace {

class CustomerWindowsInMainWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        session_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    }

    // Opens `path` through File > Open, as a user does.
    void Open(const QString& path) {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        Item("mnuOpen")->trigger();
    }

    static QStringList FeatureCodes() {
        QStringList codes;
        for (const QString& code : State().FeatureCodes()) codes << code;
        return codes;
    }
    // AssemblyOrder as "name" (ordered) and "(name)" (not ordered).
    static QStringList Order() {
        QStringList order;
        for (const auto& rec : State().AssemblyOrder()) {
            order << (rec->m_bOrdered ? rec->m_sNetlist : "(" + rec->m_sNetlist + ")");
        }
        return order;
    }

    // A copy of the two-variant fixture as `name`, its customer lists set by `prepare` (which
    // gets the names the customer windows offer) and saved.
    QString Document(const QString& name, const std::function<void(const QStringList&)>& prepare) {
        QString path = CopyFixture("two_variants.qvf", name);
        EXPECT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
        names_ = NetlistComboNames(State());
        EXPECT_GE(names_.size(), 3);
        prepare(names_);
        EXPECT_TRUE(WriteDocument(path));
        SessionDocumentKeeper::Close();
        return path;
    }

    // Runs Customer > QEX Test Compile, whose data check shows these boxes and leaves the
    // window W open for the user.
    template <class W>
    W* TestCompileShows(const QStringList& boxes) {
        {
            PromptScript prompts;
            for (const QString& box : boxes) prompts.ExpectMessage(MsgResult::OK, box);
            Item("mnuQEXTestCompile")->setEnabled(true);
            Item("mnuQEXTestCompile")->trigger();
        }
        W* window = CCustomerWindow::Find<W>();
        EXPECT_TRUE(window && window->isVisible());
        EXPECT_TRUE(!window || QTest::qWaitForWindowActive(window));
        return window;
    }

    // NetlistInfos as "name:part".
    static QStringList Infos() {
        QStringList infos;
        for (const auto& info : State().NetlistInfos()) {
            infos << info->m_sNetlistName + ":" + info->m_sPartID;
        }
        return infos;
    }

    // File > Save, then the document read back from its file.
    void SaveAndReopen() {
        Item("mnuSave")->trigger();
        ASSERT_FALSE(IsModified());
        const SystemPath path = State().DocumentPath();
        SessionDocumentKeeper::Close();
        ASSERT_TRUE(SessionDocumentKeeper::Open(path, false));
    }

    QStringList names_;  // the names the customer windows offer in the fixture
};

// Types into a box as a user does and leaves it.
void Type(QWidget* window, const char* box, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(box);
    ASSERT_TRUE(edit) << box;
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void Click(QWidget* window, const char* button) {
    auto* widget = window->findChild<QWidget*>(button);
    ASSERT_TRUE(widget) << button;
    QTest::mouseClick(widget, Qt::LeftButton);
}

TEST_F(CustomerWindowsInMainWindow, WindowLeftOpenByTheCheckGoesWithItsDocument) {
    // Two documents: the first without feature codes, the second with one.
    const QString first = CopyFixture("two_variants.qvf", "FIRST.qvf");
    QString second = CopyFixture("two_variants.qvf", "SECOND.qvf");
    SessionDocumentKeeper::Open(SystemPath(second), false);
    State().FeatureCodes().Add("B1,MAIN");
    ASSERT_TRUE(WriteDocument(second));
    SessionDocumentKeeper::Close();

    Open(first);
    ASSERT_TRUE(OpenState());
    ASSERT_TRUE(FeatureCodes().isEmpty());
    QPointer<frmFeatureCode> window =
        TestCompileShows<frmFeatureCode>({"Feature Code data not present"});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->parentWidget(), &W());  // centred on the main window
    QTest::keyClicks(window->findChild<QLineEdit*>("txtFeatureCode"), "A1");
    QTest::mouseClick(window->findChild<QWidget*>("btnAddFeatureCode"), Qt::LeftButton);

    {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::No, "Save Changes to ''FIRST'' ?");
        Open(second);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(FeatureCodes(), QStringList({"B1,MAIN"}));

    // Exit closes a window still open, before the document goes.
    QPointer<frmOrderNetlists> order = CCustomerWindow::ShowModeless<frmOrderNetlists>(State());
    Item("mnuExit")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(order.isNull());
    EXPECT_FALSE(OpenState());
}

// The check sends the user to the missing data, one window after the other, until the test
// compile may go on.
TEST_F(CustomerWindowsInMainWindow, CheckLeadsTheUserThroughTheMissingData) {
    Open(CopyFixture("two_variants.qvf", "PARTS.qvf"));
    ASSERT_TRUE(OpenState());
    State().FeatureCodes().Add("F1,MAIN");
    State().AssemblyOrder().Add("MAIN", false);
    State().NetlistInfos().Add("MAIN", "", "", 0, false);
    ASSERT_EQ(GetCustomerDataStatus(), 3);
    QPointer<frmNetlistInfo> info =
        TestCompileShows<frmNetlistInfo>({"All Morvinel data not present"});
    ASSERT_TRUE(info);
    auto* names = info->findChild<QComboBox*>("cbNetlists");
    for (int i = 0; i < names->count(); ++i) {
        if (i > 0) QTest::keyClick(names, Qt::Key_Down);
        int n = 0;
        for (const char* box : {"txtPartID", "txtAssemblyStation", "txtMacroID"}) {
            auto* edit = info->findChild<QLineEdit*>(box);
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(i + 1) + QString::number(++n));
        }
        QTest::mouseClick(info->findChild<QWidget*>("btnUpdate"), Qt::LeftButton);
    }
    QTest::mouseClick(info->findChild<QWidget*>("btnExit"), Qt::LeftButton);
    EXPECT_EQ(State().NetlistInfos().Count(), names->count());
    EXPECT_EQ(GetCustomerDataStatus(), 2);

    QPointer<frmOrderNetlists> order =
        TestCompileShows<frmOrderNetlists>({"The order of assembly is not complete."});
    ASSERT_TRUE(order);
    QTest::mouseClick(order->findChild<QWidget*>("btnOrderAll"), Qt::LeftButton);
    QTest::mouseClick(order->findChild<QWidget*>("btnExit"), Qt::LeftButton);
    EXPECT_EQ(CheckCustomerData(State()), MissingCustomerData::None);
    EXPECT_EQ(State().AssemblyOrder().Count(), State().NetlistInfos().Count());
}

// A change in a window the test compile's check left open is in the file read back, whichever
// way the document is saved or left: asked once and answered Yes, or saved with Ctrl+S and then
// closed without a question.
TEST_F(CustomerWindowsInMainWindow, ChangeInAWindowLeftOpenIsSavedOrAskedAbout) {
    using Names = const QStringList&;
    // Feature codes present; MAIN ordered, the others not yet.
    const auto order = [](Names names) {
        State().FeatureCodes().Add("F1,MAIN");
        for (const QString& name : names) State().AssemblyOrder().Add(name, name == names[0]);
    };
    // Feature codes present; every name has its info, MAIN's not complete.
    const auto info = [](Names names) {
        State().FeatureCodes().Add("F1,MAIN");
        for (const QString& name : names) {
            State().NetlistInfos().Add(name, "P", "S", 1, name != names[0]);
        }
    };
    const auto featureWindow = [this]() -> QWidget* {
        return TestCompileShows<frmFeatureCode>({"Feature Code data not present"});
    };
    const auto orderWindow = [this]() -> QWidget* {
        return TestCompileShows<frmOrderNetlists>({"The order of assembly is not complete."});
    };
    const auto infoWindow = [this]() -> QWidget* {
        return TestCompileShows<frmNetlistInfo>(
            {"The netlist information is not complete.", "All Morvinel data not present"});
    };
    const auto unordered = [](Names names) {
        QStringList out;
        for (const QString& name : names) out << "(" + name + ")";
        return out;
    };
    const auto mainPart = [](Names names) {
        EXPECT_EQ(State().NetlistInfos().Item(1)->m_sPartID, "P9");
        EXPECT_EQ(State().NetlistInfos().Count(), names.size());
    };
    struct Change {
        const char* what;
        std::function<void(Names)> prepare;
        std::function<QWidget*()> show;
        std::function<void(QWidget*)> edit;
        std::function<void(Names)> expect;  // in the document read back
    };
    const Change changes[] = {
        // A code added without netlists.
        {"feature code", [](Names) {}, featureWindow,
         [](QWidget* w) {
             Type(w, "txtFeatureCode", "A1");
             Click(w, "btnAddFeatureCode");
         },
         [](Names) { EXPECT_EQ(FeatureCodes(), QStringList({"A1,"})); }},
        // Typed and not added: kept as Add Feature Code keeps it.
        {"feature code typed", [](Names) {}, featureWindow,
         [](QWidget* w) { Type(w, "txtFeatureCode", "A1"); },
         [](Names) { EXPECT_EQ(FeatureCodes(), QStringList({"A1,"})); }},
        {"feature code typed, window left by Exit", [](Names) {}, featureWindow,
         [](QWidget* w) {
             Type(w, "txtFeatureCode", "A1");
             Click(w, "btnExit");
         },
         [](Names) { EXPECT_EQ(FeatureCodes(), QStringList({"A1,"})); }},
        {"netlist ordered", order, orderWindow, [](QWidget* w) { Click(w, "btnAdd"); },
         [unordered](Names names) {
             EXPECT_EQ(Order(), QStringList({names[0], names[1]}) + unordered(names.mid(2)));
         }},
        {"Order All", order, orderWindow, [](QWidget* w) { Click(w, "btnOrderAll"); },
         [](Names names) { EXPECT_EQ(Order(), names); }},
        {"Unorder All", order, orderWindow, [](QWidget* w) { Click(w, "btnUnorderAll"); },
         [unordered](Names names) {
             EXPECT_EQ(Order(), unordered(names.mid(1) + names.mid(0, 1)));
         }},
        // Typed and left, not stored with Save Changes.
        {"part name typed", info, infoWindow, [](QWidget* w) { Type(w, "txtPartID", "P9"); },
         mainPart},
        {"part name typed, window closed by its close box", info, infoWindow,
         [](QWidget* w) {
             Type(w, "txtPartID", "P9");
             w->close();
         },
         mainPart},
    };
    const auto answeredYes = [](const std::function<void()>& command) {
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::Yes, "Save Changes to ''CUSTOMER'' ?");
        command();
    };
    const struct {
        const char* what;
        std::function<void()> go;
    } roads[] = {
        {"File > Close", [&] { answeredYes([this] { Item("mnuClose")->trigger(); }); }},
        {"File > Exit", [&] { answeredYes([this] { Item("mnuExit")->trigger(); }); }},
        {"the main window's close box", [&] { answeredYes([this] { W().close(); }); }},
        {"File > Open",
         [&] {
             answeredYes([this] { Open(CopyFixture("two_variants.qvf", "OTHER.qvf")); });
             EXPECT_TRUE(State().DocumentPath().Text().endsWith("OTHER.qvf"));
         }},
        {"Ctrl+S, then File > Close",
         [this] {
             QApplication::setActiveWindow(&W());
             ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
             QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
             EXPECT_FALSE(IsModified());
             Item("mnuClose")->trigger();  // nothing left to ask about
             EXPECT_FALSE(OpenState());
         }},
    };
    for (const Change& change : changes) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(change.what) + ", " + road.what);
            StartSession();
            session_->Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
            const QString path = Document("CUSTOMER.qvf", change.prepare);
            Open(path);
            ASSERT_TRUE(OpenState());
            QWidget* window = change.show();
            ASSERT_TRUE(window);
            ASSERT_FALSE(IsModified());
            change.edit(window);
            road.go();

            SessionDocumentKeeper::Close();
            QString reopened = path;
            ASSERT_TRUE(SessionDocumentKeeper::Open(SystemPath(reopened), false));
            change.expect(names_);
            SessionDocumentKeeper::Close();
        }
    }
}

// Customer > Netlist Info: what is typed for one name stays with it when the user chooses
// another name in the window, and is in the file after a save.
TEST_F(CustomerWindowsInMainWindow, NetlistInfoKeepsWhatWasTypedWhenAnotherNameIsChosen) {
    Open(Document("INFO.qvf", [](const QStringList& names) {
        for (const QString& name : names) State().NetlistInfos().Add(name, "P", "S", 1, true);
    }));
    ASSERT_FALSE(IsModified());
    bool exitEnabled = false;
    OnDialog<frmNetlistInfo>([&](frmNetlistInfo& window) {
        auto* names = window.findChild<QComboBox*>("cbNetlists");
        ASSERT_EQ(names->currentText(), "MAIN");
        Type(&window, "txtPartID", "TYPED");
        Type(&window, "txtAssemblyStation", "S2");
        // Another name, chosen with the keys, shows its own values.
        names->setFocus();
        QTest::keyClick(names, Qt::Key_Down);
        EXPECT_EQ(names->currentText(), names_[1]);
        EXPECT_EQ(window.findChild<QLineEdit*>("txtPartID")->text(), "P");
        // Back on MAIN, the typed values show.
        QTest::keyClick(names, Qt::Key_Up);
        EXPECT_EQ(window.findChild<QLineEdit*>("txtPartID")->text(), "TYPED");
        EXPECT_EQ(window.findChild<QLineEdit*>("txtAssemblyStation")->text(), "S2");
        QTest::keyClick(names, Qt::Key_Down);
        auto* exit = window.findChild<QPushButton*>("btnExit");
        exitEnabled = exit->isEnabled();
        // Nothing is left unstored: Exit leaves the window.
        if (exitEnabled) {
            QTest::mouseClick(exit, Qt::LeftButton);
        } else {
            window.close();
        }
    });
    Item("mnuNetlistInfo")->setEnabled(true);
    Item("mnuNetlistInfo")->trigger();
    EXPECT_TRUE(exitEnabled);
    EXPECT_TRUE(IsModified());
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    ASSERT_GE(State().NetlistInfos().Count(), 2);
    EXPECT_EQ(State().NetlistInfos().Item(1)->m_sNetlistName, "MAIN");
    EXPECT_EQ(State().NetlistInfos().Item(1)->m_sPartID, "TYPED");
    EXPECT_EQ(State().NetlistInfos().Item(1)->m_sStationID, "S2");
    EXPECT_EQ(State().NetlistInfos().Item(2)->m_sPartID, "P");
}

// A script whose boxes take the focus while they are up, as the program's own boxes do, and give
// it back to the window they came over.
class BoxesTakingTheFocus : public PromptScript {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        QWidget* over = QApplication::activeWindow();
        QDialog box;
        box.setModal(true);
        auto* ok = new QPushButton("OK", &box);
        box.show();
        QApplication::setActiveWindow(&box);
        ok->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([ok] { return ok->hasFocus(); }));
        const MsgResult answer = PromptScript::ShowMessage(request);
        box.hide();
        if (over) QApplication::setActiveWindow(over);
        return answer;
    }
};

// Customer > Netlist Info: Exit clicked straight after typing in a box (the click takes the focus
// from the box) keeps what was typed and closes the window. A text no document can store is
// named in a box, which takes the focus for its answer, and the window stays with it; Exit then
// keeps what is typed instead.
TEST_F(CustomerWindowsInMainWindow, NetlistInfoExitRightAfterTypingKeepsItAndCloses) {
    const QString unstorable = QStringLiteral("PN-\u0416") + QStringLiteral("42");  // PN-Ж42
    struct Case {
        const char* box;
        QString typed;  // into the box, which has the focus until Exit is clicked
        // MAIN's entry then, as "part|station|macro".
        const char* kept;
    };
    const Case cases[] = {
        {"txtPartID", "P9", "P9|S|1"},
        {"txtAssemblyStation", "S9", "P|S9|1"},
        {"txtMacroID", "7", "P|S|7"},
        {"txtPartID", unstorable, "P8|S|1"},
    };
    const auto mainEntry = [] {
        const auto entry = State().NetlistInfos().Item(1);
        return entry->m_sPartID + "|" + entry->m_sStationID + "|" +
               QString::number(entry->m_nMacroID);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
        StartSession();
        session_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        Open(Document("INFO.qvf", [](const QStringList& names) {
            for (const QString& name : names) State().NetlistInfos().Add(name, "P", "S", 1, true);
        }));
        ASSERT_TRUE(OpenState());
        bool closedByExit = false;
        QString shownAfterBox;
        OnDialog<frmNetlistInfo>([&](frmNetlistInfo& shown) {
            const QPointer<frmNetlistInfo> window(&shown);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            auto* box = window->findChild<QLineEdit*>(c.box);
            auto* exit = window->findChild<QPushButton*>("btnExit");
            if (!box || !exit) {
                window->close();
                return;
            }
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            for (QChar ch : c.typed) {
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            }
            const bool storable = c.typed != unstorable;
            {
                BoxesTakingTheFocus prompts;
                if (!storable) {
                    prompts.ExpectMessage(MsgResult::OK,
                                          "The text holds letters a document cannot store: "
                                          "\u0416");
                }
                QTest::mouseClick(exit, Qt::LeftButton);
            }
            if (!storable && window && window->isVisible()) {
                shownAfterBox = box->text();
                box->selectAll();
                QTest::keyClicks(box, "P8");
                QTest::mouseClick(exit, Qt::LeftButton);
            }
            closedByExit = !window || !window->isVisible();
            if (!closedByExit) window->close();
        });
        Item("mnuNetlistInfo")->setEnabled(true);
        Item("mnuNetlistInfo")->trigger();
        EXPECT_TRUE(closedByExit);
        if (c.typed == unstorable) {
            EXPECT_EQ(shownAfterBox, unstorable);
        }
        EXPECT_EQ(mainEntry(), c.kept);
        EXPECT_TRUE(IsModified());
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
        EXPECT_EQ(mainEntry(), c.kept);
        SessionDocumentKeeper::Close();
    }
}

// Rename Netlist Tab takes the new name into the feature codes, the netlist info and the
// assembly order, which the test compile chooses by; Delete Netlist Tab leaves the name nowhere.
// Both reach the file.
TEST_F(CustomerWindowsInMainWindow, RenamedOrDeletedNetlistIsFollowedByTheCustomerData) {
    QString old;
    Open(Document("RENAME.qvf", [&old](const QStringList& names) {
        old = names[2];  // a variant the sequence does not name
        State().FeatureCodes().Add("FC1,MAIN," + old);
        State().FeatureCodes().Add("FC2," + old);
        State().FeatureCodes().Add(old + "," + names[1]);  // a code is no netlist
        for (const QString& name : names) {
            State().NetlistInfos().Add(name, "P" + name, "S", 1, true);
            State().AssemblyOrder().Add(name, true);
        }
    }));
    ASSERT_FALSE(old.isEmpty());
    const QString var1 = names_[1];
    // The netlists the test compile takes: those the feature codes name, in assembly order.
    const auto chosen = [] {
        QStringList names;
        CompileSource source = CompileSource::Test(State());
        EXPECT_TRUE(SelectFeatureCodeNetlists(source));
        for (const auto& info : source.OrderedNetlistInfos()) names << info->m_sNetlistName;
        return names;
    };

    W().TabStrip()->tabBarClicked(2);
    ASSERT_EQ(State().CurrentNetlist()->NetlistName(), old);
    // A window the data check left open writes the names it offers as it closes.
    QPointer<frmOrderNetlists> orderWindow =
        CCustomerWindow::ShowModeless<frmOrderNetlists>(State());
    OnDialog<frmRenameNetlist>([](frmRenameNetlist& d) {
        QTest::keyClicks(Child<QLineEdit>(&d, "txtNetlist"), "VAR_B");
        QTest::keyClick(Child<QLineEdit>(&d, "txtNetlist"), Qt::Key_Return);
    });
    emit Item("mnuNetlist")->menu()->aboutToShow();
    Item("mnuRenameNetlist")->trigger();
    ASSERT_EQ(State().CurrentNetlist()->NetlistName(), "VAR_B");
    EXPECT_TRUE(IsModified());
    EXPECT_TRUE(orderWindow.isNull() || !orderWindow->isVisible());
    const auto expectRenamed = [&] {
        EXPECT_EQ(FeatureCodes(), QStringList({"FC1,MAIN,VAR_B", "FC2,VAR_B", old + "," + var1}));
        EXPECT_EQ(Infos().mid(0, 3),
                  QStringList({"MAIN:PMAIN", var1 + ":P" + var1, "VAR_B:P" + old}));
        EXPECT_EQ(Order().mid(0, 3), QStringList({"MAIN", var1, "VAR_B"}));
        EXPECT_FALSE(Order().contains(old));
    };
    expectRenamed();
    EXPECT_EQ(chosen(), QStringList({"MAIN", var1, "VAR_B"}));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    expectRenamed();

    // Deleted: no list names it.
    OnDialog<frmDeleteNetlist>([](frmDeleteNetlist& d) {
        Child<QComboBox>(&d, "cmbNetlists")->setCurrentText("VAR_B");
        QTest::keyClick(Child<QComboBox>(&d, "cmbNetlists"), Qt::Key_Return);
    });
    emit Item("mnuNetlist")->menu()->aboutToShow();
    Item("mnuDeleteNetlist")->trigger();
    ASSERT_FALSE(GetNetlist("VAR_B"));
    EXPECT_TRUE(IsModified());
    const auto expectDeleted = [&] {
        EXPECT_EQ(FeatureCodes(), QStringList({"FC1,MAIN", "FC2,", old + "," + var1}));
        for (const QString& entry : Infos())
            EXPECT_FALSE(entry.startsWith("VAR_B:")) << qPrintable(entry);
        EXPECT_FALSE(Order().contains("VAR_B"));
        EXPECT_EQ(Order().mid(0, 2), QStringList({"MAIN", var1}));
    };
    expectDeleted();
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    expectDeleted();
}

// Leaving the Order of Assembly window changes nothing the user did: it marks nothing, and the
// document closes without a question.
TEST_F(CustomerWindowsInMainWindow, OrderWindowLeftUnchangedMarksNothing) {
    Open(Document("ORDER.qvf", [](const QStringList& names) {
        State().FeatureCodes().Add("F1,MAIN");
        for (const QString& name : names) State().AssemblyOrder().Add(name, name == names[0]);
    }));
    QWidget* window =
        TestCompileShows<frmOrderNetlists>({"The order of assembly is not complete."});
    ASSERT_TRUE(window);
    Click(window, "btnMoveUp");  // no ordered name selected: nothing moves
    Click(window, "btnExit");
    EXPECT_FALSE(IsModified());
    Item("mnuClose")->trigger();
    EXPECT_FALSE(OpenState());
}

// A part name with a letter no document stores, typed in the Netlist Info window the check left
// open, stops Save As, Close, Exit, Rename and Delete Netlist Tab at the box that names it: the
// document and its netlists stay, the window keeps the name, and the file gets no "?" for the
// letter.
TEST_F(CustomerWindowsInMainWindow, UnstorablePartNameInAWindowLeftOpenStopsTheCommands) {
    const QString path = Document("LEFT.qvf", [](const QStringList& names) {
        State().FeatureCodes().Add("F1,MAIN");
        for (const QString& name : names) {
            State().NetlistInfos().Add(name, "P", "S", 1, name != names[0]);
        }
    });
    Open(path);
    QPointer<frmNetlistInfo> window = TestCompileShows<frmNetlistInfo>(
        {"The netlist information is not complete.", "All Morvinel data not present"});
    ASSERT_TRUE(window);
    auto* part = window->findChild<QLineEdit*>("txtPartID");
    QTest::mouseClick(part, Qt::LeftButton);
    part->selectAll();
    const QString typed = QStringLiteral("PN-\u0416") + QStringLiteral("42");  // PN-Ж42
    for (QChar ch : typed) {
        QTest::sendKeyEvent(QTest::Click, part, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // A netlist tab of its own, which Rename and Delete Netlist Tab take.
    QString second = names_.at(1);
    ASSERT_TRUE(SelectNetlist(second));
    // A rename or delete that went on would ask its question: Cancel, counted.
    int asked = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            if (auto* rename = qobject_cast<frmRenameNetlist*>(widget)) {
                ++asked;
                Child<QPushButton>(rename, "cmdCancel")->click();
            } else if (auto* remove = qobject_cast<frmDeleteNetlist*>(widget)) {
                ++asked;
                Child<QPushButton>(remove, "cmdCancel")->click();
            }
        }
    });
    answer.start();
    for (const char* command :
         {"mnuSaveAs", "mnuClose", "mnuExit", "mnuRenameNetlist", "mnuDeleteNetlist"}) {
        SCOPED_TRACE(command);
        // The Edit menu drops down as the user reaches for its netlist commands.
        emit Item("mnuEdit")->menu()->aboutToShow();
        ASSERT_TRUE(Item(command)->isEnabled());
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK,
                                  "The text holds letters a document cannot store: \u0416");
            Item(command)->trigger();
        }
        EXPECT_TRUE(OpenState());
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_EQ(part->text(), typed);
        EXPECT_EQ(NetlistComboNames(State()), names_);
    }
    EXPECT_EQ(asked, 0);
    Type(window, "txtPartID", "P9");
    window->close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("PN-?42"));
}

}  // namespace
