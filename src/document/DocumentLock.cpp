#include "document/DocumentLock.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QRegularExpression>

#include "model/SystemFolders.h"
#include "platform/FileAccess.h"
#include "platform/NativeFiles.h"
#include "platform/PathText.h"
#include "platform/SystemPath.h"

namespace {

// The longest file name the systems we run on take.
constexpr qsizetype kMaxNameBytes = 255;

QString Tag(const QByteArray& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
}

// The folder as the system resolves it: one folder reached through a link, or "..", is one.
SystemPath WholeFolder(const SystemPath& path) {
    const SystemPath folder = path.Absolute().Parent();
    const SystemPath whole = folder.Canonical();
    return whole.IsEmpty() ? folder : whole;
}

// The name the document's files share (<base>.bin, <base>.dgn), in one letter case: a folder
// that ignores case (a share, a memory card) holds one file for every spelling of it.
QString SharedBase(const SystemPath& path) { return path.BaseName().toCaseFolded(); }

bool SameDocument(const SystemPath& a, const SystemPath& b) {
    const SystemPath wholeA = a.Canonical();
    const SystemPath wholeB = b.Canonical();
    if (!wholeA.IsEmpty() || !wholeB.IsEmpty()) return wholeA == wholeB;
    return a.Absolute() == b.Absolute();
}

// The other documents in the folder of `path` that share its files: a document's extension and
// its base name in any letter case.
QList<SystemPath> DocumentsSharingFiles(const SystemPath& path) {
    QList<SystemPath> found;
    const SystemPath folder = WholeFolder(path);
    const QString base = SharedBase(path);
    const QString own = path.FileName();
    for (const QString& name : FolderEntries(folder)) {
        const QString extension = GetExtension(name).toUpper();
        if (name == own || SharedBase(folder.Join(name)) != base ||
            (extension != QLatin1String("QVF") && extension != QLatin1String("QVT"))) {
            continue;
        }
        found << folder.Join(name);
    }
    return found;
}

}  // namespace

DocumentLock::DocumentLock() = default;
DocumentLock::~DocumentLock() = default;
DocumentLock::DocumentLock(DocumentLock&&) noexcept = default;
DocumentLock& DocumentLock::operator=(DocumentLock&&) noexcept = default;

QList<SystemPath> DocumentLock::Release(const FileAccess& access) {
    QList<SystemPath> left;
    for (Part& part : parts_) {
        if (!part.file.Release(access)) left << part.file.Path();
    }
    parts_.clear();
    file_.Release();
    fileHandedOver_ = false;
    return left;
}

std::vector<DocumentLock::Wanted> DocumentLock::LocksOf(const SystemFolders& folders,
                                                        const SystemPath& path) {
    // Beside the document, named as office suites name theirs.
    const QString base = SharedBase(path);
    QString name = QStringLiteral(".~lock.") + base + u'#';
    if (SystemPath(name).Native().size() > kMaxNameBytes) {
        name = QStringLiteral(".~lock.") + Tag(SystemPath(base).Native()) + u'#';
    }
    const SystemPath folderOfPath = WholeFolder(path);
    std::vector<Wanted> wanted{{folderOfPath.Join(name), Key::Files}};
    // The runtime folder is the user's own, and the system empties it when the user logs out.
    if (folders.runtime.IsEmpty()) return wanted;
    const SystemPath& folder = folders.runtime;
    MakeFolderPath(folder);
    wanted.push_back({folder.Join(Tag(folderOfPath.Native() + '/' + SystemPath(base).Native()) +
                                  QStringLiteral(".lock")),
                      Key::Files});
    // A hard link gives the document's file another name, in any folder.
    struct stat file {};
    if (::stat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode)) {
        const QByteArray identity = "file " + QByteArray::number(quint64(file.st_dev)) + ' ' +
                                    QByteArray::number(quint64(file.st_ino));
        wanted.push_back({folder.Join(Tag(identity) + QStringLiteral(".lock")), Key::Identity});
    }
    return wanted;
}

