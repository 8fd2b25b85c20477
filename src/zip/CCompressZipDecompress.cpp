// Unpacking: every entry of an archive into a directory, or the single entry into a file.
#include "zip/CCompressZip.h"

#include "zip/CBigFile.h"
#include "zip/CZipAttributeAccess.h"
#include "zip/CZipFileException.h"
#include "zip/UnpackPlan.h"
#include "zip/ZipFileSystem.h"

#include "platform/FileName.h"
#include "platform/FileSystem.h"
#include "platform/StagedFile.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QStringList>

#include <cerrno>
#include <unistd.h>

namespace {

// Fills the "%s" places of a string-table text in order.
QString fillText(const QString &format, const QStringList &values)
{
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() && format.at(i + 1) == QLatin1Char('s')) {
            result += values.value(next++);
            ++i;
        } else {
            result += format.at(i);
        }
    }
    return result;
}

} // namespace

ZipResult CCompressZip::Decompress(CompressionRequest &request)
{
    Begin(request, CompressionMode::Decompress);
    return Finish(request, Guarded([&] { return DecompressAll(request); }));
}

ZipResult CCompressZip::DecompressAll(CompressionRequest &request)
{
    OpenArchive(request, ZipOpenMode::OpenReadOnly);
    if (request.OwnArchivesOnly && !IsOwnArchiveComment(m_archive.GetArchiveComment())) {
        request.OwnArchivesOnly = false;
        m_archive.CloseArchive(ZipCloseMode::Normal);
        return ZipResult::Success();
    }
    const UnpackPlan plan(m_archive, request);
    const int unusable = plan.FirstUnusableEntry();
    if (unusable >= 0) {
        CFileHeader header;
        m_archive.GetEntryInfo(unusable, header);
        return EntryNotOpened(header, request);
    }
    const int count = m_archive.GetEntryCount();
    for (int index = 0; index < count; ++index) {
        const ZipResult entry = DecompressEntry(request, index, plan.OutputOf(index));
        if (!entry)
            return entry;
        if (request.Cancel && index + 1 < count)
            return ZipResult::MakeFailure(ZipFailure::Cancelled, QString());
    }
    m_archive.CloseArchive(ZipCloseMode::Normal);
    return ZipResult::Success();
}

ZipResult CCompressZip::DecompressEntry(CompressionRequest &request, int index, const QString &outputPath)
{
    CFileHeader header;
    m_archive.GetEntryInfo(index, header);
    request.Size = header.UncompressedSize;
    request.BytesDone = 0;
    if (m_archive.IsEntryDirectory(index)) {
        // Only the directory is made; permission bits of directories do not follow DOS
        // attributes, where read-only has no meaning for a directory.
        if (const platform::Result<> created = platform::CreateDirectoryTree(outputPath); !created)
            throw CZipFileException(created.error().Code, outputPath);
        return ZipResult::Success();
    }
    if (!m_archive.OpenEntry(index))
        return EntryNotOpened(header, request);
    return UnpackFileEntry(request, outputPath);
}

ZipResult CCompressZip::UnpackFileEntry(CompressionRequest &request, const QString &outputPath)
{
    if (request.DestinationDir.isEmpty() && request.OutputDescriptor >= 0)
        return UnpackIntoHeldOutput(request);
    const QString parent = ZipFileSystem::ParentOf(outputPath);
    if (const platform::Result<> created = platform::CreateDirectoryTree(parent); !created)
        throw CZipFileException(created.error().Code, parent);
    // A missing file needs no clearing, and a file that stays read-only fails the open below.
    (void)m_attributes->ClearReadOnly(outputPath);
    request.FilePath = outputPath;
    // In a target tree the entry is written beside its name and renamed into place when
    // complete, so that a failure or a kill never costs the file it replaces.
    const bool intoTree = !request.DestinationDir.isEmpty();
    const QString writtenPath = intoTree ? platform::StagingNameFor(outputPath) : outputPath;
    if (intoTree)
        (void)::unlink(platform::EncodeFileName(writtenPath).constData());
    CBigFile output;
    output.Open(writtenPath, BigFileMode::CreateWrite);
    m_partial = PartialOutput{writtenPath, intoTree ? Disposal::Remove : Disposal::Empty};
    const ZipResult copied = CopyEntryIntoFile(request, output);
    output.Close();
    if (!copied)
        return copied;
    // The data is complete; a time or attribute that could not be set does not undo it.
    (void)m_archive.CloseEntry(writtenPath);
    if (intoTree && ::rename(platform::EncodeFileName(writtenPath).constData(),
                             platform::EncodeFileName(outputPath).constData()) != 0)
        throw CZipFileException(errno, outputPath);
    m_partial = PartialOutput();
    return ZipResult::Success();
}

// The caller's file needs no directory, no clearing and no rename: it is written through the
// descriptor the caller holds, and its time and attributes are the caller's business.
ZipResult CCompressZip::UnpackIntoHeldOutput(CompressionRequest &request)
{
    CBigFile output;
    output.OpenDuplicate(request.OutputDescriptor, request.FilePath);
    m_partial = PartialOutput{request.FilePath, Disposal::Empty, request.OutputDescriptor};
    output.Truncate(0);
    output.Seek(0, SEEK_SET);
    const ZipResult copied = CopyEntryIntoFile(request, output);
    output.Close();
    if (!copied)
        return copied;
    (void)m_archive.CloseEntry();
    m_partial = PartialOutput();
    return ZipResult::Success();
}

ZipResult CCompressZip::CopyEntryIntoFile(CompressionRequest &request, CBigFile &output)
{
    uint8_t *chunk = Chunk();
    for (;;) {
        const size_t count = m_archive.ReadEntryData(chunk, ChunkSize);
        if (count > 0) {
            output.Write(chunk, count);
            request.BytesDone += static_cast<int64_t>(count);
            if (request.ProgressCallback)
                request.ProgressCallback(request);
        }
        if (count < ChunkSize)
            return ZipResult::Success();
        if (request.Cancel && request.BytesDone < request.Size)
            return ZipResult::MakeFailure(ZipFailure::Cancelled, QString());
        if (request.Cancel)
            return ZipResult::Success();
    }
}

ZipResult CCompressZip::EntryNotOpened(const CFileHeader &header, const CompressionRequest &request)
{
    const QString text = fillText(LoadStr(TextId::EntryNotOpened), {header.Name, request.ArchivePath});
    return ZipResult::MakeFailure(ZipFailure::EntryNotOpened, text);
}
