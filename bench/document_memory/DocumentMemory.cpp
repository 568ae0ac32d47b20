// Memory of the open limit document, one process per figure:
//   document_memory_probe write FILE   writes the limit document to FILE
//   document_memory_probe open FILE    opens FILE and prints what the open document holds (heap in
//                                use after the open minus before it) and the peak RSS so far
// Run "open" under /usr/bin/time -v for the peak of the whole process.
#include <malloc.h>
#include <sys/resource.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/LimitDocument.h"
#include "document/modDocumentReader.h"
#include "model/SharedState.h"

namespace {

// Small blocks in use plus the large ones malloc maps on their own.
double HeapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s write|open FILE\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "write") == 0) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(limit_document::LargeFile()) < 0) {
            return 1;
        }
        return 0;
    }
    if (std::strcmp(argv[1], "open") != 0) return 2;
    ResetSharedState();
    const double before = HeapInUseMiB();
    const double rssBefore = PeakRssMiB();
    if (ReadDocument(path) != 6) {
        std::fprintf(stderr, "read failed\n");
        return 1;
    }
    const double after = HeapInUseMiB();
    std::printf("held %.1f MiB (heap in use %.1f -> %.1f MiB), peak RSS %.1f MiB (%.1f before the "
                "open)\n",
                after - before, before, after, PeakRssMiB(), rssBefore);
    return 0;
}
