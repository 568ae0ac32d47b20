// The download window's send loop over a pseudo-terminal, which does not pace the bytes: a
// 64 KB program at 38400,N,8,1. Counters: bytes per second of the send (the window's 100 ms
// start delay left out), and the program's time on a real line at that speed beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "DocumentTestAccess.h"
#include "TestSettingsLocation.h"
#include "WholeProgram.h"
#include "common/WindowBenchMain.h"
#include "compile/windows/frmDownload.h"
#include "model/CommSettings.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"

namespace {

constexpr int kProgramBytes = 64 * 1024;

void BM_DownloadSendLoop(benchmark::State& state) {
    QTemporaryDir folder;
    const TestSettingsLocation settings(folder.path());
    int master = -1, slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    SettingsStore::SaveSetting(QStringLiteral("VORN-QEX"), QStringLiteral("Comm Settings"),
                               QStringLiteral("Device1"), QString::fromLocal8Bit(name));
    CommSettings comm;
    comm.SetValue(CommSettings::Baud, Variant(QStringLiteral("38400")));
    DocumentTestAccess::OpenEmpty();
    State().NamedAs(SystemPath(folder.path() + QStringLiteral("/bench.qvf")));
    // The program the document's compile wrote.
    const QString programPath = folder.path() + QStringLiteral("/bench.bin");
    const QByteArray bytes = WholeProgram(kProgramBytes, '\x5A');
    QFile program(programPath);
    program.open(QIODevice::WriteOnly);
    program.write(bytes);
    program.close();
    State().KnowProgram(KnownProgram(SystemPath(programPath), bytes));

    // The far end reads everything, as a line would.
    std::atomic<bool> done{false};
    std::thread reader([&] {
        char buffer[4096];
        pollfd p{master, POLLIN, 0};
        while (!done) {
            if (::poll(&p, 1, 20) > 0) (void)::read(master, buffer, sizeof buffer);
        }
    });

    double seconds = 0;
    for (auto _ : state) {
        frmDownload w(State(), comm);
        QElapsedTimer clock;
        clock.start();
        w.show();
        (void)QTest::qWaitFor([&] { return w.Ended(); }, 120000);
        const double elapsed = clock.nsecsElapsed() / 1e9 - 0.1;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        if (w.Status() != QStringLiteral("DOWNLOAD COMPLETE")) {
            state.SkipWithError("the download did not complete");
            break;
        }
    }
    done = true;
    reader.join();
    ::close(master);
    ::close(slave);
    state.counters["bytes_per_second"] =
        benchmark::Counter(double(kProgramBytes) * double(state.iterations()) / seconds);
    state.counters["line_time_38400_s"] = kProgramBytes * 10 / 38400.0;
}

BENCHMARK(BM_DownloadSendLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, std::nullopt, [] { DocumentTestAccess::OpenEmpty(); });
}
