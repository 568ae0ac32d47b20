// A report printed to a PDF file that is no file, or onto a full disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include "ChildRun.h"
#include "PromptScript.h"
#include "ReportTestSupport.h"
#include "SmallDisk.h"
#include "model/CPinTable.h"
#include "reports/CheckedPrintDialog.h"

namespace {

class ReportPdfFileTest : public ReportTest {
protected:
    // A Pins report of a few pages printed to `target` through the printer dialog; the boxes it
    // showed ("title|text").
    QStringList PrintPinsTo(const QString& target) {
        CPinTable& pins = *main_->PinTable;
        pins.ReDimGrid(100, pins.gridColumns);
        for (int r = 1; r <= 100; ++r) {
            pins.gridarray.Set(r, 0, "J1");
            pins.gridarray.Set(r, 1, Variant(QString::number(r)));
        }
        output_.pdfTarget = target;
        output_.dialogAnswers = {true};
        PromptScript prompts;
        prompts.ExpectMessage(MsgResult::OK);
        PrintTableReport(&pins, true);
        QStringList boxes;
        for (const auto& box : prompts.Boxes()) boxes << box.title + u'|' + box.text;
        return boxes;
    }
};

// A PDF output that is a named pipe, a folder or a link to a pipe is refused in words, never
// opened (a pipe would hold the program until something reads it).
TEST_F(ReportPdfFileTest, APdfOutputThatIsNoFileIsRefusedUnopened) {
    const QString folder = TestEnv::NewTempDir();
    const QString pipe = folder + "/pipe.pdf";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder + "/folder.pdf"));
    ASSERT_TRUE(QFile::link(pipe, folder + "/link.pdf"));
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {
        {"pipe.pdf", "a named pipe"},
        {"folder.pdf", "a folder"},
        {"link.pdf", "a link to a named pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = folder + '/' + c.name;
        const vorn_test::ChildRun run = vorn_test::RunInChild(
            [&] { return PrintPinsTo(target).join(u'\n').toStdString(); }, 30000);
        EXPECT_TRUE(run.ended) << "the print did not end";
        EXPECT_EQ(run.report, "VORN-QEX|The report was not printed to " + target.toStdString() +
                                  ": it is " + c.kind +
                                  ", not a file.\nPrint it to a file of another name.");
    }
}

// The printer dialog's own Print button, on a file name that is a named pipe or a link to a
// file: the box says so and the dialog stays, instead of the dialog's own check opening the pipe
// and holding the program, or the print refusing the link after the dialog has closed. A file
// name that is free prints.
TEST_F(ReportPdfFileTest, ThePrintDialogRefusesAPipeBeforeItsOwnCheckOpensIt) {
    const QString folder = TestEnv::NewTempDir();
    const QString pipe = folder + "/pipe.pdf";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = folder + "/link.pdf";
    {
        QFile file(folder + "/file.pdf");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(folder + "/file.pdf", link));
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            QStringList seen;
            for (const QString& target : {pipe, link, folder + "/free.pdf"}) {
                QPrinter printer;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(target);
                CheckedPrintDialog dialog(&printer, nullptr);
                PromptScript prompts;
                if (target != folder + "/free.pdf") prompts.ExpectMessage(MsgResult::OK);
                QTimer::singleShot(0, [&] {
                    auto* buttons = dialog.findChild<QDialogButtonBox*>();
                    for (QAbstractButton* button : buttons->buttons()) {
                        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                            QTest::mouseClick(button, Qt::LeftButton);
                            break;
                        }
                    }
                    if (dialog.isVisible()) {
                        seen << QStringLiteral("still open");
                        dialog.reject();
                    }
                });
                const int result = dialog.exec();
                for (const auto& box : prompts.Boxes()) seen << box.title + u'|' + box.text;
                seen << (result == QDialog::Accepted ? "accepted" : "rejected");
            }
            return seen.join(u'\n').toStdString();
        },
        30000);
    EXPECT_TRUE(run.ended) << "the dialog was held";
    EXPECT_EQ(run.report, "still open\nPrint|The report cannot be printed to " +
                              pipe.toStdString() +
                              ": it is a named pipe, not a file.\nChoose a file of another "
                              "name.\nrejected\n"
                              "still open\nPrint|The report cannot be printed to " +
                              link.toStdString() +
                              ": it is a symbolic link, not a file.\nChoose a file of another "
                              "name.\nrejected\naccepted");
}

// Printed onto a disk that is full, the PDF is not left cut: the file that was there stays as it
// was, and the box says why.
TEST_F(ReportPdfFileTest, APdfPrintedOntoAFullDiskLeavesTheOldFile) {
    const QString disk = TestEnv::NewTempDir();
    const vorn_test::ChildRun run = vorn_test::RunInChild(
        [&] {
            const std::string mounted =
                vorn_test::MountSmallDisk(QFile::encodeName(disk).toStdString(), 256 << 10);
            if (!mounted.empty()) return "skip: " + mounted;
            const QString target = disk + "/pins.pdf";
            {
                QFile old(target);
                if (!old.open(QIODevice::WriteOnly) || old.write("the old PDF") != 11) {
                    return std::string("no old file");
                }
            }
            if (!vorn_test::FillDisk(QFile::encodeName(disk).toStdString())) {
                return std::string("disk not filled");
            }
            const QStringList boxes = PrintPinsTo(target);
            QFile after(target);
            after.open(QIODevice::ReadOnly);
            return (boxes.join(u'\n') + u'\n' + QString::fromLatin1(after.readAll())).toStdString();
        },
        60000);
    ASSERT_TRUE(run.ended);
    if (run.report.rfind("skip: ", 0) == 0) GTEST_SKIP() << run.report;
    EXPECT_EQ(run.report, "VORN-QEX|The report was not printed to " + disk.toStdString() +
                              "/pins.pdf: the disk is full.\nA file that was there is as it was. "
                              "Print to another folder, or make room on the disk and print "
                              "again.\nthe old PDF");
}

}  // namespace
