#pragma once

// The analyzer program's CRC-16: polynomial 0x1021, start value 0, bits fed from the most
// significant, no reflection, no final XOR and no trailing zero bits.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wvcomp {

uint16_t Crc16Step(uint16_t reg, uint8_t byte);

// The register after feeding the checksummed bytes of a program image: bytes 0-25, then from
// byte 28 on up to and including the byte that completes the third pair of 0xFF bytes (or to
// the end of the image).
uint16_t ProgramChecksum(const uint8_t* image, size_t size);

}  // namespace wvcomp
