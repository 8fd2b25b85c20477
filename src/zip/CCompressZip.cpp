/*
 * Compresses a single file into a new zip archive through m_archive. Compress runs Begin, then
 * CompressInto inside Guarded, then Finish. Begin clears earlier errors and closes any open
 * archive. Guarded turns a failed result or a thrown exception into a ZipResult and discards the
 * partial output. Finish copies the error text into the request and calls its progress callback
 * once more. m_partial names the output that must be emptied or removed if a failure happens while
 * the archive is being written.
 */
#include "zip/CCompressZip.h"

#include "zip/CBigFile.h"
#include "zip/CZipAttributeAccess.h"
#include "zip/CZipException.h"
#include "zip/CZipFileException.h"

#include "platform/ErrorText.h"
#include "platform/FileName.h"

#include <unistd.h>

CCompressZip::CCompressZip() : m_attributes(&CZipAttributeAccess::Default())
{
}

CCompressZip::~CCompressZip() = default;

void CCompressZip::SetAttributeAccess(const CZipAttributeAccess &access)
{
    // Only the address is stored, so access must outlive its use by this object.
    m_attributes = &access;
    m_archive.SetAttributeAccess(access);
}

QString CCompressZip::OwnArchiveComment()
{
    return QStringLiteral("Compressed by Zelvaron");
}

bool CCompressZip::IsOwnArchiveComment(const QString &comment)
{
    const auto foldAscii = [](QChar c) {
        const char16_t unit = c.unicode();
        // Only ASCII letters are folded, so "COMPRESSED BY ZELVARON" matches while every other
        // character must be equal.
        return unit >= u'a' && unit <= u'z' ? char16_t(unit - u'a' + u'A') : unit;
    };
    const QString own = OwnArchiveComment();
    if (comment.size() != own.size())
        return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        if (foldAscii(comment.at(i)) != foldAscii(own.at(i)))
            return false;
    }
    return true;
}

ZipResult CCompressZip::Compress(CompressionRequest &request)
{
    Begin(request, CompressionMode::Compress);
    return Finish(request, Guarded([&] { return CompressInto(request); }));
}

void CCompressZip::Begin(CompressionRequest &request, CompressionMode mode)
{
    m_errorText.clear();
    request.ErrorText.clear();
    request.Mode = mode;
    // Any archive left open by an earlier call is closed first.
    m_archive.CloseArchive(ZipCloseMode::AfterError);
    m_partial = PartialOutput();
}

ZipResult CCompressZip::Guarded(const std::function<ZipResult()> &operation)
{
    try {
        ZipResult result = operation();
        if (!result)
            DiscardAfterFailure();
        return result;
    } catch (const CZipException &error) {
        DiscardAfterFailure();
        // Each exception type maps to a failure kind: archive errors keep their cause, file errors
        // keep their system error code, and anything else becomes a generic archive error with no
        // text.
        return ZipResult::MakeFailure(ZipFailure::ArchiveError, error.Description(), static_cast<int>(error.Cause()));
    } catch (const CZipFileException &error) {
        DiscardAfterFailure();
        return ZipResult::MakeFailure(ZipFailure::FileError, error.Description(), error.ErrorCode());
    } catch (const std::exception &) {
        DiscardAfterFailure();
        return ZipResult::MakeFailure(ZipFailure::ArchiveError, QString(), static_cast<int>(ZipCause::Generic));
    }
}

ZipResult CCompressZip::Finish(CompressionRequest &request, ZipResult result)
{
    if (!result) {
        m_errorText = result.Text();
        request.ErrorText = result.Text();
        // The callback sees the request once more, now with ErrorText set.
        if (request.ProgressCallback)
            request.ProgressCallback(request);
    }
    return result;
}

void CCompressZip::DiscardAfterFailure()
{
    m_archive.CloseArchive(ZipCloseMode::AfterError);
    if (m_partial.Descriptor >= 0) {
        (void)::ftruncate(m_partial.Descriptor, 0);
        m_partial = PartialOutput();
        return;
    }
    if (m_partial.Path.isEmpty())
        return;
    const QByteArray path = platform::EncodeFileName(m_partial.Path);
    // Failing to clean up changes nothing about the failure already being reported.
    if (m_partial.How == Disposal::Remove)
        (void)::unlink(path.constData());
    else
        (void)::truncate(path.constData(), 0);
    m_partial = PartialOutput();
}

uint8_t *CCompressZip::Chunk()
{
    m_chunk.Allocate(ChunkSize);
    return m_chunk.Data();
}

void CCompressZip::OpenArchive(const CompressionRequest &request, ZipOpenMode mode)
{
    if (request.ArchiveDescriptor >= 0)
        m_archive.OpenArchive(request.ArchiveDescriptor, request.ArchivePath, mode);
    else
        m_archive.OpenArchive(request.ArchivePath, mode);
}

ZipResult CCompressZip::CompressInto(CompressionRequest &request)
{
    OpenArchive(request, ZipOpenMode::Create);
    // m_partial is set only after a successful open, so a failure to open discards nothing.
    // Disposal::Empty leaves an emptied file at ArchivePath instead of removing it.
    m_partial = PartialOutput{request.ArchivePath, Disposal::Empty, request.ArchiveDescriptor};
    m_archive.SetArchiveComment(OwnArchiveComment());
    // The name is checked after the archive is open, so this failure also empties the new archive.
    if (request.EntryName.isEmpty())
        return ZipResult::MakeFailure(ZipFailure::NoEntryName, QString());
    CFileHeader header;
    header.Name = request.EntryName;
    const ZipBeginResult begun = m_archive.BeginEntry(header, ZipConst::DefaultCompressionLevel, request.FilePath);
    if (!begun) {
        // Only an unreadable source gets the system's text for its error code; other begin
        // failures carry an empty text.
        const bool unreadable = begun.Outcome == ZipBeginResult::Status::SourceUnreadable;
        return ZipResult::MakeFailure(ZipFailure::SourceUnreadable,
                                      unreadable ? platform::ErrorTextWithCode(begun.ErrorCode) : QString(), begun.ErrorCode);
    }
    CBigFile source;
    source.Open(request.FilePath, BigFileMode::OpenRead);
    const ZipResult copied = CopySourceIntoEntry(request, source);
    // The source is only read, so it is closed without reporting close errors.
    source.Abandon();
    if (!copied)
        return copied;
    m_archive.EndEntry();
    m_archive.CloseArchive(ZipCloseMode::Normal);
    // A finished archive is no longer partial, so a later failure leaves it alone.
    m_partial = PartialOutput();
    return ZipResult::Success();
}

ZipResult CCompressZip::CopySourceIntoEntry(CompressionRequest &request, CBigFile &source)
{
    uint8_t *chunk = Chunk();
    request.BytesDone = 0;
    for (;;) {
        const size_t count = source.Read(chunk, ChunkSize);
        if (count > 0) {
            m_archive.WriteEntryData(chunk, count);
            request.BytesDone += static_cast<int64_t>(count);
            if (request.ProgressCallback)
                request.ProgressCallback(request);
        }
        // Read returns fewer bytes only at end of file, so a short chunk ends the copy. A file of
        // exactly one chunk takes a second read, which returns 0.
        if (count < ChunkSize)
            return ZipResult::Success();
        // Cancel is checked only after a full chunk, so a file smaller than one chunk is never
        // cancelled.
        if (request.Cancel)
            return ZipResult::MakeFailure(ZipFailure::Cancelled, QString());
    }
}
