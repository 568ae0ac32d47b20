#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "ReportTestSupport.h"
#include "model/CPinTable.h"

namespace {

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

using ReportPdfTest = ReportTest;

TEST_F(ReportPdfTest, ThreePagePinsReportPrintsAsLetterPdf) {
    ASSERT_FALSE(QStandardPaths::findExecutable("pdfinfo").isEmpty()) << "poppler-utils missing";
    CPinTable& pins = *main_->PinTable;
    pins.ReDimGrid(100, pins.gridColumns);
    for (int r = 1; r <= 100; ++r) {
        pins.gridarray.Set(r, 0, "J1");
        pins.gridarray.Set(r, 1, Variant(QString::number(r)));
        pins.gridarray.Set(r, 2, Variant(QStringLiteral("W%1").arg(r)));
    }
    output_.dialogAnswers = {true};
    PrintTableReport(&pins, true);
    ASSERT_EQ(output_.outputs.size(), 1u);
    const QString pdf = output_.outputs[0].pdfPath;

    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts")))
        << info.toStdString();

    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    // The text extractor may close up runs of blanks.
    for (const char* expected :
         {"HARNESS", "Quarvel VORN-QEX", "Pins", "Compiled: 3/7/01\\s+2:05 PM", "Release:\\s+1j",
          "Printed: 12/12/26\\s+9:30 AM", "/home/user/Quarvel Data/HARNESS", "Connector",
          "Test Point", "W100", "Page\\s+3\\s+of\\s+3"})
        EXPECT_TRUE(text.contains(QRegularExpression(expected))) << expected;
}

}  // namespace
