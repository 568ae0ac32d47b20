// The Splices window over large tables: opening binds the array (no copy), painting touches
// the visible rows only, checks of one cell and one row, deleting a large selection, a long
// paste and a paste above as many rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QPixmap>

#include "DocumentTestAccess.h"
#include "common/WindowBenchMain.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmSpliceTable.h"
#include "model/CNetList.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/AllocatorThresholds.h"
#include "platform/SessionServices.h"
#include "platform/widgets/TableGrid.h"

namespace {

// MAIN with `rows` splice rows over as many wires (each wire used once).
std::shared_ptr<CNetList> Document(int rows) {
    // Each call starts a new document, so earlier tables and windows do not carry over.
    DocumentTestAccess::OpenEmpty();
    // The program's connection windows, in the run's session.
    TableFormFactory& forms = SessionServices::Current().Own<TableFormFactory>();
    // Window() relies on this: TableFormOf finds the splice window through the factory installed
    // here.
    RegisterConnectionWindows(forms);
    InstallTableWindows(&forms, SessionAnnouncer());
    std::shared_ptr<CNetList> main = EnsureMainNetlist(State());
    QString name = QStringLiteral("MAIN");
    (void)SelectNetlist(State(), name);
    CWireTable& wires = *main->WireTable;
    // The int16_t cast holds because the largest row count used is 32,767 (2 × 16,383 in
    // BM_PasteRowsAbove).
    wires.ReDimGrid(int16_t(rows), wires.gridColumns);
    CSpliceTable& splices = *main->SpliceTable;
    splices.ReDimGrid(int16_t(rows), splices.gridColumns);
    for (int r = 1; r <= rows; ++r) {
        const QString wire = QStringLiteral("W%1").arg(r);
        wires.gridarray.Set(r, CWireTable::colWire, Variant(wire));
        // r / 2 + 1 pairs the rows: r = 1 gives splice 1, r = 2 and 3 give splice 2, r = 4 and 5
        // give splice 3.
        splices.gridarray.Set(r, CSpliceTable::colNumber, Variant(QString::number(r / 2 + 1)));
        splices.gridarray.Set(r, CSpliceTable::colWire, Variant(wire));
    }
    return main;
}

frmSpliceTable& Window(CNetList& main) {
    return *dynamic_cast<frmSpliceTable*>(TableFormOf(main.SpliceTable));
}

void BM_OpenWindow(benchmark::State& state) {
    std::shared_ptr<CNetList> main = Document(int(state.range(0)));
    for (auto _ : state) {
        frmSpliceTable& window = Window(*main);
        window.Show();
        // processEvents lets the show be handled inside the timed iteration before the window is
        // unloaded.
        QCoreApplication::processEvents();
        window.Unload();
    }
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_OpenWindow)->Arg(10)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_PaintScreenful(benchmark::State& state) {
    std::shared_ptr<CNetList> main = Document(int(state.range(0)));
    frmSpliceTable& window = Window(*main);
    window.Show();
    // The bookmark puts the view mid-table: row 5 for 10 rows, row 16,383 for 32,767. Only the
    // viewport is rendered.
    window.Grid()->SetBookmark(int(state.range(0)) / 2);
    QPixmap pixmap(window.size());
    for (auto _ : state) window.Grid()->viewport()->render(&pixmap);
    window.Unload();
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_PaintScreenful)->Arg(10)->Arg(32767)->Unit(benchmark::kMicrosecond);

void BM_CheckCellAndRow(benchmark::State& state) {
    std::shared_ptr<CNetList> main = Document(32767);
    CSpliceTable& splices = *main->SpliceTable;
    frmSpliceTable& window = Window(*main);
    window.Show();
    window.Grid()->SetBookmark(100);
    // The texts of row 100 are taken once. Both checks then look at that row, which holds wire
    // W100.
    const QStringList row = window.Grid()->RowTexts(100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(splices.CheckField(
            CSpliceTable::colWire, Variant(QStringLiteral("W100")), 1, Variant(int32_t(100))));
        int32_t errCol = 0;
        benchmark::DoNotOptimize(
            splices.CheckRecord(row, errCol, 1, Variant(int32_t(100)), Variant(int32_t(0))));
    }
    window.Unload();
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_CheckCellAndRow)->Unit(benchmark::kMillisecond);

void BM_DeleteSelectedRows(benchmark::State& state) {
    const int selected = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting destroys the rows, so the whole document and window are rebuilt in each
        // iteration, outside the timing.
        std::shared_ptr<CNetList> main = Document(32767);
        frmSpliceTable& window = Window(*main);
        window.Show();
        // One click and one Shift-click select the block, as a user would.
        window.Grid()->SelectorClicked(1, Qt::NoModifier);
        // The Shift-click extends the selection from row 1 to row `selected`.
        window.Grid()->SelectorClicked(selected, Qt::ShiftModifier);
        state.ResumeTiming();
        window.DeleteLines();
        state.PauseTiming();
        window.Unload();
        main.reset();
        DocumentTestAccess::OpenEmpty();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteSelectedRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PasteRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // 4,000 wires cover every pasted wire (at most W1000). The splice rows are then dropped so
        // the paste fills an empty table.
        std::shared_ptr<CNetList> main = Document(4000);
        main->SpliceTable->ReDimGrid(0, CSpliceTable::kColumns);
        // The buffer holds a header, then the value count (two per row: 100 rows give "200"), then
        // number and wire pairs, and ends with two empty strings.
        QStringList buffer = {QStringLiteral("$CopyData"), QStringLiteral("7"),
                              QString::number(rows * 2)};
        for (int r = 1; r <= rows; ++r)
            buffer << QString::number(r) << QStringLiteral("W%1").arg(r);
        buffer << QString() << QString();
        TableWindowState::Current().CopyBuffer = buffer;
        frmSpliceTable& window = Window(*main);
        window.Show();
        window.cmdAdd_Click();
        state.ResumeTiming();
        window.PasteLines();
        state.PauseTiming();
        // The paste must leave exactly `rows` rows. Otherwise it stopped early.
        if (main->SpliceTable->gridarray.RowCount() != rows) state.SkipWithError("paste stopped");
        window.Unload();
        main.reset();
        DocumentTestAccess::OpenEmpty();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteRows)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Rows pasted above the first of as many rows: each insert moves the rows below it.
void BM_PasteRowsAbove(benchmark::State& state) {
    const int rows = int(state.range(0));
    // The buffer is built once and assigned to CopyBuffer in each iteration.
    QStringList buffer = {QStringLiteral("$CopyData"), QStringLiteral("7"),
                          QString::number(rows * 2)};
    for (int r = 1; r <= rows; ++r) {
        // The pasted wires are W(rows+1) to W(2·rows), the half not used by the splice rows kept
        // after the ReDimGrid below. For 4096 rows, that is W4097 to W8192.
        buffer << QString::number(r) << QStringLiteral("W%1").arg(rows + r);
    }
    buffer << QString() << QString();
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<CNetList> main = Document(2 * rows);
        main->SpliceTable->ReDimGrid(int16_t(rows), CSpliceTable::kColumns);
        TableWindowState::Current().CopyBuffer = buffer;
        frmSpliceTable& window = Window(*main);
        window.Show();
        // The bookmark on row 1 makes the paste insert above the first row, so each insert moves
        // all the rows below it.
        window.Grid()->SetBookmark(1);
        state.ResumeTiming();
        window.PasteLines();
        state.PauseTiming();
        // The kept rows plus the pasted rows give 2 × rows. For 16,383, that is 32,766.
        if (main->SpliceTable->gridarray.RowCount() != 2 * rows)
            state.SkipWithError("paste stopped");
        window.Unload();
        main.reset();
        DocumentTestAccess::OpenEmpty();
        state.ResumeTiming();
    }
}
// One iteration per size, because each iteration rebuilds a document of up to 32,766 wires.
BENCHMARK(BM_PasteRowsAbove)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16383)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    SetAllocatorThresholds();  // as the program does at start
    return RunWindowBenchmarks(argc, argv);
}
