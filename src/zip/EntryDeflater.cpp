/*
 * Keeps an entry's data in memory until it would pass the whole-entry limit. At that point it
 * switches to a ParallelDeflate stream, fed first with the kept bytes. Finish either ends that
 * stream or compresses the kept bytes in one libdeflate call. m_code holds the first failure, and
 * every later call returns it.
 */
#include "zip/EntryDeflater.h"

#include "zip/WholeDeflate.h"

#include <zlib.h>

#include <utility>

EntryDeflater::EntryDeflater(int level, Sink sink, size_t wholeEntryLimit)
    : m_level(level)
    , m_sink(std::move(sink))
    , m_wholeEntryLimit(wholeEntryLimit)
{
}

EntryDeflater::~EntryDeflater() = default;

int EntryDeflater::Write(const uint8_t *data, size_t count)
{
    if (m_code != Z_OK)
        return m_code;
    if (m_stream)
        return m_code = m_stream->Write(data, count);
    // With the 32 MiB limit, 30 MiB kept and a 4 MiB write: the write does not fit, so streaming
    // starts with the 30 MiB and then takes the 4 MiB.
    if (m_whole.size() + count <= m_wholeEntryLimit) {
        m_whole.insert(m_whole.end(), data, data + count);
        return m_code;
    }
    if (streamFromHere() != Z_OK)
        return m_code;
    return m_code = m_stream->Write(data, count);
}

int EntryDeflater::Finish()
{
    if (m_code != Z_OK)
        return m_code;
    if (m_stream)
        return m_code = m_stream->Finish();
    return compressWhole();
}

// What was kept so far becomes the start of the stream.
int EntryDeflater::streamFromHere()
{
    m_stream = std::make_unique<ParallelDeflate>(m_level, ParallelDeflate::DefaultThreads(), m_sink);
    m_code = m_stream->Write(m_whole.data(), m_whole.size());
    // Swapping with an empty vector releases the memory, which clear would keep.
    std::vector<uint8_t>().swap(m_whole);
    return m_code;
}

int EntryDeflater::compressWhole()
{
    std::vector<uint8_t> stream;
    if (!wholedeflate::Compress(m_level, m_whole.data(), m_whole.size(), &stream))
        return m_code = Z_MEM_ERROR;
    std::vector<uint8_t>().swap(m_whole);
    m_sink(stream.data(), stream.size());
    return m_code;
}
