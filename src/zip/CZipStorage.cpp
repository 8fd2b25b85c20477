/*
 * The archive file plus a write buffer of ZipConst::OutputBufferSize bytes. Open either opens by
 * path or adopts a duplicated descriptor, then Ready resets the buffer and marks the storage open.
 * Write gathers small writes in the buffer and passes large ones straight to the file.
 * m_currentDisk doubles as the open flag: -1 means closed, 0 means open.
 */
#include "zip/CZipStorage.h"

#include "zip/CZipException.h"
#include "zip/ZipConstants.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

BigFileMode fileMode(ZipOpenMode mode)
{
    switch (mode) {
    case ZipOpenMode::Create: return BigFileMode::CreateReadWrite;
    case ZipOpenMode::Open: return BigFileMode::OpenReadWrite;
    case ZipOpenMode::OpenReadOnly: return BigFileMode::OpenRead;
    }
    // Reached only for a value outside the enum; it falls back to read-only.
    return BigFileMode::OpenRead;
}

} // namespace

CZipStorage::CZipStorage() = default;

void CZipStorage::Open(const QString &path, ZipOpenMode mode)
{
    m_file.Open(path, fileMode(mode));
    Ready(mode);
}

void CZipStorage::Open(int descriptor, const QString &path, ZipOpenMode mode)
{
    m_file.OpenDuplicate(descriptor, path);
    if (mode == ZipOpenMode::Create)
        m_file.Truncate(0);
    // Both Open paths begin at offset 0, so Position and the following writes count from the
    // file's start.
    m_file.Seek(0, SEEK_SET);
    Ready(mode);
}

void CZipStorage::Ready(ZipOpenMode mode)
{
    m_buffer.Allocate(ZipConst::OutputBufferSize);
    m_bufferFill = 0;
    m_readOnly = mode == ZipOpenMode::OpenReadOnly;
    m_currentDisk = 0;
}

void CZipStorage::Close(ZipCloseMode mode)
{
    if (IsClosed())
        return;
    // The storage is marked closed first, so even if Flush below throws, a second Close returns at
    // once.
    m_currentDisk = -1;
    if (mode == ZipCloseMode::AfterError) {
        m_bufferFill = 0;
        m_file.Abandon();
        return;
    }
    try {
        Flush();
        m_file.Close();
    } catch (...) {
        // The pending bytes are dropped before rethrowing, since the file they belonged to is
        // abandoned.
        m_bufferFill = 0;
        m_file.Abandon();
        throw;
    }
}

void CZipStorage::Write(const void *data, size_t count)
{
    // The check counts buffered bytes and runs before anything is copied, so a refused write
    // changes nothing.
    if (static_cast<uint64_t>(Position()) + count > ZipConst::MaxArchiveSize)
        throw CZipException(ZipCause::TooLarge, Path());
    const auto *bytes = static_cast<const uint8_t *>(data);
    while (count > 0) {
        // With nothing pending, a write of at least one full buffer goes straight to the file;
        // byte order is kept because no earlier bytes wait in the buffer.
        if (m_bufferFill == 0 && count >= m_buffer.Size()) {
            m_file.Write(bytes, count);
            return;
        }
        const size_t part = std::min(count, m_buffer.Size() - m_bufferFill);
        std::memcpy(m_buffer.Data() + m_bufferFill, bytes, part);
        m_bufferFill += part;
        bytes += part;
        count -= part;
        if (m_bufferFill == m_buffer.Size())
            Flush();
    }
}

void CZipStorage::Flush()
{
    if (m_bufferFill == 0)
        return;
    const size_t fill = m_bufferFill;
    // The fill is reset before writing, so a write that throws leaves the buffer empty instead of
    // resending it on a later Flush.
    m_bufferFill = 0;
    m_file.Write(m_buffer.Data(), fill);
}

int64_t CZipStorage::Position() const
{
    // Buffered bytes count as already written: a file at offset 1000 with 24 bytes buffered gives
    // 1024.
    return m_file.Position() + static_cast<int64_t>(m_bufferFill);
}
