// The program's start-up (splash, main window loaded behind it, the settings it reads) with a
// large settings file of the user's: many keys in one section, or many sections. The splash's
// wait is not counted (its clock runs out at once), nor the program's end.
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "TestSettingsLocation.h"
#include "app/CProgramSession.h"
#include "app/modMain.h"
#include "common/WindowBenchMain.h"
#include "platform/SettingsStore.h"

namespace {

// A settings file of `sections` sections of `keys` keys each; its size in bytes.
qint64 WriteSettings(const QString& path, int64_t sections, int64_t keys) {
    QByteArray text;
    for (int64_t s = 0; s < sections; ++s) {
        text += "[Section " + QByteArray::number(s) + "]\r\n";
        for (int64_t k = 0; k < keys; ++k) {
            text += "Key " + QByteArray::number(k) + "=C:\\Quarvel Data\\Jobs\\JOB" +
                    QByteArray::number(k % 1000) + ".qvf\r\n";
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return -1;
    return text.size();
}

void BM_StartWithLargeSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const TestSettingsLocation settings(dir.path());
    const qint64 size =
        WriteSettings(SettingsStore::FilePath("VORN-QEX").Text(), state.range(0), state.range(1));
    if (size < 0) state.SkipWithError("the settings file was not written");
    for (auto _ : state) {
        int64_t now = 0;
        std::unique_ptr<CProgramSession> session = Main({}, [&] { return now += 1000; });
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_MB"] = double(size) / 1e6;
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_StartWithLargeSettings)
    ->Args({1, 100})
    ->Args({1, 120000})
    ->Args({50000, 2})
    ->ArgNames({"sections", "keys"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
