/*
 * Reads the machine's memory figures from /proc text files and the process's address-space limit,
 * turning kilobyte lines into bytes. Read goes through whichever MemoryProbe is current, so tests
 * can put fixed figures in place of ReadSystem's.
 */
#include "platform/MemoryStatus.h"

#include <sys/resource.h>

#include <QFile>
#include <QHash>
#include <QString>

#include "platform/MemoryProbe.h"

namespace {

// "Key:   123 kB" lines of a /proc file, in bytes.
QHash<QString, uint64_t> ReadKilobytes(const QString& path) {
    QHash<QString, uint64_t> values;
    QFile file(path);
    // An unreadable file gives an empty table, so every figure taken from it comes out 0.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int colon = line.indexOf(':');
        // A line with no colon, or one that starts with it, has no key and is skipped.
        if (colon <= 0) continue;
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const uint64_t number = parts.value(0).toULongLong(&ok);
        if (!ok) continue;
        // Only a "kB" unit scales: "MemTotal: 16 kB" gives 16384, while a line with a bare number
        // keeps it as it is.
        const bool kilobytes = parts.size() > 1 && parts[1] == "kB";
        values.insert(QString::fromLatin1(line.left(colon)), kilobytes ? number * 1024 : number);
    }
    return values;
}

}  // namespace

MemoryStatus MemoryStatus::ReadSystem() {
    MemoryStatus s;
    const QHash<QString, uint64_t> info = ReadKilobytes(QStringLiteral("/proc/meminfo"));
    s.totalPhys = info.value(QStringLiteral("MemTotal"));
    // MemFree stands in when MemAvailable is absent; capping at the total keeps the used figure
    // below from going negative.
    s.availPhys = std::min(s.totalPhys, info.value(QStringLiteral("MemAvailable"),
                                                   info.value(QStringLiteral("MemFree"))));
    s.totalPageFile = info.value(QStringLiteral("SwapTotal"));
    s.availPageFile = std::min(s.totalPageFile, info.value(QStringLiteral("SwapFree")));
    if (s.totalPhys > 0) {
        // Rounded to the nearest percent: total 1000 and available 333 give (667*100 + 500) / 1000
        // = 67.
        s.memoryLoad =
            uint32_t(((s.totalPhys - s.availPhys) * 100 + s.totalPhys / 2) / s.totalPhys);
    }
    rlimit limit{};
    // A finite address-space limit wins; otherwise the system's commit limit and commitment stand
    // in.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const QHash<QString, uint64_t> self = ReadKilobytes(QStringLiteral("/proc/self/status"));
        s.totalVirtual = uint64_t(limit.rlim_cur);
        const uint64_t used = self.value(QStringLiteral("VmSize"));
        // Clamped to 0 when use already reaches the limit, since the unsigned subtraction would
        // wrap.
        s.availVirtual = used < s.totalVirtual ? s.totalVirtual - used : 0;
    } else {
        s.totalVirtual = info.value(QStringLiteral("CommitLimit"));
        const uint64_t committed = info.value(QStringLiteral("Committed_AS"));
        s.availVirtual = committed < s.totalVirtual ? s.totalVirtual - committed : 0;
    }
    return s;
}

MemoryStatus MemoryStatus::Read() { return MemoryProbe::Current().Read(); }
