// MAIN's test parameter sets through the real main window: a new document offers them, the
// user fills them in by keys, and what was filled survives Save, Open, Export PID and Import PID.
#include <QFile>
#include <QTest>

#include "GridKeys.h"
#include "ShellTestSupport.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/sequence/frmTestParameterTable.h"
#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CTestParameterTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/UserFolders.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/widgets/TableGrid.h"
#include "shell/SessionObjects.h"

namespace {

using namespace GridKeys;

// The sets every document offers.
constexpr int kSets = 15;

class TestParameterSetsInMainWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        QApplication::setActiveWindow(&W());
        pidDir_ = TestEnv::NewTempDir();
    }
    CTestParameterTable& Sets() { return *State().MainNetlist()->TestParameterTable; }
    // Netlist Tables > Test Parameters; its grid.
    TableGrid* ShowSets() {
        Item("mnuTestParameterTable")->trigger();
        auto* window = dynamic_cast<frmTestParameterTable*>(TableFormOf(Sets()));
        if (!window || !window->IsVisible()) return nullptr;
        return window->Grid();
    }
    // What the window shows: one line per row, its five cells joined by "|".
    static std::string Shown(TableGrid* grid) {
        QStringList rows;
        const QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c) {
                cells << model->index(r, c).data().toString();
            }
            rows << cells.join(u'|');
        }
        return rows.join(u'\n').toStdString();
    }
    // The fifteen rows as shown with `filled` (row number to its four shown values) and every
    // other row as `rest`.
    static std::string Expected(const QMap<int, QString>& filled, const QString& rest) {
        QStringList rows;
        for (int r = 1; r <= kSets; ++r) {
            rows << QString::number(r) + u'|' + filled.value(r, rest);
        }
        return rows.join(u'\n').toStdString();
    }
    // File > New from the template `name` of the templates folder, saved as `target`.
    void NewDocument(const QString& target, const QString& name = "New.qvt") {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(Paths::TemplatesDir().Join(name)).ExpectSave(target);
        Item("mnuNew")->trigger();
        ASSERT_TRUE(OpenState());
        SessionObjects::Current().folders.SetPath(UserFolders::Pid, SystemPath(pidDir_));
    }
    // File > Open of `path`.
    void Open(const QString& path) {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(path);
        Item("mnuOpen")->trigger();
        ASSERT_TRUE(OpenState());
        ASSERT_EQ(State().DocumentPath().Text(), path);
        SessionObjects::Current().folders.SetPath(UserFolders::Pid, SystemPath(pidDir_));
    }
    // File > Export PID into `name`; the text written.
    QString Export(const QString& name) {
        const QString path = pidDir_ + u'/' + name;
        {
            FileDialogScript dialogs;
            dialogs.ExpectSave(path);
            Item("mnuExportPidFile")->trigger();
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return Cp1252::Decode(file.readAll());
    }
    // File > Import PID of `name`.
    void Import(const QString& name) {
        FileDialogScript dialogs;
        dialogs.ExpectOpen(pidDir_ + u'/' + name);
        Item("mnuImportPidFile")->trigger();
    }
    // The lines of the "[testparameter]" section of a PID text, one a line.
    static std::string SetLines(const QString& pid) {
        const QStringList lines = pid.split("\r\n");
        const qsizetype at = lines.indexOf("[testparameter]");
        if (at < 0) return "no [testparameter] section";
        QStringList section;
        for (qsizetype i = at + 1; i < lines.size() && !lines[i].startsWith(u'['); ++i) {
            section << lines[i];
        }
        return section.join(u'\n').toStdString();
    }

    QString pidDir_;
};

}  // namespace

// A new document offers the fifteen sets numbered 1 to 15, from the shipped template and from
// an older one made without them; Add stays refused, since the rows are there. Set 3 typed in
// by keys goes into the file as set 3, out through Export PID as set 3 and back in through
// Import PID as set 3.
TEST_F(TestParameterSetsInMainWindow, ANewDocumentsSetsAreFilledInAndKept) {
    QFile::copy(QString(VORN_SOURCE_DIR) + "/tests/document/fixtures/empty.qvf",
                Paths::TemplatesDir().Text() + "/Older.qvt");
    for (const QString& templ : {QStringLiteral("New.qvt"), QStringLiteral("Older.qvt")}) {
        SCOPED_TRACE(templ.toStdString());
        const QString target = TestEnv::NewTempDir() + "/HARNESS.qvf";
        ASSERT_NO_FATAL_FAILURE(NewDocument(target, templ));
        TableGrid* grid = ShowSets();
        ASSERT_NE(grid, nullptr);
        const QString unfilled = "0.00|0.00|0.00|0.00";
        EXPECT_EQ(Shown(grid), Expected({}, unfilled));
        EXPECT_FALSE(IsModified());
        {
            PromptScript prompts;
            prompts.ExpectMessage(MsgResult::OK, "Add line not permitted in Test Parameter table");
            Item("mnuAddLine")->trigger();
        }
        EXPECT_EQ(Sets().gridarray.RowCount(), kSets);

        // Set 3: 6 V, 1 A, thresholds 1 and 5, typed cell by cell.
        Goto(grid, 3, CTestParameterTable::colTestVoltage);
        for (const char* value : {"6", "1", "1", "5"}) {
            Type(grid, value);
            Key(grid, Qt::Key_Tab);
        }
        Key(grid, Qt::Key_Down);
        const QMap<int, QString> set3 = {{3, "6.00|1.00|1.00|5.00"}};
        ASSERT_EQ(Shown(grid), Expected(set3, unfilled));
        EXPECT_TRUE(IsModified());

        Item("mnuSave")->trigger();
        EXPECT_FALSE(IsModified());
        ASSERT_NO_FATAL_FAILURE(Open(target));
        grid = ShowSets();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(Shown(grid), Expected(set3, unfilled));
        EXPECT_EQ(SetLines(Export("HARNESS.pid")), "3 6 1 1 5");

        // Into another new document: set 3 comes back as set 3, the others as they were.
        ASSERT_NO_FATAL_FAILURE(NewDocument(TestEnv::NewTempDir() + "/OTHER.qvf"));
        Import("HARNESS.pid");
        grid = ShowSets();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(Shown(grid), Expected(set3, unfilled));
        EXPECT_EQ(SetLines(Export("OTHER.pid")), "3 6 1 1 5");
        SetModified(false);
    }
}

