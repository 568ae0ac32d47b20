#include "document/DocumentLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include "platform/NativeFiles.h"
#include "platform/NativeName.h"
#include "platform/SessionServices.h"

namespace {

// The lock the session's document holds.
struct HeldLock {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Document;
    DocumentLock lock;
};

HeldLock& TheHeldLock() { return SessionServices::Current().Own<HeldLock>(); }

}  // namespace

DocumentLock::DocumentLock() = default;
DocumentLock::~DocumentLock() = default;
DocumentLock::DocumentLock(DocumentLock&&) noexcept = default;
DocumentLock& DocumentLock::operator=(DocumentLock&&) noexcept = default;

QString DocumentLock::LockFilePath(const QString& path) {
    // The runtime folder is the user's own, and the system empties it when the user logs out.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return QString();
    // One document reached through two names (a link to it, "..") has one lock.
    QString whole = CanonicalPathOf(path);
    if (whole.isEmpty()) whole = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray tag =
        QCryptographicHash::hash(NativeName(whole), QCryptographicHash::Sha1).toHex();
    return folder + QStringLiteral("/VORN-QEX/") + QString::fromLatin1(tag) +
           QStringLiteral(".lock");
}

DocumentLock DocumentLock::Take(const QString& path, Outcome* outcome) {
    DocumentLock taken;
    taken.lockPath_ = LockFilePath(path);
    *outcome = Outcome::Unavailable;
    if (taken.lockPath_.isEmpty()) return taken;
    HeldLock& held = TheHeldLock();
    if (held.lock.file_ && held.lock.lockPath_ == taken.lockPath_) {
        *outcome = Outcome::Taken;
        return std::move(held.lock);
    }
    MakeFolderPath(QFileInfo(taken.lockPath_).path());
    taken.file_ = std::make_unique<QLockFile>(taken.lockPath_);
    // Only a lock whose holder is gone is stale, however long a copy keeps its document open.
    taken.file_->setStaleLockTime(0);
    if (taken.file_->tryLock(0)) {
        *outcome = Outcome::Taken;
        return taken;
    }
    if (taken.file_->error() == QLockFile::LockFailedError) *outcome = Outcome::HeldElsewhere;
    taken.file_.reset();
    return taken;
}

void DocumentLock::Keep(DocumentLock lock) { TheHeldLock().lock = std::move(lock); }

void DocumentLock::GiveBack(DocumentLock lock) {
    HeldLock& held = TheHeldLock();
    if (!held.lock.file_) held.lock = std::move(lock);
}

void DocumentLock::Release() {
    if (!SessionServices::IsOpen()) return;
    TheHeldLock().lock = DocumentLock();
}

QString DocumentLock::HeldElsewhereText(const QString& path) {
    return QStringLiteral(
               "%1 is open in another copy of the program.\nWork on it in that copy, or close it "
               "there and open it again here.")
        .arg(QDir::toNativeSeparators(path));
}
