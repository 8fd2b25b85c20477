// Reading entries: local-header checks, stored and deflated data, CRC and data descriptor.
#include "zip/CZipArchive.h"

#include "zip/CZipAttributeAccess.h"
#include "zip/CZipException.h"
#include "zip/CZipInternalInfo.h"
#include "zip/EntryDeflater.h"
#include "zip/WholeDeflate.h"
#include "zip/ZipByteOrder.h"
#include "zip/ZipDosTime.h"

#include "platform/FileTime.h"

#include <algorithm>
#include <cstring>

namespace {

// Negative window bits make zlib inflate raw deflate data with a 32 KiB window and no zlib header
// or trailer, which is how ZIP entries store it.
constexpr int kWindowBits = -15;

// Stored blocks, deflate's worst case, add 5 bytes to every 65,535.
constexpr uint64_t kLargestWholeStream = EntryDeflater::WholeEntryLimit + EntryDeflater::WholeEntryLimit / 8192 + 1024;

// An entry that its writer could have deflated in one call is inflated in one call too.
bool IsInflatedWhole(const CFileHeader &header)
{
    // Both limits are checked: a small uncompressed size alone would let a huge CompressedSize set
    // the size of the buffer ReadInflatedWhole allocates.
    return header.Method == ZipConst::MethodDeflated && header.UncompressedSize <= EntryDeflater::WholeEntryLimit
           && header.CompressedSize <= kLargestWholeStream;
}

// An unpacked file has just been written, so its access time is the present.
bool SetLastWriteTime(const QString &path, const QDateTime &lastWrite)
{
    const qint64 milliseconds = lastWrite.toMSecsSinceEpoch();
    // Milliseconds are split into seconds and nanoseconds: 10,123 ms becomes 10 s and 123,000,000
    // ns.
    const qint64 fileTime = platform::FileTimeFromUnix(milliseconds / 1000, (milliseconds % 1000) * 1000000);
    return platform::SetModificationTimeAccessedNow(path, fileTime).has_value();
}

} // namespace

bool CZipArchive::OpenEntry(int index)
{
    if (!IsIndexValid(index) || m_state != State::Idle)
        return false;
    // Buffered writes reach the file before it is read directly through File().
    m_storage.Flush();
    const CFileHeader &header = m_centralDir.Headers()[static_cast<size_t>(index)];
    const bool knownMethod = header.Method == ZipConst::MethodStored || header.Method == ZipConst::MethodDeflated;
    const bool storedSizesAgree = header.Method != ZipConst::MethodStored
                                  || header.CompressedSize == header.UncompressedSize;
    // The central header is checked before any state changes: an encrypted entry, an unknown
    // method or a stored entry whose two sizes differ is a corrupt archive.
    if ((header.Flags & ZipConst::FlagEncrypted) != 0 || !knownMethod || !storedSizesAgree)
        throw CZipException(ZipCause::BadArchive, m_storage.Path());
    m_info = std::make_unique<CZipInternalInfo>(m_tracker);
    m_currentEntry = index;
    // The state is set before CheckLocalHeader, which may throw; the archive must then be closed
    // with AfterError.
    m_state = State::Reading;
    CheckLocalHeader(header);
    m_storage.File().Seek(m_dataOffset, SEEK_SET);
    // Only streamed entries get an inflate stream; StreamActive tells CloseEntry to call
    // inflateEnd.
    if (header.Method == ZipConst::MethodDeflated && !IsInflatedWhole(header)) {
        CZipException::ThrowOnZlibError(inflateInit2(&m_info->Stream, kWindowBits), m_storage.Path());
        m_info->StreamActive = true;
    }
    // These counters bound every later read to the sizes the central directory announces.
    m_info->CompressedLeft = header.CompressedSize;
    m_info->UncompressedLeft = header.UncompressedSize;
    return true;
}

