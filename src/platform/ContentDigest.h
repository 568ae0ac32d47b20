#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// A digest of a file's bytes, to tell whether a file still holds what this copy read or wrote
// (its times alone changing is no change). It guards against accidents, not against a writer who
// means to deceive: any change of a single 8-byte word always changes it, and it takes well under
// one instruction a byte, so reading a document whole costs nothing worth measuring.
class ContentDigest {
public:
    void AddData(QByteArrayView bytes);
    // 16 bytes; the same bytes given in any pieces give the same digest.
    QByteArray Result() const;

private:
    void Block(const unsigned char* block);

    std::uint64_t lanes_[2] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull};
    unsigned char pending_[16] = {};
    std::uint64_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};
