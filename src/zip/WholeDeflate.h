#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One-call deflate and inflate of data held in memory, through libdeflate. Each thread keeps
// one compressor per level and one decompressor, so that small files do not pay for setting
// them up again.
namespace wholedeflate {

// The raw deflate stream of `data` at zlib's `level` (0–9); false when memory ran out.
bool Compress(int level, const uint8_t *data, size_t size, std::vector<uint8_t> *stream);

// Inflates `stream` into exactly `size` bytes at `output`; false when the stream is corrupt
// or holds more or less than `size` bytes.
bool Decompress(const uint8_t *stream, size_t streamSize, uint8_t *output, size_t size);

// The CRC-32 of ZIP and gzip, continued from `crc`.
uint32_t Crc32(uint32_t crc, const void *data, size_t size);

} // namespace wholedeflate