void CZipArchive::CheckLocalHeader(const CFileHeader &header)
{
    // BytesBeforeZip is added because the stored offsets count from the start of the ZIP data, not
    // of the file.
    const int64_t position = m_centralDir.BytesBeforeZip() + header.LocalHeaderOffset;
    uint8_t local[ZipConst::LocalHeaderSize];
    CBigFile &file = m_storage.File();
    file.Seek(position, SEEK_SET);
    if (file.Read(local, sizeof local) != sizeof local)
        throw CZipException(ZipCause::BadArchive, m_storage.Path());
    const uint16_t flags = ZipBytes::Get16(local + 6);
    m_hasDataDescriptor = (flags & ZipConst::FlagDataDescriptor) != 0;
    // With a data descriptor the local header may hold zeros for CRC and sizes, so they are
    // compared only without one.
    const bool sizesAgree = m_hasDataDescriptor
                            || (ZipBytes::Get32(local + 14) == header.Crc32
                                && ZipBytes::Get32(local + 18) == header.CompressedSize
                                && ZipBytes::Get32(local + 22) == header.UncompressedSize);
    // The extra length is not compared, since local and central extra fields may differ.
    if (ZipBytes::Get32(local) != ZipConst::LocalHeaderSignature || ZipBytes::Get16(local + 8) != header.Method
        || ZipBytes::Get16(local + 26) != header.NameLength || !sizesAgree)
        throw CZipException(ZipCause::BadArchive, m_storage.Path());
    const int64_t nameAndExtra = int64_t(ZipBytes::Get16(local + 26)) + ZipBytes::Get16(local + 28);
    // Data begins after the fixed header plus name and extra: offset 100, no leading bytes, name 8
    // and extra 4 give 100 + 30 + 12 = 142.
    m_dataOffset = position + int64_t(ZipConst::LocalHeaderSize) + nameAndExtra;
}

size_t CZipArchive::ReadEntryData(void *buffer, size_t capacity)
{
    if (m_state != State::Reading)
        return 0;
    // Clamped to what the entry still holds, so nothing past the announced size is delivered and
    // the end returns 0, a count below any nonzero capacity.
    const auto wanted = static_cast<size_t>(std::min<uint64_t>(capacity, m_info->UncompressedLeft));
    if (wanted == 0)
        return 0;
    auto *bytes = static_cast<uint8_t *>(buffer);
    const size_t produced = CurrentHeader().Method == ZipConst::MethodDeflated ? ReadDeflated(bytes, wanted)
                                                                               : ReadStored(bytes, wanted);
    // The CRC runs over the delivered bytes and is compared in CloseEntry.
    m_info->Crc = wholedeflate::Crc32(m_info->Crc, bytes, produced);
    m_info->UncompressedLeft -= produced;
    return produced;
}

size_t CZipArchive::ReadStored(uint8_t *buffer, size_t count)
{
    // The directory promised these bytes; a short read means a truncated archive.
    if (m_storage.File().Read(buffer, count) != count)
        throw CZipException(ZipCause::BadArchive, m_storage.Path());
    m_info->CompressedLeft -= count;
    return count;
}

size_t CZipArchive::ReadDeflated(uint8_t *buffer, size_t count)
{
    if (IsInflatedWhole(CurrentHeader()))
        return ReadInflatedWhole(buffer, count);
    z_stream &stream = m_info->Stream;
    // A stream that ended before the size the headers announce is corrupt.
    if (m_info->StreamEnded)
        throw CZipException(ZipCause::BadArchive, m_storage.Path());
    size_t produced = 0;
    while (produced < count) {
        // Input is refilled only when zlib has used it all, and never beyond the entry's
        // compressed bytes.
        if (stream.avail_in == 0 && m_info->CompressedLeft > 0)
            ReadCompressedInput();
        stream.next_out = buffer + produced;
        stream.avail_out = static_cast<uInt>(count - produced);
        const int code = inflate(&stream, Z_SYNC_FLUSH);
        // Output is counted from avail_out, since inflate may fill only part of the space per
        // call.
        produced = count - stream.avail_out;
        if (code == Z_STREAM_END) {
            m_info->StreamEnded = true;
            break;
        }
        CZipException::ThrowOnZlibError(code, m_storage.Path());
    }
    // A stream that ends short of the announced size is corrupt: with 1,000 bytes announced and
    // the stream ending after 900, produced 900 is below 1,000 left.
    if (m_info->StreamEnded && produced < m_info->UncompressedLeft)
        throw CZipException(ZipCause::BadArchive, m_storage.Path());
    return produced;
}

