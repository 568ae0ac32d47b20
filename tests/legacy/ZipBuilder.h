#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// Builds ZIP archives byte by byte, so the legacy import tests make their old archives without
// zip or Python. A member may be a symbolic link (Unix attributes, its data the link target),
// compressed (deflate), or listed with a size of its own instead of its data's.
namespace ziptest {

struct Member {
    QString name;
    QByteArray data;
    bool symlink = false;
    bool deflate = false;
    qint64 listedSize = -1;  // the unpacked size the archive states; -1: the data's
};

// The raw deflate stream of `bytes` (zlib's stream without its header and checksum).
inline QByteArray Deflate(const QByteArray& bytes) {
    const QByteArray zlib = qCompress(bytes, 9);  // 4 bytes of length, then the zlib stream
    return zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
}

inline uint32_t Crc32(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void Put16(QByteArray& out, uint32_t v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
inline void Put32(QByteArray& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline QByteArray Build(const QList<Member>& members) {
    QByteArray out;
    QByteArray central;
    for (const Member& m : members) {
        const QByteArray name = m.name.toLatin1();
        const uint32_t crc = Crc32(m.data);
        const QByteArray stored = m.deflate ? Deflate(m.data) : m.data;
        const uint32_t method = m.deflate ? 8 : 0;
        const uint32_t size = uint32_t(m.listedSize >= 0 ? m.listedSize : m.data.size());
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
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(members.size()));
    Put16(out, uint32_t(members.size()));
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
