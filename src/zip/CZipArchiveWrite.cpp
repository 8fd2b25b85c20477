// Writing entries: local header, deflate, in-place patch of CRC and sizes.
#include "zip/CZipArchive.h"

#include "zip/CZipAttributeAccess.h"
#include "zip/CZipCodePage.h"
#include "zip/CZipException.h"
#include "zip/CZipInternalInfo.h"
#include "zip/WholeDeflate.h"
#include "zip/ZipByteOrder.h"
#include "zip/ZipDosTime.h"
#include "zip/ZipUnicodePath.h"

#include "platform/FileName.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// General purpose bits 1 and 2 tell readers how hard the entry was compressed.
uint16_t flagsForLevel(int level)
{
    // Per the ZIP format: 6 sets both bits (super fast), 4 bit 2 (fast), 2 bit 1 (maximum), and 0
    // means normal.
    switch (level) {
    case 1: return 6;
    case 2: return 4;
    case 8:
    case 9: return 2;
    default: return 0;
    }
}

QDateTime modificationTime(const struct stat &status)
{
    // The sub-millisecond part is dropped: 10 s and 123,456,789 ns give 10,123 ms.
    const qint64 milliseconds = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

} // namespace

ZipBeginResult CZipArchive::BeginEntry(const CFileHeader &source, int level, const QString &sourcePath)
{
    // A refusal returns the default result, whose Outcome is Refused, before anything is changed.
    if (IsArchiveClosed() || m_storage.IsReadOnly() || m_state != State::Idle
        || GetEntryCount() >= ZipConst::MaxEntries)
        return {};
    CFileHeader header = source;
    // The source is examined before anything is written; its failure still lets the entry begin.
    const ZipBeginResult result = ReadSourceInfo(header, sourcePath);
    PrepareAppend();
    if (header.Name.isEmpty())
        header.Name = QStringLiteral("file%1").arg(GetEntryCount() + 1);
    FillNewHeader(header, level);
    // Offsets are relative to the ZIP data, matching what CheckLocalHeader adds BytesBeforeZip
    // back to.
    header.LocalHeaderOffset = static_cast<uint32_t>(m_storage.Position() - m_centralDir.BytesBeforeZip());
    m_info = std::make_unique<CZipInternalInfo>(m_tracker);
    // The header joins the directory before the local record is written, so CurrentHeader finds
    // it; the local record carries zero CRC and sizes until EndEntry patches them.
    m_centralDir.Headers().push_back(header);
    m_currentEntry = GetEntryCount() - 1;
    const QByteArray local = header.LocalRecord();
    m_storage.Write(local.constData(), static_cast<size_t>(local.size()));
    if (header.Method == ZipConst::MethodDeflated)
        StartDeflate(level);
    m_state = State::Writing;
    return result;
}

ZipBeginResult CZipArchive::ReadSourceInfo(CFileHeader &header, const QString &sourcePath) const
{
    ZipBeginResult result;
    result.Outcome = ZipBeginResult::Status::Begun;
    if (sourcePath.isEmpty())
        return result;
    struct stat status {};
    // When stat fails, the DOS time passed in the caller's header stays.
    if (::stat(platform::EncodeFileName(sourcePath).constData(), &status) != 0) {
        result.Outcome = ZipBeginResult::Status::SourceUnreadable;
        result.ErrorCode = errno;
    } else {
        const ZipDosDateTime stamp = ToDosDateTime(modificationTime(status));
        header.DosTime = stamp.Time;
        header.DosDate = stamp.Date;
    }
    const platform::Result<uint32_t> attributes = m_attributes->Read(sourcePath);
    // Unreadable attributes fall back to the archive attribute.
    header.ExternalAttributes = attributes.value_or(ZipConst::AttributeArchive);
    // The first error wins: a stat failure is not overwritten by an attribute failure.
    if (!attributes && result) {
        result.Outcome = ZipBeginResult::Status::SourceUnreadable;
        result.ErrorCode = attributes.error().Code;
    }
    return result;
}

void CZipArchive::FillNewHeader(CFileHeader &header, int level) const
{
    header.StoredName = CZipCodePage::ToOem(header.Name);
    // The name's length must fit its 16-bit field in the stored code page.
    if (header.StoredName.size() > static_cast<qsizetype>(ZipConst::MaxFieldLength))
        throw CZipException(ZipCause::NameTooLong, m_storage.Path());
    header.Extra = ZipUnicodePath::WithUnicodePath(header.Extra, header.StoredName, header.Name);
    if (header.Extra.size() > static_cast<qsizetype>(ZipConst::MaxFieldLength))
        throw CZipException(ZipCause::Generic, m_storage.Path());
    // An overlong comment is cut rather than refused.
    header.Comment.truncate(static_cast<qsizetype>(ZipConst::MaxFieldLength));
    header.Signature = ZipConst::CentralHeaderSignature;
    header.VersionMadeBy = ZipConst::VersionMadeBy;
    header.VersionNeeded = ZipConst::VersionNeeded;
    // Directories are stored; the local header is written with the final method.
    const bool stored = header.Method == ZipConst::MethodStored || header.IsDirectory();
    header.Method = stored ? ZipConst::MethodStored : ZipConst::MethodDeflated;
    header.Flags = stored ? 0 : flagsForLevel(level);
    // Zeroed now because the local record is written before the data; EndEntry fills in the real
    // values.
    header.Crc32 = header.CompressedSize = header.UncompressedSize = 0;
    header.NameLength = static_cast<uint16_t>(header.StoredName.size());
    header.ExtraLength = static_cast<uint16_t>(header.Extra.size());
    header.CommentLength = static_cast<uint16_t>(CZipCodePage::ToAnsi(header.Comment).size());
    header.DiskNumberStart = 0;
}