void DocumentLock::SettleLeftBehind(const FileAccess& access, const SystemFolders& folders,
                                    const SystemPath& folder) {
    // Taken over and let go: a lock nobody holds goes as the next copy's take would take it over,
    // and one that is held, or no lock of ours, is left as Take leaves it.
    const auto settle = [&access](const SystemPath& within, const auto& isLock) {
        if (within.IsEmpty()) return;
        for (const QString& name : FolderEntries(within, EntryKinds::Files)) {
            const SystemPath lock = within.Join(name);
            // An empty one may be a copy's that is making it right now, before it holds it.
            if (!isLock(name) || FileSizeAt(lock) <= 0) continue;
            LockFile file;
            if (file.Take(access, lock, SystemPath()) == LockFile::Result::Taken) {
                file.Release(access);
            }
        }
    };
    settle(folders.runtime, [](const QString& name) {
        static const QRegularExpression kRuntimeLock(QStringLiteral("^[0-9a-f]{40}\\.lock$"));
        return kRuntimeLock.match(name).hasMatch();
    });
    settle(folder, [](const QString& name) {
        return name.startsWith(QLatin1String(".~lock.")) && name.endsWith(u'#');
    });
}

bool DocumentLock::TakeOver(DocumentLock& held, const SystemPath& lockPath) {
    for (auto part = held.parts_.begin(); part != held.parts_.end(); ++part) {
        if (part->file.Path() != lockPath) continue;
        part->handedOver = true;
        parts_.push_back(std::move(*part));
        held.parts_.erase(part);
        return true;
    }
    return false;
}

void DocumentLock::Refused(const LockFile& file, const LockFile::Attempt& attempt, Key key) {
    refusal_ = attempt.result;
    refusedKey_ = key;
    refusedPath_ = file.Path();
    holder_ = file.HolderOf();
    kind_ = attempt.failure.Damage();
}

DocumentLock DocumentLock::Take(const FileAccess& access, const SystemFolders& folders,
                                const SystemPath& path, Outcome* outcome, DocumentLock& held) {
    DocumentLock taken;
    bool unchecked = false;
    for (const Wanted& wanted : LocksOf(folders, path)) {
        if (taken.TakeOver(held, wanted.lockPath)) continue;
        LockFile file;
        const LockFile::Attempt attempt = file.Take(access, wanted.lockPath, path);
        switch (attempt.result) {
            case LockFile::Result::Taken:
                taken.parts_.push_back(Part{std::move(file), false});
                break;
            case LockFile::Result::Held: {
                DocumentLock refused;
                refused.Refused(file, attempt, wanted.key);
                held.TakeBack(std::move(taken));
                *outcome = Outcome::HeldElsewhere;
                return refused;
            }
            case LockFile::Result::NoLock:
            case LockFile::Result::OtherHost:
                // The first one found is told.
                if (!unchecked) taken.Refused(file, attempt, wanted.key);
                unchecked = true;
                break;
            case LockFile::Result::CannotMake:
                // A folder that takes no lock file (read-only) leaves the others to tell.
                break;
        }
    }
    if (held.file_.IsOn(path)) {
        taken.file_ = std::move(held.file_);
        taken.fileHandedOver_ = true;
    } else if (taken.file_.Take(path) == OpenFileLock::Result::Held) {
        // Whoever holds it is not named: the lock files would have named one of this login, or
        // one sharing this name.
        DocumentLock refused;
        refused.refusal_ = LockFile::Result::Held;
        refused.refusedKey_ = Key::Identity;
        refused.refusedPath_ = path;
        held.TakeBack(std::move(taken));
        *outcome = Outcome::HeldElsewhere;
        return refused;
    }
    // The files named after a document another copy holds stay its holder's whatever lock files
    // are beside it (removed, or never made where its holder may not write): that copy's lock on
    // its document's file tells. This copy's own locks are no other's.
    for (const SystemPath& other : DocumentsSharingFiles(path)) {
        if (OpenFileLock::HeldHere(other)) continue;
        OpenFileLock probe;
        if (probe.Take(other) != OpenFileLock::Result::Held) continue;
        DocumentLock refused;
        refused.refusal_ = LockFile::Result::Held;
        refused.refusedKey_ = Key::Files;
        refused.refusedPath_ = other;
        refused.holder_.document = other;
        held.TakeBack(std::move(taken));
        *outcome = Outcome::HeldElsewhere;
        return refused;
    }
    *outcome = unchecked                                     ? Outcome::Unchecked
               : taken.parts_.empty() && !taken.file_.Held() ? Outcome::Unavailable
                                                             : Outcome::Taken;
    return taken;
}

