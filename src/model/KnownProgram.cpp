/*
 * Identifies an analyzer program by path, byte count and SHA-256 digest. The bytes themselves are
 * not kept, so a later check needs the bytes read again.
 */
#include "model/KnownProgram.h"

#include <QCryptographicHash>

namespace {

QByteArray Digest(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

KnownProgram::KnownProgram(SystemPath path, QByteArrayView bytes)
    : path_(std::move(path)), size_(bytes.size()), digest_(Digest(bytes)) {}

bool KnownProgram::Holds(QByteArrayView bytes) const {
    // The size is compared first, so bytes of another length are rejected without hashing.
    return bytes.size() == size_ && Digest(bytes) == digest_;
}

KnownProgram KnownProgram::At(SystemPath path) const {
    // Size and digest are copied unchanged; only the path differs.
    KnownProgram moved = *this;
    moved.path_ = std::move(path);
    return moved;
}