void CZipArchive::PrepareAppend()
{
    // New entries overwrite the old directory from its position on; marking it changed makes the
    // close write it again.
    if (m_centralDir.IsDirectoryOnDisk()) {
        // The new entries go where the old directory was; it is written anew at the close.
        m_storage.Flush();
        m_storage.File().Truncate(m_centralDir.DirectoryPosition());
        m_centralDir.MarkDirectoryChanged();
    }
    m_storage.Flush();
    // Writing continues at the end of the file, after the last entry.
    m_storage.File().Seek(0, SEEK_END);
}

// Small and medium entries are deflated in one call, longer ones on as many threads as the
// machine has processors (EntryDeflater); the output goes straight to the storage, which
// buffers it.
void CZipArchive::StartDeflate(int level)
{
    // Each compressed block is written and counted at once, so CompressedCount always equals the
    // bytes in the file.
    m_info->Deflater = std::make_unique<EntryDeflater>(level, [this](const uint8_t *data, size_t count) {
        m_storage.Write(data, count);
        m_info->CompressedCount += count;
    });
}

bool CZipArchive::WriteEntryData(const void *data, size_t count)
{
    if (m_state != State::Writing)
        return false;
    // The limit is checked before anything is written, so a refused chunk leaves the entry
    // unchanged.
    if (m_info->UncompressedCount + count > ZipConst::MaxZip32Value)
        throw CZipException(ZipCause::TooLarge, m_storage.Path());
    if (count == 0)
        return true;
    // The CRC covers the uncompressed data, whichever method stores it.
    m_info->Crc = wholedeflate::Crc32(m_info->Crc, data, count);
    if (CurrentHeader().Method == ZipConst::MethodDeflated) {
        WriteDeflated(data, count);
    } else {
        m_storage.Write(data, count);
        m_info->CompressedCount += count;
    }
    m_info->UncompressedCount += count;
    return true;
}

void CZipArchive::WriteDeflated(const void *data, size_t count)
{
    const int code = m_info->Deflater->Write(static_cast<const uint8_t *>(data), count);
    CZipException::ThrowOnZlibError(code, m_storage.Path());
}

bool CZipArchive::EndEntry()
{
    if (m_state != State::Writing)
        return false;
    // The deflater is finished first, so its last compressed bytes are written and counted before
    // the sizes are recorded.
    if (CurrentHeader().Method == ZipConst::MethodDeflated)
        FinishDeflate();
    CFileHeader &header = CurrentHeader();
    header.Crc32 = m_info->Crc;
    // The uncompressed count fits 32 bits through WriteEntryData's limit.
    header.CompressedSize = static_cast<uint32_t>(m_info->CompressedCount);
    header.UncompressedSize = static_cast<uint32_t>(m_info->UncompressedCount);
    PatchLocalHeader(header);
    m_info.reset();
    m_state = State::Idle;
    m_currentEntry = -1;
    return true;
}

void CZipArchive::FinishDeflate()
{
    const int code = m_info->Deflater->Finish();
    // The deflater is dropped before any throw, so a failed finish leaves no deflater behind.
    m_info->Deflater.reset();
    CZipException::ThrowOnZlibError(code, m_storage.Path());
}

void CZipArchive::PatchLocalHeader(const CFileHeader &header)
{
    QByteArray fields;
    ZipBytes::Append32(fields, header.Crc32);
    ZipBytes::Append32(fields, header.CompressedSize);
    ZipBytes::Append32(fields, header.UncompressedSize);
    // Buffered entry data reaches the file before the direct seek, else it could be written after
    // the patch at the wrong place.
    m_storage.Flush();
    CBigFile &file = m_storage.File();
    // CRC, compressed size and uncompressed size lie next to each other in the local header, so a
    // single 12-byte write patches all three.
    file.Seek(m_centralDir.BytesBeforeZip() + header.LocalHeaderOffset + int64_t(ZipConst::LocalCrcOffset),
              SEEK_SET);
    file.Write(fields.constData(), static_cast<size_t>(fields.size()));
    // Back to the end, so the next entry or the directory is appended.
    file.Seek(0, SEEK_END);
}
