#pragma once

#include "zip/ParallelDeflate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Deflates the data of one entry. An entry of up to WholeEntryLimit bytes is kept in memory and
// compressed in one call of libdeflate, several times faster than zlib at the same level and
// no larger; a longer one streams through ParallelDeflate from the moment it passes the limit,
// so memory stays bounded whatever the entry's size. Either way the result is one raw deflate
// stream.
//
// Results are zlib codes: Z_OK or the first error; after an error nothing more reaches the sink.
class EntryDeflater
{
public:
    using Sink = ParallelDeflate::Sink;

    static constexpr size_t WholeEntryLimit = 32 * 1024 * 1024;

    // `wholeEntryLimit` other than the default only for tests.
    EntryDeflater(int level, Sink sink, size_t wholeEntryLimit = WholeEntryLimit);
    EntryDeflater(const EntryDeflater &) = delete;
    EntryDeflater &operator=(const EntryDeflater &) = delete;
    ~EntryDeflater();

    int Write(const uint8_t *data, size_t count);
    int Finish();

private:
    int streamFromHere();
    int compressWhole();

    const int m_level;
    const Sink m_sink;
    const size_t m_wholeEntryLimit;
    std::vector<uint8_t> m_whole;
    std::unique_ptr<ParallelDeflate> m_stream;
    int m_code = 0;
};
