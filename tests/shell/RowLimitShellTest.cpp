// Rows beyond a table's row limit (128 colours, 1024 sequence commands, 1024 messages) in a
// document opened with File > Open, a PID file brought in with File > Import PID and a table
// brought in with Edit > Import Table from other File, through the real main window: one box
// for each table, however many rows it refused.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "SessionDocument.h"
#include "ShellTestSupport.h"
#include "document/modDocumentWriter.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CColorTable.h"
#include "model/CMessageTable.h"
#include "model/CNetList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "shell/frmImportDetail.h"

namespace {

// Rows each limited table is given: a few, or many, beyond its limit.
constexpr int kColors = 130;
constexpr int kCommands = 1030;
constexpr int kMessages = 1100;

// The one box of the table of `kind`, which refused the rows beyond its limit that these tests
// give it.
QString LimitBox(TableKind kind) {
    const auto box = [](int first, const char* limitLine, int count) {
        return QStringLiteral(
                   "Record:%1 not added.\n%2\n%3 records in all were not added, the first of them "
                   "record %1; the others were read. What was not added is not in the document and "
                   "is not saved with it.")
            .arg(first)
            .arg(QLatin1String(limitLine))
            .arg(count);
    };
    switch (kind) {
        case TableKind::Colors:
            return box(129, "Maximum number of colors is 128.", kColors - 128);
        case TableKind::Sequence:
            return box(1025, "Maximum number of commands is 1024.", kCommands - 1024);
        default:
            return box(1025, "Maximum number of messages is 1024.", kMessages - 1024);
    }
}

// Runs `act` on the import dialog once it shows (it holds the menu command until it closes).
void OnImportDialog(std::function<void(frmImportDetail&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = dynamic_cast<frmImportDetail*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start();
}

class RowLimitInMainWindow : public ShellTest {
protected:
    // The boxes of `kinds`, in the order a reader meets their tables.
    static void ExpectBoxes(PromptScript& prompts, const std::vector<TableKind>& kinds) {
        for (TableKind kind : kinds)
            prompts.ExpectMessage(MsgResult::OK, LimitBox(kind), MsgIcon::None);
    }
    // The boxes of `kinds` were told, whole, and no other.
    static void ExpectExactly(const PromptScript& prompts, const std::vector<TableKind>& kinds) {
        QStringList shown;
        for (const auto& box : prompts.Boxes()) shown << box.text;
        QStringList texts;
        for (TableKind kind : kinds) texts << LimitBox(kind);
        EXPECT_EQ(shown, texts);
    }
    // The rows MAIN's limited tables keep: the first of every file row up to the limit.
    static void ExpectRowsUpToTheLimits(bool colors, bool commands, bool messages) {
        CNetList& main = *State().MainNetlist();
        if (colors) {
            EXPECT_EQ(main.ColorTable->gridarray.At(128, CColorTable::colColor).ToString(), "C128");
        }
        if (commands) {
            EXPECT_EQ(
                main.SequenceTable->gridarray.At(1024, CSequenceTable::colParameter).ToString(),
                "1024");
        }
        if (messages) {
            EXPECT_EQ(main.MessageTable->gridarray.At(1024, CMessageTable::colMessage).ToString(),
                      "Text 1023");
        }
    }
    // A document whose MAIN holds 130 colours, 1030 sequence commands and 1100 messages, the
    // messages numbered from 0; written beside the open fixture, which is closed again.
    QString WriteOverfullDocument() {
        QString path = CopyFixture("two_variants.qvf", "OPEN.qvf");
        EXPECT_TRUE(SessionDocumentKeeper::Open(SystemPath(path), false));
        CNetList& main = *State().MainNetlist();
        CTable& colors = *main.ColorTable;
        colors.ReDimGrid(kColors, colors.gridColumns);
        for (int r = 1; r <= kColors; ++r) {
            colors.gridarray.SetRowCells(r, int16_t(r), QStringLiteral("C%1").arg(r), int32_t(r),
                                         int16_t(0));
        }
        CTable& commands = *main.SequenceTable;
        commands.ReDimGrid(kCommands, commands.gridColumns);
        for (int r = 1; r <= kCommands; ++r) {
            commands.gridarray.SetRowCells(r, int16_t(r), QStringLiteral("WAIT"),
                                           QString::number(r), QString(), QStringLiteral("0"),
                                           int32_t(r), int16_t(0));
        }
        CTable& messages = *main.MessageTable;
        messages.ReDimGrid(kMessages, messages.gridColumns);
        for (int r = 1; r <= kMessages; ++r) {
            messages.gridarray.SetRowCells(r, int16_t(r - 1), QStringLiteral("Text %1").arg(r - 1),
                                           int32_t(r), int16_t(0));
        }
        const QString written = TestEnv::NewTempDir() + "/OVERFULL.qvf";
        EXPECT_TRUE(WriteDocument(written));
        SetModified(false);
        SessionDocumentKeeper::Close();
        return written;
    }
};

// File > Open of a document holding more rows than three tables take: one box for each table,
// in the order the document holds them, then the document is open with the rows up to each
// limit.
TEST_F(RowLimitInMainWindow, ADocumentOverTheLimitsSaysEachTableOnce) {
    const QString overfull = WriteOverfullDocument();
    ASSERT_NO_FATAL_FAILURE(ShowMainWindowActive());
    PromptScript prompts;
    const std::vector<TableKind> kinds = {TableKind::Colors, TableKind::Messages,
                                          TableKind::Sequence};
    ExpectBoxes(prompts, kinds);
    FileDialogScript dialogs;
    dialogs.ExpectOpen(overfull);
    ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_O));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 5000));
    ASSERT_TRUE(OpenState());
    EXPECT_EQ(State().DocumentPath().Text(), overfull);
    ExpectExactly(prompts, kinds);
    ExpectRowsUpToTheLimits(true, true, true);
}

