// The Fixture Connections window of a netlist with a full fixture of its own beside MAIN's:
// filling MAIN's columns of every row, and painting while scrolling (each painted cell asks its
// colour, which compares the row with the MAIN columns already filled).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QPixmap>
#include <QScrollBar>

#include "DocumentTestAccess.h"
#include "common/WindowBenchMain.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmFixtureTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/MessageReport.h"
#include "platform/SessionServices.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/TableGrid.h"

namespace {

constexpr int kPoints = 2048;

// MAIN and V1 with all 2048 test points; every third row of V1 differs from MAIN.
struct Document {
    std::shared_ptr<CNetList> main;
    std::shared_ptr<CNetList> v1;
};

Document MakeDocument() {
    DocumentTestAccess::OpenEmpty();
    // The program's connection windows, in the run's session.
    TableFormFactory& forms = SessionServices::Current().Own<TableFormFactory>();
    RegisterConnectionWindows(forms);
    InstallTableWindows(&forms, SessionAnnouncer());
    Document d;
    d.main = EnsureMainNetlist(State());
    d.v1 = AddNetlistData(State(), QStringLiteral("V1"));
    QString name = QStringLiteral("V1");
    (void)SelectNetlist(State(), name);
    for (CNetList* netlist : {d.main.get(), d.v1.get()}) {
        CFixtureTable& fixture = *netlist->FixtureTable;
        fixture.ReDimGrid(kPoints, CFixtureTable::kColumns);
        QString point = QStringLiteral("0-000");
        for (int r = 1; r <= kPoints; ++r) {
            const QString pin =
                QString::number(netlist == d.v1.get() && r % 3 == 0 ? r + 1 : r % 100);
            fixture.AddRecord_v1(int16_t(r), point, QStringLiteral("J%1").arg(r / 100), pin, 0, 0);
            MessageReport report;
            if (r < kPoints) point = CFixtureTable::GetNextTestPoint(point, report);
        }
    }
    return d;
}

frmFixtureTable& Window(CNetList& netlist) {
    return *dynamic_cast<frmFixtureTable*>(TableFormOf(netlist.FixtureTable));
}

void BM_UpdateTableSplits(benchmark::State& state) {
    Document d = MakeDocument();
    frmFixtureTable& window = Window(*d.v1);
    window.Show();
    for (auto _ : state) d.v1->FixtureTable->UpdateTableSplits();
    window.Unload();
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_UpdateTableSplits)->Unit(benchmark::kMillisecond);

void BM_PaintWhileScrolling(benchmark::State& state) {
    Document d = MakeDocument();
    frmFixtureTable& window = Window(*d.v1);
    window.Show();
    // The program always places a table window itself (its stored or default layout), so the
    // window's own size hint is no measure: the window gets one size in every build, wide enough
    // that both panes show all their columns without a horizontal scroll bar.
    const QSize content(592, 332);
    QWidget& frame = *window.parentWidget();
    frame.resize(frame.size() + content - window.size());
    QCoreApplication::processEvents();
    if (window.size() != content) {
        state.SkipWithError("the window did not take its size");
        return;
    }
    QScrollBar* bar = window.Grid()->verticalScrollBar();
    QPixmap pixmap(window.size());
    int value = 0;
    for (auto _ : state) {
        value = (value + 20) % (bar->maximum() + 1);
        bar->setValue(value);
        window.render(&pixmap);
    }
    window.Unload();
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_PaintWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The window opens as an MDI child, as in the program.
    return RunWindowBenchmarks(argc, argv, QSize(900, 700));
}
