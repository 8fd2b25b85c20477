/*
 * Thin wrappers over libdeflate. Compressors for each level and one decompressor are created
 * lazily for each thread and then reused. Compress sizes its output to the library's bound and
 * then trims it; Decompress demands the exact output size; Crc32 forwards to the library.
 */
#include "zip/WholeDeflate.h"

#include <libdeflate.h>

#include <array>
#include <memory>

namespace wholedeflate {

namespace {

constexpr int kLevels = 10;

struct CompressorFree {
    void operator()(libdeflate_compressor *compressor) const { libdeflate_free_compressor(compressor); }
};
struct DecompressorFree {
    void operator()(libdeflate_decompressor *decompressor) const { libdeflate_free_decompressor(decompressor); }
};

libdeflate_compressor *CompressorFor(int level)
{
    // thread_local keeps threads from sharing one compressor; each thread's compressors are freed
    // by CompressorFree when that thread ends.
    thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorFree>, kLevels> compressors;
    auto &compressor = compressors[size_t(level)];
    // A failed allocation leaves the slot empty, so the next call tries again; meanwhile the
    // caller gets null.
    if (!compressor)
        compressor.reset(libdeflate_alloc_compressor(level));
    return compressor.get();
}

libdeflate_decompressor *Decompressor()
{
    // Allocated once per thread on first use; if that allocation fails, the pointer stays null for
    // the rest of the thread's life.
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

} // namespace

bool Compress(int level, const uint8_t *data, size_t size, std::vector<uint8_t> *stream)
{
    // Levels outside 0–9 become 6; for example zlib's default of -1 maps to 6.
    libdeflate_compressor *compressor = CompressorFor(level < 0 || level >= kLevels ? 6 : level);
    if (!compressor)
        return false;
    // The output is sized for the worst case, so one call always has room; it is trimmed to the
    // real length afterwards.
    stream->resize(libdeflate_deflate_compress_bound(compressor, size));
    const size_t written = libdeflate_deflate_compress(compressor, data, size, stream->data(), stream->size());
    // The bound always fits; nothing written would mean a broken library.
    if (written == 0)
        return false;
    stream->resize(written);
    return true;
}

bool Decompress(const uint8_t *stream, size_t streamSize, uint8_t *output, size_t size)
{
    libdeflate_decompressor *decompressor = Decompressor();
    if (!decompressor)
        return false;
    // Without a place for the actual size libdeflate insists on exactly `size` bytes.
    return libdeflate_deflate_decompress(decompressor, stream, streamSize, output, size, nullptr)
           == LIBDEFLATE_SUCCESS;
}

uint32_t Crc32(uint32_t crc, const void *data, size_t size)
{
    return libdeflate_crc32(crc, data, size);
}

} // namespace wholedeflate
