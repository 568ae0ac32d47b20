// Reports at the table limit: a Pins report laid out and painted to PDF, every table report of
// the limit document, and a run of the wire summary (its work array and pages) at two sizes to
// show how it grows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdlib>

#include "DocumentTestAccess.h"
#include "SessionDocument.h"
#include "TestSessionObjects.h"
#include "common/LimitDocument.h"
#include "common/WindowBenchMain.h"
#include "document/SupportFiles.h"
#include "document/modDocumentReader.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/AllocatorThresholds.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "reports/ReportOutput.h"
#include "reports/TableReportForms.h"
#include "reports/modReportFrame.h"
#include "reports/rptSummary.h"

namespace {

// Prints to a PDF file in a temporary folder; there is no preview or printer dialog here.
class PdfOutput final : public ReportOutput {
public:
    void Preview(const ReportDocument&, int16_t) override {}
    bool ChoosePrinter(QPrinter& printer) override { return UseDefaultPrinter(printer); }
    bool UseDefaultPrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder_.filePath("report.pdf"));
        return true;
    }

private:
    QTemporaryDir folder_;
};

// A document whose MAIN holds `wires` wires, each at a pin of its own.
CNetList& Document(int wires) {
    DocumentTestAccess::OpenEmpty();
    std::shared_ptr<CNetList> main = EnsureMainNetlist(State());
    State().NamedAs(SystemPath(QStringLiteral("/home/user/Quarvel Data/BENCH.QVF")));
    CWireTable& wireTable = *main->WireTable;
    wireTable.ReDimGrid(int16_t(wires), wireTable.gridColumns);
    CPinTable& pins = *main->PinTable;
    pins.ReDimGrid(int16_t(wires), pins.gridColumns);
    for (int r = 1; r <= wires; ++r) {
        wireTable.gridarray.Set(r, 0, Variant(QStringLiteral("W%1").arg(r)));
        wireTable.gridarray.Set(r, 1, "RED");
        pins.gridarray.Set(r, 0, Variant(QStringLiteral("J%1").arg(r / 64 + 1)));
        pins.gridarray.Set(r, 1, Variant(QString::number(r % 64 + 1)));
        pins.gridarray.Set(r, 2, Variant(QStringLiteral("W%1").arg(r)));
        pins.gridarray.Set(r, 3, Variant(QString::number(r)));
    }
    return *main;
}

void BM_PinsReportToPdf(benchmark::State& state) {
    CNetList& main = Document(int(state.range(0)));
    PdfOutput output;
    ScopedReportOutput guard(&output);
    TableReportForms forms;
    const ScopedService<ReportForms> installed(&forms);
    for (auto _ : state) PrintTableReport(main.PinTable.get(), false);
    state.SetComplexityN(state.range(0));
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_PinsReportToPdf)
    ->Arg(16384)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

// Every table report of every netlist of the limit document (MAIN and 20 variants) to PDF, one
// after the other, as File > Print with every box ticked on each netlist tab.
void BM_PrintAllReports(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = limit_document::WriteFile(folder.path());
    DocumentTestAccess::OpenEmpty();
    MessageReport told;  // the benchmark shows no box
    if (!ReadDocument(State(), FileAccess::Current(), TestSessionObjects::Get().support,
                      SystemPath(path), told)) {
        state.SkipWithError("cannot read the limit document");
        return;
    }
    PdfOutput output;
    ScopedReportOutput guard(&output);
    TableReportForms forms;
    const ScopedService<ReportForms> installed(&forms);
    int reports = 0;
    for (auto _ : state) {
        reports = 0;
        for (const std::shared_ptr<CNetList>& netlist : State().Netlists()) {
            State().SelectNetlist(netlist);
            for (int index = 1; index <= 15; ++index) {
                CTable* table = netlist->GetTable(int16_t(index));
                if (!table) continue;
                PrintTableReport(table, false);
                ++reports;
            }
        }
    }
    state.counters["reports"] = reports;
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_PrintAllReports)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WireSummary(benchmark::State& state) {
    const int wires = int(state.range(0));
    CNetList& main = Document(wires);
    // Wires 2k-1 and 2k share a pin; each wire's second end is a splice shared by four wires
    // offset by one, so groups chain through both kinds of end.
    CPinTable& pins = *main.PinTable;
    for (int r = 1; r <= wires; ++r) {
        pins.gridarray.Set(r, 1, Variant(QString::number(((r + 1) / 2) % 64 + 1)));
        pins.gridarray.Set(r, 0, Variant(QStringLiteral("J%1").arg((r + 1) / 128 + 1)));
    }
    CSpliceTable& splices = *main.SpliceTable;
    splices.ReDimGrid(int16_t(wires), splices.gridColumns);
    for (int r = 1; r <= wires; ++r) {
        splices.gridarray.Set(r, 0, Variant(QString::number((r + 2) / 4)));
        splices.gridarray.Set(r, 1, Variant(QStringLiteral("W%1").arg(r)));
    }
    rptSummary summary;
    summary.Sort = true;
    summary.SetSource(&State());
    for (auto _ : state) {
        summary.Run();
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(wires);
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_WireSummary)
    ->Arg(16384)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    SetAllocatorThresholds();  // as the program does at start
    return RunWindowBenchmarks(argc, argv);
}
