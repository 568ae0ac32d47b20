#pragma once

#include <QByteArray>
#include <algorithm>
#include <cstdint>

#include "stdfile/ProgramChecksum.h"

// An analyzer program whose own check sum holds, as a download sends and a document keeps one: a
// header labelled "JOB", two empty sections, `records`, the closing FF FF. 108 bytes more than
// the records.
inline QByteArray WholeProgramOf(const QByteArray& records) {
    QByteArray image(98, '\0');
    image[0] = 'J';
    image[1] = 'O';
    image[2] = char('B' | 0x80);
    image[19] = char(128);  // points
    image += QByteArray::fromHex("0000FFFF0000FFFF") + records + QByteArray::fromHex("FFFF");
    const uint16_t sum =
        ProgramChecksum(reinterpret_cast<const uint8_t*>(image.constData()), size_t(image.size()));
    image[26] = char(sum >> 8);
    image[27] = char(sum & 0xFF);
    return image;
}

// One `size` bytes long (108 at least), its records all `fill`.
inline QByteArray WholeProgram(qsizetype size, char fill = 'R') {
    return WholeProgramOf(QByteArray(std::max<qsizetype>(size - 108, 0), fill));
}
