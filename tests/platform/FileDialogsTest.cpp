#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

#include "PromptScript.h"
#include "ScriptedFileDialogs.h"
#include "TestEnv.h"
#include "platform/FileDialogs.h"
#include "platform/ScratchFolder.h"
#include "platform/SystemPath.h"
#include "platform/widgets/QtFileDialogs.h"

namespace {

TEST(FileDialogs, ConvertsWindowsFilters) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"A|*.x;*.y|B|*.z", "A (*.x *.y);;B (*.z)"},
        {"VORN Files (*.qvf)|*.qvf|All Files (*.*)|*.*", "VORN Files (*.qvf);;All Files (*.*)"},
        {"Templates|*.qvt", "Templates (*.qvt)"},
        {"PID|*.pid|", "PID (*.pid)"},
        {"Any| ", "Any (*)"},
        {"", ""},
    };
    // Pairs of name and patterns become "name (patterns)", ";" between patterns becomes a space, a
    // trailing empty pair is dropped, a blank pattern becomes "*", and empty input gives no
    // filters.
    for (const auto& c : cases)
        EXPECT_EQ(FileDialogs::ConvertFilterList(c.in).join(";;"), c.out) << c.in;
}

TEST(FileDialogs, ScriptedAnswersAndFailures) {
    QStringList failures;
    ScriptedFileDialogs dialogs([&](const QString& m) { failures.append(m); });
    // Install hands back the dialogs it replaces; they are put back before Finish so later tests
    // get them.
    FileDialogs* previous = FileDialogs::Install(&dialogs);
    dialogs.ExpectOpen(QString("/tmp/a.qvf")).ExpectSave(std::nullopt).ExpectOpen(QString("x"));
    FileDialogRequest request;
    request.title = "Open";
    EXPECT_EQ(FileDialogs::GetOpenFileName(request),
              std::optional(SystemPath(QStringLiteral("/tmp/a.qvf"))));
    EXPECT_EQ(FileDialogs::GetSaveFileName(request), std::nullopt);
    // The next scripted answer is an open, so this save gets no path and is recorded as a failure.
    EXPECT_EQ(FileDialogs::GetSaveFileName(request), std::nullopt);  // an open was scripted
    FileDialogs::Install(previous);
    // Finish reports the save that came unasked and the open never used; Dialogs still holds all
    // three requests.
    EXPECT_EQ(dialogs.Finish().size(), 2);  // the unexpected save, the unused open
    EXPECT_EQ(dialogs.Dialogs().size(), 3u);
    EXPECT_EQ(failures.size(), 2);
}

TEST(FileDialogScript, InstallsForTheScope) {
    FileDialogScript dialogs;
    dialogs.ExpectSave(QString("/tmp/out.pid"));
    FileDialogRequest request;
    request.filter = "PID Files|*.pid";
    EXPECT_EQ(FileDialogs::GetSaveFileName(request),
              std::optional(SystemPath(QStringLiteral("/tmp/out.pid"))));
    // The request is recorded as the caller gave it, filter still in Windows form.
    EXPECT_EQ(dialogs.Dialogs().at(0).request.filter, "PID Files|*.pid");
}

