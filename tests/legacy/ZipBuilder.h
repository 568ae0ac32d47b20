#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

// Builds ZIP archives byte by byte, so the legacy import tests make their old archives without
// zip or Python. A member may be a symbolic link (Unix attributes, its data the link target),
// compressed (deflate), listed with a size of its own instead of its data's, or packed once for
// many members. More than 65,535 members get the 64-bit end records.
namespace ziptest {

// A member's bytes as the archive stores them, with the CRC of the bytes they unpack to.
struct Packed {
    QByteArray stored;
    uint32_t crc = 0;
    bool deflate = false;
    qint64 size = 0;  // unpacked
};

struct Member {
    Member(QString name, QByteArray data = {}, bool symlink = false, bool deflate = false,
           qint64 listedSize = -1)
        : name(std::move(name)),
          data(std::move(data)),
          symlink(symlink),
          deflate(deflate),
          listedSize(listedSize) {}
    // A member of bytes packed once for many members.
    Member(QString name, Packed packed, qint64 listedSize = -1)
        : name(std::move(name)), listedSize(listedSize), packed(std::move(packed)) {}

    QString name;
    QByteArray data;
    bool symlink = false;
    bool deflate = false;
    qint64 listedSize = -1;  // the unpacked size the archive states; -1: the data's
    Packed packed;           // when it holds bytes: stored as they are, `data` and `deflate` unused
};

// The raw deflate stream of `bytes` (zlib's stream without its header and checksum).
inline QByteArray Deflate(const QByteArray& bytes) {
    const QByteArray zlib = qCompress(bytes, 9);  // 4 bytes of length, then the zlib stream
    return zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
}

inline uint32_t Crc32(const QByteArray& bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// `bytes` packed once, to be stored in many members.
inline Packed Pack(const QByteArray& bytes, bool deflate) {
    return {deflate ? Deflate(bytes) : bytes, Crc32(bytes), deflate, bytes.size()};
}

inline void Put16(QByteArray& out, uint32_t v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
inline void Put32(QByteArray& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void Put64(QByteArray& out, uint64_t v) {
    Put32(out, uint32_t(v & 0xFFFFFFFFu));
    Put32(out, uint32_t(v >> 32));
}

inline QByteArray Build(const QList<Member>& members) {
    QByteArray out;
    QByteArray central;
    for (const Member& m : members) {
        const QByteArray name = m.name.toLatin1();
        const Packed packed = m.packed.stored.isEmpty() ? Pack(m.data, m.deflate) : m.packed;
        const uint32_t crc = packed.crc;
        const QByteArray& stored = packed.stored;
        const uint32_t method = packed.deflate ? 8 : 0;
        const uint32_t size = uint32_t(m.listedSize >= 0 ? m.listedSize : packed.size);
        const uint32_t offset = uint32_t(out.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);  // version needed
        Put16(out, 0);   // flags
        Put16(out, method);
        Put16(out, 0);     // time
        Put16(out, 0x21);  // date 1980-01-01
        Put32(out, crc);
        Put32(out, uint32_t(stored.size()));
        Put32(out, size);
        Put16(out, uint32_t(name.size()));
        Put16(out, 0);
        out += name;
        out += stored;

        Put32(central, 0x02014b50);
        Put16(central, (3u << 8) | 20u);  // made on Unix
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, method);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, uint32_t(stored.size()));
        Put32(central, size);
        Put16(central, uint32_t(name.size()));
        Put16(central, 0);  // extra
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, (m.symlink ? 0120777u : 0100644u) << 16);
        Put32(central, offset);
        central += name;
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    const uint64_t count = uint64_t(members.size());
    if (count > 0xFFFF) {
        const uint64_t record = uint64_t(out.size());
        Put32(out, 0x06064b50);  // the 64-bit end of the central directory
        Put64(out, 44);
        Put16(out, 45);
        Put16(out, 45);
        Put32(out, 0);
        Put32(out, 0);
        Put64(out, count);
        Put64(out, count);
        Put64(out, uint64_t(central.size()));
        Put64(out, centralOffset);
        Put32(out, 0x07064b50);  // and where it is
        Put32(out, 0);
        Put64(out, record);
        Put32(out, 1);
    }
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(std::min<uint64_t>(count, 0xFFFF)));
    Put16(out, uint32_t(std::min<uint64_t>(count, 0xFFFF)));
    Put32(out, uint32_t(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

// Lines joined with CR LF, each line ended by one.
inline QByteArray CrLf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace ziptest
