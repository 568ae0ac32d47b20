#pragma once

#include <gtest/gtest.h>

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "DocumentTestAccess.h"
#include "ScopedFixedClock.h"
#include "TestEnv.h"
#include "model/Document.h"
#include "model/ModelTestFixture.h"
#include "platform/Clock.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPage.h"
#include "reports/TableReportForms.h"
#include "reports/modReportFrame.h"
#include "reports/rptSummary.h"

// Readable QString and QStringList values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{' << list.join("\", \"").prepend('"').append('"').toStdString() << '}';
}

// The report output of the tests: records every preview and print with its laid-out pages,
// answers the printer dialog from a script (an unscripted dialog fails the test) and prints
// to PDF files in a temporary folder.
class RecordingReportOutput : public ReportOutput {
public:
    struct Output {
        QString kind;  // "Preview" or "Print"
        ReportDocument document;
        QString pdfPath;  // prints only
    };

    RecordingReportOutput() : guard_(this) {}
    ~RecordingReportOutput() override {
        EXPECT_TRUE(dialogAnswers.empty())
            << dialogAnswers.size() << " printer dialog answers unused";
    }

    void Preview(const ReportDocument& document, int16_t mode) override {
        EXPECT_EQ(mode, 1);
        if (onOutput) onOutput();
        outputs.push_back({"Preview", document, QString()});
    }
    bool ChoosePrinter(QPrinter& printer) override {
        ++dialogsShown;
        proposedFiles << printer.outputFileName();
        if (onOutput) onOutput();
        if (dialogAnswers.empty()) {
            ADD_FAILURE() << "unscripted printer dialog";
            return false;
        }
        bool accept = dialogAnswers.front();
        dialogAnswers.pop_front();
        if (accept) PrintToPdf(printer);
        return accept;
    }
    bool UseDefaultPrinter(QPrinter& printer) override {
        if (!hasDefaultPrinter) return false;
        PrintToPdf(printer);
        return true;
    }

    // The captions of the outputs, in order, with their kind: "Preview Pins" etc.
    QStringList Runs() const {
        QStringList runs;
        for (const Output& output : outputs) runs << output.kind + " " + output.document.caption;
        return runs;
    }

    std::function<void()> onOutput;  // called as a preview or the printer dialog opens
    std::deque<bool> dialogAnswers;  // printer dialog: true prints, false cancels
    bool hasDefaultPrinter = true;
    int dialogsShown = 0;
    QString pdfTarget;  // the file chosen in the printer dialog; a new one in a folder if empty
    QStringList proposedFiles;  // the file each printer dialog proposes for a PDF
    std::vector<Output> outputs;

private:
    void PrintToPdf(QPrinter& printer) {
        if (folder_.isEmpty()) folder_ = TestEnv::NewTempDir();
        QString path = pdfTarget.isEmpty()
                           ? folder_ + QStringLiteral("/print%1.pdf").arg(outputs.size() + 1)
                           : pdfTarget;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        ReportDocument printed;
        printed.caption = printer.docName();
        outputs.push_back({"Print", printed, path});
    }

    QString folder_;
    ScopedReportOutput guard_;
};

// A report test: a document with MAIN current (and the netlists named in extraNetlists_),
// the report factory, the recording output, a fixed clock and document path.
class ReportTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        ReportForms::Install(&reportForms_);
        State().NamedAs(SystemPath(QStringLiteral("/home/user/Quarvel Data/HARNESS.QVF")));
        // 7 March 2001, 2:05 PM.
        State().ReadCompileMarks(36957 + (14 * 60 + 5) / 1440.0, State().ChangedSinceCompile());
    }
    void TearDown() override {
        rptSummary::ReleaseInstance();
        TableTest::TearDown();
    }

    // The texts of a page with that name (header labels and detail fields alike).
    static std::vector<const ReportText*> Named(const ReportPage& page, const QString& name) {
        std::vector<const ReportText*> found;
        for (const ReportText& text : page.texts)
            if (text.name == name) found.push_back(&text);
        return found;
    }
    static QString Label(const ReportPage& page, const QString& name) {
        std::vector<const ReportText*> found = Named(page, name);
        return found.empty() ? QStringLiteral("<none>") : found.front()->text;
    }

    ScopedFixedClock clock_{QDateTime(QDate(2026, 12, 12), QTime(9, 30))};
    RecordingReportOutput output_;
    TableReportForms reportForms_;
};