TEST(QtFileDialogs, OpenDialogUsesTheConvertedFilterAndAnswersThePath) {
    const QString dir = TestEnv::NewTempDir();
    QFile f(dir + "/doc.qvf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QtFileDialogs dialogs;
    FileDialogRequest request;
    request.title = "Open Document";
    request.directory = SystemPath(dir);
    request.filter = "Documents|*.qvf|Templates|*.qvt";
    // Counting from 1, this picks "Templates", as the selected filter check shows.
    request.filterIndex = 2;
    QStringList filters;
    QString selected;
    // A zero delay runs the lambda inside the dialog's modal loop, once the dialog is active.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        filters = d->nameFilters();
        selected = d->selectedNameFilter();
        d->selectFile(dir + "/doc.qvf");
        QMetaObject::invokeMethod(d, "accept");
    });
    EXPECT_EQ(dialogs.ShowOpen(request), std::optional(SystemPath(dir + "/doc.qvf")));
    EXPECT_EQ(filters, QStringList({"Documents (*.qvf)", "Templates (*.qvt)"}));
    EXPECT_EQ(selected, "Templates (*.qvt)");

    // Saving over an existing file: the dialog itself asks nothing (the program asks).
    bool confirms = true;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Were confirmation on, accepting an existing file would raise a box that waits, so the
        // dialog is closed instead and the ShowSave check fails.
        confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
        d->selectFile(dir + "/doc.qvf");
        if (!confirms)
            QMetaObject::invokeMethod(d, "accept");
        else
            d->close();
    });
    EXPECT_EQ(dialogs.ShowSave(request), std::optional(SystemPath(dir + "/doc.qvf")));
    EXPECT_FALSE(confirms);

    // Closing the dialog without a choice makes ShowOpen answer no path.
    QTimer::singleShot(0, [] {
        if (auto* d = QApplication::activeModalWidget()) d->close();
    });
    EXPECT_EQ(dialogs.ShowOpen(request), std::nullopt);
}

// Types `name` into the dialog's name box, as a user does, so that nothing waits on the listing.
void TypeName(QFileDialog* dialog, const QString& name) {
    // Qt's own dialog names its file name box "fileNameEdit".
    auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(box, nullptr);
    box->setText(name);
}

// A file whose name is no UTF-8 is listed by the dialog as it reads (U+FFFD for the bytes);
// chosen so, it is answered by its name on disk. A name that is not there is refused, and the
// dialog asks again.
TEST(QtFileDialogs, AFileWhoseNameIsNoUtf8IsAnsweredByItsNameOnDisk) {
    // The \xfe byte makes the folder's name no UTF-8.
    const QByteArray folder = SystemPath(TestEnv::NewTempDir()).Native() + "/jobs\xfe";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // The tree is removed by its native bytes, which Qt's own clean-up cannot name.
    const auto removed =
        qScopeGuard([&] { ScratchFolder::RemoveTree(SystemPath::FromNative(folder)); });
    const QByteArray document = folder + "/doc\xff.qvf";
    const int fd = ::open(document.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    QtFileDialogs dialogs;
    FileDialogRequest request;
    request.title = "Open";
    request.mustExist = true;
    request.directory = SystemPath::FromNative(folder);
    const auto choose = [](const QString& shown) {
        QTimer::singleShot(0, [shown] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            TypeName(d, shown);
            QMetaObject::invokeMethod(d, "accept");
        });
    };
    // fromUtf8 turns the stray byte into U+FFFD, so the dialog must map the shown name back to the
    // file on disk.
    choose(QString::fromUtf8(document));
    EXPECT_EQ(dialogs.ShowOpen(request), std::optional(SystemPath::FromNative(document)));

    // The first dialog takes a name that is not there; the one shown after the box is closed.
    PromptScript prompts;
    // The box names the missing file as it is shown, U+FFFD in place of \xff.
    prompts.ExpectMessage(MsgResult::OK, "gone\xef\xbf\xbd.qvf\nFile not found.");
    int shown = 0;
    // A repeating timer is needed because the second dialog appears only after the message box is
    // closed.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks while the message box is the active modal widget, or before the dialog shows, do
        // nothing.
        if (!d || !d->isVisible()) return;
        if (++shown == 1) {
            TypeName(d, QString::fromUtf8(folder + "/gone\xff.qvf"));
            QMetaObject::invokeMethod(d, "accept");
        } else {
            d->close();
        }
    });
    driver.start(10);
    EXPECT_EQ(dialogs.ShowOpen(request), std::nullopt);
    // A second dialog proves that the refused name made the dialog ask again.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(prompts.Boxes().size(), 1u);
}

}  // namespace
