// Table windows in the real main window: View All on the limit document until its last window
// is shown, copying and pasting 32,767 Splices rows through the Edit commands (clipboard
// text built and split in one pass each), and pasting Groups rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

#include "ProgramMainWindow.h"
#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "common/LimitDocument.h"
#include "common/WindowBenchMain.h"
#include "editors/common/CopyDataText.h"
#include "editors/common/TableEditorWindow.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/common/TableWindowState.h"
#include "editors/connection/frmSpliceTable.h"
#include "model/CConnectorTable.h"
#include "model/CGroupTable.h"
#include "model/CNetList.h"
#include "model/CSpliceTable.h"
#include "model/CWireTable.h"
#include "model/Document.h"
#include "platform/AllocatorThresholds.h"
#include "platform/Clipboard.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/TableGrid.h"
#include "shell/MainEditCommands.h"
#include "shell/MainWindowCommands.h"
#include "shell/SessionDocumentKeeper.h"
#include "shell/frmMDImain.h"

namespace {

// 32,767 is the largest int16_t, the row-count type ReDimGrid is given below.
constexpr int kRows = 32767;

// The paste sizes, doubling up to the largest table, one paste each.
void PasteSizes(benchmark::internal::Benchmark* b) {
    // One iteration per size: each paste goes into a freshly emptied table, so repeating a size
    // adds nothing.
    b->Arg(4096)->Arg(8192)->Arg(16384)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(1);
}

// Every table View All shows of MAIN gets `rows` rows where the limit document has none.
void FillViewAllTables(CNetList& main, int rows) {
    for (int16_t index : {1, 7, 8, 14}) {
        CTable* table = main.GetTable(index);
        // Resizes to `rows` rows and keeps the table's column count. Rows are numbered from 1, and
        // row 3 gets "3" and "W3" in columns 0 and 1.
        table->ReDimGrid(int16_t(rows), table->gridColumns);
        for (int r = 1; r <= rows; ++r) {
            table->gridarray.Set(r, 0, Variant(QString::number(r)));
            table->gridarray.Set(r, 1, Variant(QStringLiteral("W%1").arg(r)));
        }
    }
}

void BM_ViewAllLimitDocument(benchmark::State& state) {
    QTemporaryDir dir;
    const TestSettingsLocation settings(dir.path());
    CProgramSession session;
    frmMDImain& window = ProgramMainWindow();
    window.show();
    QString open = limit_document::WriteFile(dir.path());
    SessionDocumentKeeper::Open(SystemPath(open), false);
    if (!OpenState() || !State().MainNetlist()) {
        state.SkipWithError("the limit document did not open");
        return;
    }
    // Filled once after the open and before timing, so every round shows the same 4,000-row
    // tables.
    FillViewAllTables(*State().MainNetlist(), 4000);
    for (auto _ : state) {
        // Timed part: View All plus one processEvents pass. Hide All runs untimed so the next
        // round starts with the windows closed.
        window.Windows().mnuViewAll_Click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.Windows().mnuHideAll_Click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    SessionDocumentKeeper::Close();
}
BENCHMARK(BM_ViewAllLimitDocument)->Unit(benchmark::kMillisecond);

// A new document opened in the main window; answers its MAIN.
CNetList& NewDocument(CProgramSession&, const QString& folder) {
    const QString path = folder + QStringLiteral("/empty.qvf");
    // The new document is a copy of New.qvt. It is then given owner read and write permission,
    // whatever the template's permissions are.
    QFile::copy(QStringLiteral(VORN_BIN_DIR) + QStringLiteral("/New.qvt"), path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QString open = path;
    SessionDocumentKeeper::Open(SystemPath(open), false);
    ProgramMainWindow().show();
    // Answers MAIN of the document just opened and shown.
    return *State().MainNetlist();
}

// MAIN with 32,767 wires and as many splice rows over them, its Splices window shown.
frmSpliceTable& SplicesWindow(CProgramSession& session, const QString& folder) {
    CNetList& main = NewDocument(session, folder);
    CWireTable& wires = *main.WireTable;
    wires.ReDimGrid(int16_t(kRows), wires.gridColumns);
    CSpliceTable& splices = *main.SpliceTable;
    splices.ReDimGrid(int16_t(kRows), splices.gridColumns);
    // Each row gets wire "W<r>" in both tables. Its splice number is r/2+1, so rows 1, 2, 3, 4 and
    // 5 get 1, 2, 2, 3 and 3: after row 1, each splice number covers two rows.
    for (int r = 1; r <= kRows; ++r) {
        const QString wire = QStringLiteral("W%1").arg(r);
        wires.gridarray.Set(r, CWireTable::colWire, Variant(wire));
        splices.gridarray.Set(r, CSpliceTable::colNumber, Variant(QString::number(r / 2 + 1)));
        splices.gridarray.Set(r, CSpliceTable::colWire, Variant(wire));
    }
    auto& window = *dynamic_cast<frmSpliceTable*>(TableFormOf(splices));
    // Shown and focused so that it is the active table window when the Edit commands run.
    window.Show();
    window.SetFocus();
    return window;
}

void BM_CopyRows(benchmark::State& state) {
    QTemporaryDir dir;
    const TestSettingsLocation settings(dir.path());
    CProgramSession session;
    frmSpliceTable& window = SplicesWindow(session, dir.path());
    // A plain click on the first row's selector and a shift-click on the last select rows 1 to
    // 32,767.
    window.Grid()->SelectorClicked(1, Qt::NoModifier);
    window.Grid()->SelectorClicked(kRows, Qt::ShiftModifier);
    MainEditCommands edits(ProgramMainWindow());
    // Each iteration copies the whole selection again. The clipboard is checked once, after the
    // loop.
    for (auto _ : state) edits.mnuCopy_Click();
    // Uses value_or, so with no text on the clipboard the check sees an empty string.
    if (!CopyDataText::IsCopyData(Clipboard::Current().Text().value_or(QString()))) {
        state.SkipWithError("nothing copied");
    }
    SessionDocumentKeeper::Close();
}
BENCHMARK(BM_CopyRows)->Unit(benchmark::kMillisecond);

void BM_SplitCopyData(benchmark::State& state) {
    // Header fields: the "$CopyData" tag, a table index, then the cell count. Two cells per row
    // gives 65,534, and the rows follow, ended by two empty strings.
    QStringList buffer = {QStringLiteral("$CopyData"), QStringLiteral("7"),
                          QString::number(2 * kRows)};
    for (int r = 1; r <= kRows; ++r) buffer << QString::number(r) << QStringLiteral("W%1").arg(r);
    buffer << QString() << QString();
    const QString text = CopyDataText::Join(buffer);
    // Split is tried once before timing, so a refused text skips the benchmark instead of timing a
    // failure.
    if (!CopyDataText::Split(text, 2)) state.SkipWithError("refused");
    for (auto _ : state) benchmark::DoNotOptimize(CopyDataText::Split(text, 2));
}
BENCHMARK(BM_SplitCopyData)->Unit(benchmark::kMillisecond);

// Pasting grows with the rows pasted, not with their square: each row's checks look the
// table up from counts kept across the paste.
void BM_PasteRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const TestSettingsLocation settings(dir.path());
    CProgramSession session;
    frmSpliceTable& window = SplicesWindow(session, dir.path());
    CSpliceTable& splices = *State().MainNetlist()->SpliceTable;
    window.Grid()->SelectorClicked(1, Qt::NoModifier);
    // The selection covers rows 1 to `rows` of the 32,767 filled, so the copy holds exactly `rows`
    // rows.
    window.Grid()->SelectorClicked(rows, Qt::ShiftModifier);
    frmMDImain& main = ProgramMainWindow();
    // Copied once; every iteration pastes the same clipboard text.
    MainEditCommands(main).mnuCopy_Click();
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed reset: the table is emptied and the window's Add command runs. The paste must
        // then leave exactly `rows` rows, as checked below.
        splices.ReDimGrid(0, splices.gridColumns);
        window.cmdAdd_Click();
        state.ResumeTiming();
        MainEditCommands(main).mnuPaste_Click();
        state.PauseTiming();
        // A paste that stops early leaves fewer rows and skips with an error.
        if (splices.gridarray.RowCount() != rows) {
            state.SkipWithError("paste stopped");
            break;
        }
        state.ResumeTiming();
    }
    SessionDocumentKeeper::Close();
}
BENCHMARK(BM_PasteRows)->Apply(PasteSizes);

// Groups rows over 4,096 connectors of 8 pins: every pasted row looks up its connector's pin
// count and counts the rows of its connector and pin.
void BM_PasteGroupRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const TestSettingsLocation settings(dir.path());
    CProgramSession session;
    CNetList& main = NewDocument(session, dir.path());
    CConnectorTable& connectors = *main.ConnectorTable;
    // 4,096 connectors, each named "J<r>" and given 8 pins.
    connectors.ReDimGrid(4096, connectors.gridColumns);
    for (int r = 1; r <= 4096; ++r) {
        connectors.AddRecord_v1(int16_t(r), QStringLiteral("J%1").arg(r), 8, 0, 0, 0, QString(), 0,
                                0);
    }
    // Four cells per row, so the cell count is rows*4. The table index comes from CGroupTable, so
    // the paste targets Groups.
    QStringList buffer = {QStringLiteral("$CopyData"), QString::number(CGroupTable::kTableIndex),
                          QString::number(rows * 4)};
    for (int r = 0; r < rows; ++r) {
        // Row r names connector r/8+1 and pin r%8+1. Rows 0 to 7 give J1 pins 1 to 8, row 8 gives
        // J2 pin 1, and the last of 32,767 rows reaches J4096, within the connectors made.
        buffer << QString::number(r / 8 + 1) << QStringLiteral("J%1").arg(r / 8 + 1)
               << QString::number(r % 8 + 1) << QString();
    }
    buffer << QString() << QString();
    CGroupTable& groups = *main.GroupTable;
    auto& window = *dynamic_cast<TableEditorWindow*>(TableFormOf(groups));
    window.Show();
    window.SetFocus();
    for (auto _ : state) {
        state.PauseTiming();
        groups.ReDimGrid(0, groups.gridColumns);
        window.cmdAdd_Click();
        // The buffer is placed in the shared table-window state instead of on the clipboard, so
        // only PasteLines is timed.
        TableWindowState::Current().CopyBuffer = buffer;
        state.ResumeTiming();
        window.PasteLines();
        state.PauseTiming();
        // Same check as the Splices paste: the Groups table must hold exactly `rows` rows.
        if (groups.gridarray.RowCount() != rows) {
            state.SkipWithError("paste stopped");
            break;
        }
        state.ResumeTiming();
    }
    SessionDocumentKeeper::Close();
}
BENCHMARK(BM_PasteGroupRows)->Apply(PasteSizes);

}  // namespace

int main(int argc, char** argv) {
    SetAllocatorThresholds();  // as the program does at start
    return RunWindowBenchmarks(argc, argv);
}