// The whole stream is inflated at the first read. It must hold exactly the size the headers
// announce: less or more is a corrupt archive.
size_t CZipArchive::ReadInflatedWhole(uint8_t *buffer, size_t count)
{
    std::vector<uint8_t> &inflated = m_info->Inflated;
    // Only the first read finds nothing taken and nothing held; zero-size entries never get here,
    // because ReadEntryData returns 0 first.
    if (m_info->InflatedTaken == 0 && inflated.empty()) {
        std::vector<uint8_t> stream(static_cast<size_t>(m_info->CompressedLeft));
        if (m_storage.File().Read(stream.data(), stream.size()) != stream.size())
            throw CZipException(ZipCause::BadArchive, m_storage.Path());
        m_info->CompressedLeft = 0;
        inflated.resize(static_cast<size_t>(m_info->UncompressedLeft));
        if (!wholedeflate::Decompress(stream.data(), stream.size(), inflated.data(), inflated.size()))
            throw CZipException(ZipCause::BadArchive, m_storage.Path());
    }
    // Later reads copy from the held buffer: a 1,000,000-byte entry read in 640,000-byte chunks
    // yields 640,000, then 360,000.
    const size_t taken = std::min(count, inflated.size() - m_info->InflatedTaken);
    std::memcpy(buffer, inflated.data() + m_info->InflatedTaken, taken);
    m_info->InflatedTaken += taken;
    return taken;
}

void CZipArchive::ReadCompressedInput()
{
    // The read never goes beyond this entry's compressed data into the next header.
    const auto count = static_cast<size_t>(std::min<uint64_t>(m_info->Buffer.Size(), m_info->CompressedLeft));
    if (m_storage.File().Read(m_info->Buffer.Data(), count) != count)
        throw CZipException(ZipCause::BadArchive, m_storage.Path());
    m_info->CompressedLeft -= count;
    m_info->Stream.next_in = m_info->Buffer.Data();
    m_info->Stream.avail_in = static_cast<uInt>(count);
}

bool CZipArchive::CloseEntry(const QString &outputPath)
{
    if (m_state != State::Reading)
        return false;
    const CFileHeader &header = CurrentHeader();
    // The CRC is checked only after a complete read, so an entry left early, as on a cancel,
    // closes without it.
    if (m_info->UncompressedLeft == 0 && m_info->Crc != header.Crc32)
        throw CZipException(ZipCause::BadCrc, m_storage.Path());
    if (m_info->StreamActive) {
        m_info->StreamActive = false;
        inflateEnd(&m_info->Stream);
    }
    // Metadata is set only when an output path is given; an empty path counts as success.
    const bool metadataSet = outputPath.isEmpty() || ApplyEntryMetadata(header, outputPath);
    if (m_hasDataDescriptor)
        CheckDataDescriptor(header);
    // The entry's state is dropped only after the descriptor check, which may throw.
    m_info.reset();
    m_state = State::Idle;
    m_currentEntry = -1;
    // Only the metadata can make a completed close return false.
    return metadataSet;
}

bool CZipArchive::ApplyEntryMetadata(const CFileHeader &header, const QString &outputPath) const
{
    const QDateTime lastWrite = FromDosDateTime(header.DosDate, header.DosTime);
    // An invalid DOS time skips the time but still applies the attributes; either failing makes
    // the result false.
    const bool timeSet = lastWrite.isValid() && SetLastWriteTime(outputPath, lastWrite);
    const bool attributesSet = m_attributes->Apply(outputPath, header.ExternalAttributes).has_value();
    return timeSet && attributesSet;
}

void CZipArchive::CheckDataDescriptor(const CFileHeader &header)
{
    uint8_t record[4 + ZipConst::DataDescriptorSize];
    CBigFile &file = m_storage.File();
    // The descriptor follows the compressed data, so its position is the data offset plus
    // CompressedSize.
    file.Seek(m_dataOffset + int64_t(header.CompressedSize), SEEK_SET);
    const size_t available = file.Read(record, sizeof record);
    // The signature in front of the descriptor is optional.
    const size_t start = available >= 4 && ZipBytes::Get32(record) == ZipConst::DataDescriptorSignature ? 4 : 0;
    // After the optional signature come CRC, compressed size and uncompressed size, 4 bytes each;
    // a record too short to hold them is corrupt.
    if (available < start + ZipConst::DataDescriptorSize || ZipBytes::Get32(record + start) != header.Crc32
        || ZipBytes::Get32(record + start + 4) != header.CompressedSize
        || ZipBytes::Get32(record + start + 8) != header.UncompressedSize)
        throw CZipException(ZipCause::BadArchive, m_storage.Path());
}
