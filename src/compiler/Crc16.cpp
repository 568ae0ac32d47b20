/*
 * Computes the analyzer program's CRC-16 one bit at a time, shifting each byte into the register
 * most significant bit first.
 */
#include "compiler/Crc16.h"

namespace wvcomp {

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
    // Bytes 26 and 27 are never fed. Pairs can overlap, so FF FF FF counts as two pairs.
    for (size_t i = 28; i < size; ++i) {
        reg = Crc16Step(reg, image[i]);
        if (image[i] == 0xFF && image[i - 1] == 0xFF && ++pairs == 3) break;
    }
    return reg;
}

}  // namespace wvcomp
