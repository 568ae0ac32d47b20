#include "platform/SettingsFile.h"

#include <sys/stat.h>

#include <QMutex>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <ctime>

#include "platform/SessionServices.h"
#include "stdfile/RegularFileReader.h"

namespace {

// What tells one state of a file on disk from another without reading it. Each write replaces
// the file, so it also gives it a new inode.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const SystemPath& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{info.st_dev, info.st_ino, info.st_size,
                     int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                     int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

// File times come from the kernel's coarse clock: a file changed within one step of that clock may
// change again with the same times. Such a file is read only once that step has passed, so that
// any later change shows in its times to this cache.
void WaitTillFileTimesMove(const FileStamp& stamp) {
    timespec resolution{};
    clock_getres(CLOCK_REALTIME_COARSE, &resolution);
    const int64_t step =
        std::max<int64_t>(int64_t(resolution.tv_sec) * 1000000000 + resolution.tv_nsec, 1000000) +
        1000000;
    const int64_t latest = std::max(stamp.modifiedNs, stamp.changedNs);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t wait = latest + step - (int64_t(now.tv_sec) * 1000000000 + now.tv_nsec);
    // A file time ahead of the clock (another machine's) is not waited for.
    if (wait > 0 && wait <= step) QThread::usleep(unsigned(wait / 1000 + 1));
}

// The files read so far; a few only, as a program uses a few.
constexpr int kFilesKept = 8;

struct Kept {
    FileStamp stamp;
    std::shared_ptr<const SettingsFile> file;
};

struct Cache {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Platform;
    QMutex mutex;
    // By the path's bytes.
    QHash<QByteArray, Kept> files;
    QList<QByteArray> order;  // oldest read first

    void Put(const SystemPath& path, Kept kept) {
        order.removeOne(path.Native());
        order.append(path.Native());
        files.insert(path.Native(), std::move(kept));
        while (order.size() > kFilesKept) files.remove(order.takeFirst());
    }
    void Drop(const SystemPath& path) {
        order.removeOne(path.Native());
        files.remove(path.Native());
    }
};

// The session's: it goes with the session, and a test's session starts with none read.
Cache& TheCache() { return SessionServices::Current().Own<Cache>(); }

}  // namespace

void SettingsFile::Index::Add(const QString& name, int at) {
    exact.insert(name, at);
    const QString key = name.toCaseFolded();
    if (!folded.contains(key)) folded.insert(key, at);
}

int SettingsFile::Index::Find(const QString& name) const {
    if (const auto it = exact.constFind(name); it != exact.cend()) return *it;
    return folded.value(name.toCaseFolded(), -1);
}

int SettingsFile::SectionEntries::Find(const QString& key) const {
    if (values.size() > kFewKeys) return keys.Find(key);
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i).first == key) return int(i);
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i).first.compare(key, Qt::CaseInsensitive) == 0) return int(i);
    }
    return -1;
}

std::shared_ptr<const SettingsFile> SettingsFile::Parse(const SystemPath& path) {
    // What is parsed is what one open read, within the bound whatever the file grew to since
    // it was looked at; a file that is no regular file is not opened.
    QByteArray text;
    RegularFileReader reader{std::size_t(kMaxBytes)};
    if (reader.Read(path.StdString(), text) != RegularFileReader::Result::Done) {
        return nullptr;
    }
    auto parsed = std::make_shared<SettingsFile>();
    for (auto& [name, values] : IniText::Parse(text)) {
        SectionEntries section;
        section.name = name;
        if (values.size() > SectionEntries::kFewKeys) {
            for (qsizetype i = 0; i < values.size(); ++i)
                section.keys.Add(values.at(i).first, int(i));
        }
        section.values = std::move(values);
        parsed->sectionNames_.Add(name, int(parsed->sections_.size()));
        parsed->sections_.append(std::move(section));
    }
    return parsed;
}

IniText::Sections SettingsFile::Sections() const {
    IniText::Sections sections;
    for (const SectionEntries& section : sections_) sections.append({section.name, section.values});
    return sections;
}

std::shared_ptr<const SettingsFile> SettingsFile::Read(const SystemPath& path) {
    Cache& cache = TheCache();
    const QMutexLocker lock(&cache.mutex);
    std::optional<FileStamp> stamp = StampOf(path);
    if (stamp && stamp->size > kMaxBytes) stamp.reset();
    if (stamp) {
        if (const auto it = cache.files.constFind(path.Native());
            it != cache.files.cend() && it->stamp == *stamp) {
            return it->file;
        }
        // A file written again meanwhile is waited for again, a few times at most.
        for (int round = 0; stamp && round < 3; ++round) {
            const FileStamp seen = *stamp;
            WaitTillFileTimesMove(seen);
            stamp = StampOf(path);
            if (stamp == seen) break;
        }
    }
    if (!stamp || stamp->size > kMaxBytes) {
        cache.Drop(path);
        return nullptr;
    }
    // A change while it is parsed gives the file another stamp than this one: the next read
    // parses it again.
    Kept kept{*stamp, Parse(path)};
    std::shared_ptr<const SettingsFile> file = kept.file;
    if (!file) {
        cache.Drop(path);
        return nullptr;
    }
    cache.Put(path, std::move(kept));
    return file;
}

void SettingsFile::Forget(const SystemPath& path) {
    Cache& cache = TheCache();
    const QMutexLocker lock(&cache.mutex);
    cache.Drop(path);
}

const SettingsFile::Values* SettingsFile::Section(const QString& section) const {
    const int at = sectionNames_.Find(section);
    return at < 0 ? nullptr : &sections_.at(at).values;
}

std::optional<QString> SettingsFile::Value(const QString& section, const QString& key) const {
    const int at = sectionNames_.Find(section);
    if (at < 0) return std::nullopt;
    const SectionEntries& entries = sections_.at(at);
    const int keyAt = entries.Find(key);
    if (keyAt < 0) return std::nullopt;
    return entries.values.at(keyAt).second;
}
