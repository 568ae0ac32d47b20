// File Properties as a real dialog offscreen, over a real document file.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "DialogScript.h"
#include "DocumentTestAccess.h"
#include "ShellTestSupport.h"
#include "model/CParamList.h"
#include "model/Document.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmProperties.h"

namespace {

// Each test gets a fresh temporary folder with a space in the document's name and a file of
// exactly 1234 bytes. An empty document is named after that file and marked unmodified, so the
// dialog reads real file facts and each test can see whether OK marked the document modified.
class FileProperties : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        folder_ = TestEnv::NewTempDir() + "/jobs/harness";
        QDir().mkpath(folder_);
        path_ = folder_ + "/Loom A.qvf";
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1234, 'x'));
        file.close();
        DocumentTestAccess::OpenEmpty();
        State().NamedAs(SystemPath(path_));
        State().SetModified(false);
    }
    // The dialog is destroyed before the shell's own teardown. Owner read and write are restored
    // because one test leaves the file read-only.
    void TearDown() override {
        dialog_.reset();
        QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ShellTest::TearDown();
    }
    // Each call replaces any earlier dialog, which the unique_ptr destroys. It shows the new one
    // as the active window so that key clicks reach it.
    frmProperties& Open() {
        dialog_ = std::make_unique<frmProperties>(&W());
        ShowActive(dialog_.get());
        return *dialog_;
    }
    template <class T = QWidget>
    T* C(const char* name) {
        return Child<T>(dialog_.get(), name);
    }
    QString Label(const char* name) { return C<QLabel>(name)->text(); }
    void ShowTab(int index) { ClickTab(dialog_.get(), index); }
    // Returns the names of the checked attribute boxes. It also expects all four to be disabled,
    // because the dialog only shows the attributes and never lets them change.
    QStringList Attributes() {
        QStringList on;
        for (const char* name : {"chkReadOnly", "chkArchive", "chkHidden", "chkSystem"}) {
            EXPECT_FALSE(C(name)->isEnabled()) << name;
            if (C<QCheckBox>(name)->isChecked()) on << name;
        }
        return on;
    }

    QString folder_;
    QString path_;
    std::unique_ptr<frmProperties> dialog_;
};

TEST_F(FileProperties, GeneralTabShowsTheFileAsItIs) {
    // With read permission only, the file reads as read-only, so the Read-only box should be the
    // only checked attribute.
    QFile(path_).setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    Open();
    EXPECT_EQ(Label("lblName"), "Loom A");
    EXPECT_EQ(Label("lblLocation"), folder_);  // letter case kept
    EXPECT_EQ(Label("lblType"), "File");
    EXPECT_EQ(Label("lblSize"), "1234 bytes");
    // The modified time depends on the clock, so the test only checks that the design caption was
    // replaced.
    EXPECT_NE(Label("lblModified"), "Modified");
    EXPECT_EQ(Attributes(), QStringList{"chkReadOnly"});
    // OK still writes the texts of a read-only file.
    ShowTab(1);
    QTest::keyClicks(C("txtPartNumber"), "PN-7");
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(State().ParamList().Val("PartNumber"), Variant("PN-7"));
}

TEST_F(FileProperties, AFileThatIsGoneKeepsTheDesignCaptions) {
    QFile::remove(path_);
    Open();
    EXPECT_EQ(Label("lblName"), "Loom A");
    for (const char* name : {"lblType", "lblSize", "lblCreated", "lblModified", "lblAccessed"}) {
        // The design caption is the object name without its "lbl" prefix, for example "lblType"
        // gives "Type".
        EXPECT_EQ(Label(name), QString::fromLatin1(name).mid(3)) << name;
    }
    EXPECT_TRUE(Attributes().isEmpty());
}

TEST_F(FileProperties, OkWritesTheTextsUntrimmedAndOnlyWhatChanged) {
    CParamList& params = State().ParamList();
    params.SetVal("CustomTitle3", Variant("Colour"));
    params.SetVal("CustomComment3", Variant("old"));
    params.SetVal("Notes", Variant("line 1\r\nline 2"));
    Open();
    ShowTab(2);
    EXPECT_TRUE(C("txtCustomTitle1")->hasFocus());
    QLineEdit* comment = C<QLineEdit>("txtCustomComment3");
    comment->setFocus();
    comment->selectAll();
    // The leading and trailing spaces show that OK stores the text as typed.
    QTest::keyClicks(comment, " red ");
    QTest::keyClick(comment, Qt::Key_Return);  // moves on like Tab
    EXPECT_TRUE(C("txtCustomTitle4")->hasFocus());
    QTest::mouseClick(C<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(State().DocumentModified());
    EXPECT_EQ(params.Val("CustomComment3"), Variant(" red "));
    // Values that were not touched keep what was stored, including the CRLF line break in the
    // notes.
    EXPECT_EQ(params.Val("CustomTitle3"), Variant("Colour"));
    EXPECT_EQ(params.Val("CustomComment2"), Variant(""));
    EXPECT_EQ(params.Val("Notes"), Variant("line 1\r\nline 2"));
}

TEST_F(FileProperties, EnterInTheNotesStartsANewLineAndMovesOn) {
    Open();
    ShowTab(1);
    QPlainTextEdit* notes = C<QPlainTextEdit>("txtNotes");
    notes->setFocus();
    QTest::keyClicks(notes, "first");
    QTest::keyClick(notes, Qt::Key_Return);
    // The box holds a plain "\n", while the stored value below carries "\r\n".
    EXPECT_EQ(notes->toPlainText(), "first\n");
    EXPECT_FALSE(notes->hasFocus());
    // Alt+O reaches OK through its mnemonic.
    QTest::keyClick(&*dialog_, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(State().ParamList().Val("Notes"), Variant("first\r\n"));
}

TEST_F(FileProperties, EscapeWritesNothingOnAnyTab) {
    // Each tab index gets a fresh dialog in which a part number was typed. Escape is then pressed
    // from whatever has the focus on that tab.
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        Open();
        ShowTab(1);
        QTest::keyClicks(C("txtPartNumber"), "X");
        ShowTab(tab);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : dialog_.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_EQ(State().ParamList().Val("PartNumber"), Variant(""));
        EXPECT_FALSE(State().DocumentModified());
    }
}

TEST_F(FileProperties, FileMenuPropertiesWritesWhatIsTyped) {
    QString path = CopyFixture("empty.qvf", "PROPS.qvf");
    SessionDocumentKeeper::Open(SystemPath(path), false);
    ASSERT_TRUE(OpenState());
    State().SetModified(false);
    // The script is registered before the menu command runs, because the command itself shows the
    // dialog.
    OnDialog<frmProperties>([](frmProperties& d) {
        EXPECT_EQ(Child<QLabel>(&d, "lblName")->text(), "PROPS");
        ClickTab(&d, 1);
        QTest::keyClicks(Child(&d, "txtPartNumber"), "PN 12");
        QTest::mouseClick(Child<QPushButton>(&d, "cmdOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(Item("mnuProperties")->isEnabled());
    Item("mnuProperties")->trigger();
    EXPECT_EQ(State().ParamList().Val("PartNumber"), Variant("PN 12"));
    EXPECT_TRUE(State().DocumentModified());
}

}  // namespace