// A document saved with its sets numbered 0 (as rows a PID import left empty were saved) opens
// with every set numbered by its row, and its sets go out and come back under those numbers.
TEST_F(TestParameterSetsInMainWindow, SetsSavedNumbered0AreNumberedByTheirRows) {
    const QString path = CopyFixture("unnumbered_sets.qvf", "OLD.qvf");
    ASSERT_NO_FATAL_FAILURE(Open(path));
    TableGrid* grid = ShowSets();
    ASSERT_NE(grid, nullptr);
    const QMap<int, QString> filled = {
        {1, "5.00|2.00|2.00|2.50"}, {2, "12.00|0.04|0.10|10.00"}, {3, "6.00|1.00|1.00|5.00"}};
    const QString unfilled = "0.00|0.00|0.00|0.00";
    EXPECT_EQ(Shown(grid), Expected(filled, unfilled));
    EXPECT_FALSE(IsModified());

    const std::string lines = "1 5 2 2 2.5\n2 12 0.04 0.1 10\n3 6 1 1 5";
    EXPECT_EQ(SetLines(Export("OLD.pid")), lines);

    // Saved and opened again: still numbered by row, and the same sets go out.
    Item("mnuSave")->trigger();
    ASSERT_NO_FATAL_FAILURE(Open(path));
    grid = ShowSets();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Shown(grid), Expected(filled, unfilled));
    Import("OLD.pid");
    EXPECT_EQ(Shown(grid), Expected(filled, unfilled));
    EXPECT_EQ(SetLines(Export("AGAIN.pid")), lines);
}

// A value typed into a set and left by the keys that move on is stored, at the ends of the
// fixed rows too: past set 15's last cell (Tab, Enter) and before set 1's first (Shift+Tab,
// Shift+Enter, which reach the set's number first) the cursor stays and the value is in the
// table, the menus come back, and the window closes without a question.
TEST_F(TestParameterSetsInMainWindow, AValueIsStoredByTheKeysThatMoveOnAtEitherEnd) {
    using T = CTestParameterTable;
    struct Case {
        const char* what;
        int row;
        int col;
        const char* typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
        int toRow;  // where the cursor is then
        int toCol;
    };
    const Case cases[] = {
        {"set 14, Tab", 14, T::colThreshold2, "7.5", Qt::Key_Tab, {}, 1, 15, T::colTestVoltage},
        {"set 15, Tab", 15, T::colThreshold2, "7.5", Qt::Key_Tab, {}, 1, 15, T::colThreshold2},
        {"set 15, Enter", 15, T::colThreshold2, "7.5", Qt::Key_Return, {}, 1, 15, T::colThreshold2},
        {"set 1, Shift+Tab", 1, T::colTestVoltage, "6", Qt::Key_Backtab, Qt::ShiftModifier, 2, 1,
         T::colIndex},
        {"set 1, Shift+Enter", 1, T::colTestVoltage, "6", Qt::Key_Return, Qt::ShiftModifier, 2, 1,
         T::colIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(NewDocument(TestEnv::NewTempDir() + "/SETS.qvf"));
        {
            // Every set holds values its row check takes, as a document in use does.
            const DocumentAnnouncer::NotAnEdit reading(SessionAnnouncer());
            for (int r = 1; r <= kSets; ++r) {
                for (int col = T::colTestVoltage; col <= T::colThreshold2; ++col) {
                    Sets().gridarray.Set(r, col, Variant(QStringLiteral("5")));
                }
            }
        }
        TableGrid* grid = ShowSets();
        ASSERT_NE(grid, nullptr);
        Goto(grid, c.row, c.col);
        Type(grid, c.typed);
        ASSERT_FALSE(Item("mnuFile")->isEnabled());  // an edit is open
        for (int i = 0; i < c.presses; ++i) Key(grid, c.key, c.modifiers);
        EXPECT_EQ(Sets().gridarray.At(c.row, c.col).ToString().toStdString(), c.typed);
        EXPECT_EQ(grid->Editor(), nullptr);
        EXPECT_EQ(grid->Bookmark(), c.toRow);
        EXPECT_EQ(grid->Col(), c.toCol);
        EXPECT_TRUE(Item("mnuFile")->isEnabled());
        EXPECT_TRUE(IsModified());
        // Nothing is left to lose: the strict prompts fail on "New data will be lost.".
        auto* window = dynamic_cast<frmTestParameterTable*>(TableFormOf(Sets()));
        ASSERT_NE(window, nullptr);
        window->SubWindow()->close();
        EXPECT_FALSE(window->IsVisible());
        Item("mnuSave")->trigger();
    }
}
