#pragma once
// The analyzer program's CRC-16: polynomial 0x1021, start value 0, bits fed from the most
// significant, no reflection, no final XOR and no trailing zero bits. The compiler stores it in
// the program it writes; the host checks it before it keeps or sends a program.
#include <cstddef>
#include <cstdint>

uint16_t Crc16Step(uint16_t reg, uint8_t byte);

// The register after feeding the checksummed bytes of a program image: bytes 0-25, then from
// byte 28 on up to and including the byte that completes the third pair of 0xFF bytes (or to
// the end of the image).
uint16_t ProgramChecksum(const uint8_t* image, size_t size);

// Whether `image` is a program as the compiler wrote it: as long as the shortest program (the
// header, two empty sections and the closing FF FF), ending in that closing FF FF, and holding
// in bytes 26-27 the check sum of its bytes. A program cut short, or with a byte changed after
// it was written, is not.
bool ProgramIsWhole(const uint8_t* image, size_t size);