// File > Import PID of a file whose sections bring more rows than the tables take: one box for
// each table, in the file's order.
TEST_F(RowLimitInMainWindow, APidFileOverTheLimitsSaysEachTableOnce) {
    QByteArray text = "[wirecolors]\r\n";
    for (int n = 1; n <= kColors; ++n)
        text += "C" + QByteArray::number(n) + " " + QByteArray::number(n) + "\r\n";
    text += "[sequence]\r\n";
    for (int n = 1; n <= kCommands; ++n) {
        text += QByteArray::number(n) + " WAIT " + QByteArray::number(n) + "\r\n";
    }
    text += "[messages]\r\n";
    for (int n = 0; n < kMessages; ++n) {
        text += QByteArray::number(n) + " Text " + QByteArray::number(n) + "\r\n";
    }
    text += "[end]\r\n";
    const QString pid = WriteNewFile("OVERFULL.pid", text);
    ASSERT_NO_FATAL_FAILURE(StartShown("two_variants.qvf", "WIRING.qvf"));
    PromptScript prompts;
    const std::vector<TableKind> kinds = {TableKind::Colors, TableKind::Sequence,
                                          TableKind::Messages};
    ExpectBoxes(prompts, kinds);
    FileDialogScript dialogs;
    dialogs.ExpectOpen(pid);
    ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_I));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 5000));
    ExpectExactly(prompts, kinds);
    ExpectRowsUpToTheLimits(true, true, true);
    EXPECT_TRUE(IsModified());
    SetModified(false);
}

// A PID import stopped after its rows over a limit were read takes nothing of the file, and
// says nothing of them either: the question, then only that the file was not imported.
TEST_F(RowLimitInMainWindow, AStoppedImportSaysNothingOfTheRowsItRefused) {
    QByteArray text = "[messages]\r\n";
    for (int n = 0; n < kMessages; ++n) {
        text += QByteArray::number(n) + " Text " + QByteArray::number(n) + "\r\n";
    }
    text += "[nothing known]\r\n[end]\r\n";
    const QString pid = WriteNewFile("STOPPED.pid", text);
    ASSERT_NO_FATAL_FAILURE(StartShown("two_variants.qvf", "WIRING.qvf"));
    const int messages = State().MainNetlist()->MessageTable->gridarray.RowCount();
    PromptScript prompts;
    prompts.ExpectMessage(MsgResult::Cancel,
                          "[nothing known] section header not recognized, continue?");
    prompts.ExpectMessage(MsgResult::OK, "PID File Not Imported");
    FileDialogScript dialogs;
    dialogs.ExpectOpen(pid);
    ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuFile", Qt::Key_I));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.PendingAnswers() == 0; }, 5000));
    EXPECT_EQ(prompts.Boxes().size(), 2u);
    EXPECT_EQ(State().MainNetlist()->MessageTable->gridarray.RowCount(), messages);
    EXPECT_FALSE(IsModified());
}

// Edit > Import Table from other File into the Messages window, from a document holding 1100
// messages: one box.
TEST_F(RowLimitInMainWindow, ATableImportOverTheLimitSaysItOnce) {
    const QString overfull = WriteOverfullDocument();
    ASSERT_NO_FATAL_FAILURE(StartShown("two_variants.qvf", "TARGET.qvf"));
    CNetList& main = *State().MainNetlist();
    ITableForm* window = TableFormOf(main.MessageTable);
    ASSERT_NE(window, nullptr);
    window->Show();
    ASSERT_EQ(W().ActiveTableForm(), window);

    PromptScript prompts;
    ExpectBoxes(prompts, {TableKind::Messages});
    FileDialogScript dialogs;
    dialogs.ExpectOpen(overfull);
    bool chosen = false;
    OnImportDialog([&](frmImportDetail& dialog) {
        EXPECT_EQ(dialog.lstTab->count(), 1);
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        chosen = true;
    });
    ASSERT_NO_FATAL_FAILURE(ChooseFrom("mnuEdit", Qt::Key_F));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen && prompts.PendingAnswers() == 0; }, 5000));
    ExpectExactly(prompts, {TableKind::Messages});
    ExpectRowsUpToTheLimits(false, false, true);
    SetModified(false);
}

}  // namespace
