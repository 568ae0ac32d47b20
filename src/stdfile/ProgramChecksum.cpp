/*
 * Computes the image's CRC-16, leaving out bytes 26-27 that hold the stored sum, and compares the
 * two.
 */
#include "stdfile/ProgramChecksum.h"

namespace {

// 98 bytes of header, the step and the sequence sections each ending in 00 00 FF FF, and the
// closing FF FF.
constexpr size_t kShortestProgram = 98 + 4 + 4 + 2;

}  // namespace

uint16_t Crc16Step(uint16_t reg, uint8_t byte) {
    for (int bit = 7; bit >= 0; --bit) {
        const bool top = (reg & 0x8000u) != 0;
        reg = static_cast<uint16_t>((reg << 1) | ((byte >> bit) & 1u));
        if (top) reg ^= 0x1021u;
    }
    return reg;
}

uint16_t ProgramChecksum(const uint8_t* image, size_t size) {
    uint16_t reg = 0;
    for (size_t i = 0; i < 26 && i < size; ++i) reg = Crc16Step(reg, image[i]);
    int pairs = 0;
    for (size_t i = 28; i < size; ++i) {
        reg = Crc16Step(reg, image[i]);
        // Any 0xFF after a 0xFF is a pair, so three in a row make two; byte 27 may begin the
        // first.
        if (image[i] == 0xFF && image[i - 1] == 0xFF && ++pairs == 3) break;
    }
    return reg;
}

bool ProgramIsWhole(const uint8_t* image, size_t size) {
    // Checked first, so bytes size-2 and 26-27 exist.
    if (size < kShortestProgram || image[size - 2] != 0xFF || image[size - 1] != 0xFF) {
        return false;
    }
    // The stored sum is read high byte first, from byte 26.
    const uint16_t stored = static_cast<uint16_t>(image[26] << 8 | image[27]);
    return stored == ProgramChecksum(image, size);
}
