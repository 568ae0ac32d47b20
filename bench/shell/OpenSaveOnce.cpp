// One open and one save of a document in a fresh process, as the program does them at its first
// open, for the whole-process time and peak memory (/usr/bin/time -v). Prints the resident
// memory before the open, after it, and after the save, and the heap the open document holds.
//
//   document_open_save --make FILE   writes the limit document of the document benchmarks
//   document_open_save --make-netlists busy|one-row COUNT FILE
//                                    writes a document of COUNT netlists (NetlistsDocument.h)
//   document_open_save IN [OUT]      opens IN, then saves it as OUT when given
#include <malloc.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/LimitDocument.h"
#include "common/NetlistsDocument.h"
#include "document/modDocumentWriter.h"
#include "model/Document.h"
#include "platform/FileAccess.h"
#include "platform/MessageReport.h"
#include "platform/SessionServices.h"
#include "shell/SessionDocument.h"
#include "shell/SessionDocumentKeeper.h"

namespace {

// Resident memory of this process in KiB (VmRSS).
long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Pages this process has faulted in so far (minor faults): on a first open most of the time
// goes to touching new memory.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Heap in use in KiB: small blocks plus the large ones malloc maps on their own.
long HeapKiB() {
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        const QByteArray bytes = limit_document::LargeFile();
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 0 : 1;
    }
    if (argc == 5 && std::strcmp(argv[1], "--make-netlists") == 0) {
        const bool busy = std::strcmp(argv[2], "busy") == 0;
        const int count = std::atoi(argv[3]);
        if ((!busy && std::strcmp(argv[2], "one-row") != 0) || count < 1 || count > 32767) {
            std::fprintf(stderr, "a document of busy or one-row netlists, 1 to 32767 of them\n");
            return 2;
        }
        using netlists_document::Kind;
        return netlists_document::Write(busy ? Kind::Busy : Kind::OneRow, count,
                                        QString::fromLocal8Bit(argv[4]))
                   ? 0
                   : 1;
    }
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s --make FILE | --make-netlists busy|one-row COUNT FILE | IN [OUT]\n",
                     argv[0]);
        return 2;
    }
    setenv("VORN_PROGRAM_DIR", VORN_BIN_DIR, 0);
    // The document lock's folder: Qt makes one below the temporary folder when none is set, and
    // leaves it there.
    const QTemporaryDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    QCoreApplication app(argc, argv);
    SessionServices services;

    const long before = ResidentKiB();
    const long faultsBefore = MinorFaults();
    const long heapBefore = HeapKiB();
    SessionDocumentKeeper::Open(SystemPath::FromNative(QByteArray(argv[1])), false);
    const long opened = ResidentKiB();
    const long faultsOpened = MinorFaults();
    const long heapOpened = HeapKiB();
    int result = OpenState() ? 0 : 1;
    MessageReport told;  // shown by nobody: a failed save is the exit status
    if (result == 0 && argc >= 3 &&
        !WriteDocument(State(), FileAccess::Current(), SystemPath::FromNative(QByteArray(argv[2])),
                       told)) {
        result = 1;
    }
    const long saved = ResidentKiB();
    std::printf(
        "rss_kib before_open=%ld after_open=%ld after_save=%ld held_by_document=%ld "
        "heap_kib held_by_document=%ld page_faults open=%ld save=%ld\n",
        before, opened, saved, opened - before, heapOpened - heapBefore,
        faultsOpened - faultsBefore, MinorFaults() - faultsOpened);
    // The document goes before the statics it uses, as the program's session does at its end.
    DropDocument();
    return result;
}
