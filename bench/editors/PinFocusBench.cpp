// A grid focus in the Pins window recomputes the test points of every netlist: MAIN and 20
// variants of 2048 pins and fixture rows each, half of the variants on MAIN's fixture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <optional>

#include "DocumentTestAccess.h"
#include "MdiAreaHost.h"
#include "common/WindowBenchMain.h"
#include "editors/common/TableFormFactory.h"
#include "editors/common/TableWindowRegistry.h"
#include "editors/connection/ConnectionTableForms.h"
#include "editors/connection/frmPinTable.h"
#include "model/CFixtureTable.h"
#include "model/CNetList.h"
#include "model/CPinTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "platform/SessionServices.h"
#include "platform/widgets/TableGrid.h"

namespace {

constexpr int kPoints = 2048;
constexpr int kVariants = 20;

QString Point(int n) {
    return QStringLiteral("%1-%2").arg(n / 128).arg(n % 128, 3, 10, QLatin1Char('0'));
}

// Sixteen connectors of 128 pins in every netlist, each pin on a fixture point; `shift`
// moves every point, so that each fixture's answers change.
void FillFixture(CNetList& netlist, int shift) {
    CFixtureTable& fixture = *netlist.FixtureTable;
    fixture.ReDimGrid(kPoints, fixture.gridColumns);
    for (int n = 0; n < kPoints; ++n) {
        fixture.gridarray.Set(n + 1, CFixtureTable::colTestPoint,
                              Variant(Point((n + shift) % kPoints)));
        fixture.gridarray.Set(n + 1, CFixtureTable::colConnector,
                              Variant(QStringLiteral("J%1").arg(n / 128)));
        fixture.gridarray.Set(n + 1, CFixtureTable::colPin, Variant(QString::number(n % 128 + 1)));
    }
}

void FillPins(CNetList& netlist) {
    CPinTable& pins = *netlist.PinTable;
    pins.ReDimGrid(kPoints, pins.gridColumns);
    for (int n = 0; n < kPoints; ++n) {
        pins.gridarray.Set(n + 1, CPinTable::colConnector,
                           Variant(QStringLiteral("J%1").arg(n / 128)));
        pins.gridarray.Set(n + 1, CPinTable::colPin, Variant(QString::number(n % 128 + 1)));
        pins.gridarray.Set(n + 1, CPinTable::colWire, Variant(QStringLiteral("W%1").arg(n)));
    }
}

std::vector<std::shared_ptr<CNetList>> Document() {
    DocumentTestAccess::OpenEmpty();
    // The program's connection windows, in the run's session.
    TableFormFactory& forms = SessionServices::Current().Own<TableFormFactory>();
    RegisterConnectionWindows(forms);
    InstallTableWindows(&forms, SessionAnnouncer());
    std::vector<std::shared_ptr<CNetList>> netlists{EnsureMainNetlist(State())};
    for (int v = 1; v <= kVariants; ++v) {
        netlists.push_back(AddNetlistData(State(), QStringLiteral("V%1").arg(v)));
    }
    for (size_t i = 0; i < netlists.size(); ++i) {
        FillPins(*netlists[i]);
        if (i % 2 == 0) {
            FillFixture(*netlists[i], 0);
        } else {
            netlists[i]->FixtureTable->gridMain = true;
        }
    }
    QString name = QStringLiteral("MAIN");
    (void)SelectNetlist(State(), name);
    return netlists;
}

// Every fixture changed since the last focus: each index is rebuilt, every point rewritten.
void BM_PinsGridFocus(benchmark::State& state) {
    auto netlists = Document();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    std::optional<MdiAreaHost> host(std::in_place, &area);
    auto* window = dynamic_cast<frmPinTable*>(TableFormOf(netlists[0]->PinTable));
    window->Show();
    auto* other = new QLineEdit(&area);
    other->show();
    QApplication::setActiveWindow(&area);
    window->Grid()->setFocus();  // the first focus computes nothing
    const bool changed = state.range(0) != 0;
    int shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        other->setFocus();
        if (changed) {
            ++shift;
            for (size_t i = 0; i < netlists.size(); i += 2) FillFixture(*netlists[i], shift);
        }
        state.ResumeTiming();
        window->Grid()->setFocus();
    }
    state.SetLabel(changed ? "every fixture changed" : "nothing changed");
    window->Unload();
    host.reset();
    netlists.clear();
    DocumentTestAccess::OpenEmpty();
}
BENCHMARK(BM_PinsGridFocus)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