void DocumentLock::TakeBack(DocumentLock taken) {
    if (taken.fileHandedOver_) {
        file_ = std::move(taken.file_);
        fileHandedOver_ = false;
    }
    for (Part& part : taken.parts_) {
        if (!part.handedOver) continue;
        part.handedOver = false;
        parts_.push_back(std::move(part));
    }
}

void DocumentLock::FollowSavedFile(const FileAccess& access, const SystemFolders& folders,
                                   const SystemPath& path) {
    Outcome outcome = Outcome::Unavailable;
    DocumentLock followed = Take(access, folders, path, &outcome, *this);
    // Take gave back what it took over when the new file is held elsewhere.
    if (outcome == Outcome::HeldElsewhere) return;
    // What the new file's lock did not take over goes.
    Release(access);
    *this = std::move(followed);
}

QString DocumentLock::RefusalText(const SystemPath& path, const QString& verb) const {
    const QString shown = path.Shown();
    const QString lockShown = refusedPath_.Shown();
    const QString base = path.BaseName();
    if (refusal_ == LockFile::Result::Held) {
        // The holder is named only when it is someone else.
        const QString copy =
            holder_.user.isEmpty() || holder_.user == LockFile::ThisUser()
                ? QStringLiteral("another copy of the program")
                : QStringLiteral("another copy of the program, run by user %1").arg(holder_.user);
        const SystemPath& other = holder_.document;
        // A lock of the files named after the document whose holder does not say which document
        // it has open.
        if (other.IsEmpty() && refusedKey_ == Key::Files) {
            return QStringLiteral(
                       "%1, or a document that shares the files named after it (%2.bin, %2.dgn), "
                       "is open in %3.\nWork on it in that copy, or close it there and %4 %1 "
                       "again here.")
                .arg(shown, base, copy, verb);
        }
        if (other.IsEmpty() || SameDocument(other, path)) {
            return QStringLiteral(
                       "%1 is open in %2.\nWork on it in that copy, or close it there and %3 it "
                       "again here.")
                .arg(shown, copy, verb);
        }
        const QString otherShown = other.Shown();
        if (refusedKey_ == Key::Identity) {
            return QStringLiteral(
                       "%1 is the same file as %2, which is open in %3.\nWork on it in that "
                       "copy, or close it there and %4 it again here.")
                .arg(shown, otherShown, copy, verb);
        }
        if (base != other.BaseName()) {
            // The names differ in letter case only: a folder that tells them apart holds two
            // sets of files, but a copy of it on a disk that does not (a share, a memory card)
            // holds one.
            return QStringLiteral(
                       "%1 differs only in letter case from %2, which is open in %3. The program "
                       "takes such names for one document, since a disk that ignores letter case "
                       "(a share, a memory card) holds one file for both, and their programs "
                       "(%4.bin, %5.bin) would be one.\nWork on %2 in that copy, or close it "
                       "there and %6 %1 again here, or give %1 a name of its own.")
                .arg(shown, otherShown, copy, base, other.BaseName(), verb);
        }
        return QStringLiteral(
                   "%1 shares the files named after it (%2.bin, %2.dgn) with %3, which is open in "
                   "%4.\nWork on %3 in that copy, or close it there and %5 %1 again here.")
            .arg(shown, base, otherShown, copy, verb);
    }
    if (refusal_ == LockFile::Result::OtherHost) {
        const QString user =
            holder_.user.isEmpty() ? QString() : QStringLiteral(" (user %1)").arg(holder_.user);
        return QStringLiteral(
                   "%1 is marked as open on the computer %2%3 by its lock file %4, which cannot "
                   "be checked from here.\nChoose OK to %5 it all the same only when it is "
                   "closed there (then remove %4 to be asked no more); Cancel leaves it.")
            .arg(shown, holder_.host, user, lockShown, verb);
    }
    return QStringLiteral(
               "Whether %1 is open in another copy of the program cannot be told: %2, where its "
               "lock belongs, is %3.\nChoose OK to %4 it all the same only when no other copy "
               "has it open (remove %2 to be asked no more); Cancel leaves it.")
        .arg(shown, lockShown, kind_, verb);
}
