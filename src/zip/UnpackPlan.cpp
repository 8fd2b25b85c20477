#include "zip/UnpackPlan.h"

#include "zip/CFileHeader.h"
#include "zip/CZipArchive.h"
#include "zip/CZipException.h"
#include "zip/CZipFileException.h"
#include "zip/CompressionRequest.h"
#include "zip/ZipFileSystem.h"

#include <QSet>

#include <cerrno>

namespace {

// The last part of an entry name. Names that would step out of the destination directory
// or cannot be file names are refused.
bool isUsableLeaf(const QString &leaf, bool directoryEntry)
{
    if (leaf == QStringLiteral(".") || leaf == QStringLiteral("..") || leaf.contains(QChar(u'\0')))
        return false;
    return directoryEntry || !leaf.isEmpty();
}

QString outputPathFor(const QString &directory, const QString &leaf)
{
    const QString base = ZipFileSystem::WithoutTrailingSlashes(directory);
    return base.endsWith(QLatin1Char('/')) ? base + leaf : base + QLatin1Char('/') + leaf;
}

QString entryOutput(const CFileHeader &header, bool directoryEntry, const CompressionRequest &request)
{
    if (request.DestinationDir.isEmpty())
        return request.FilePath;
    const QString leaf = header.Name.mid(header.Name.lastIndexOf(QLatin1Char('/')) + 1);
    return isUsableLeaf(leaf, directoryEntry) ? outputPathFor(request.DestinationDir, leaf) : QString();
}

// The file that the archive restores when it is one of the program's own: a.txt for
// a.txt.zip. Empty when the archive's name does not end in ".zip".
QString restoredOutput(const CompressionRequest &request)
{
    QString restored = request.ArchivePath;
    if (!restored.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        return QString();
    restored.chop(4);
    const QString leaf = restored.mid(restored.lastIndexOf(QLatin1Char('/')) + 1);
    return outputPathFor(request.DestinationDir, leaf);
}

} // namespace

UnpackPlan::UnpackPlan(const CZipArchive &archive, const CompressionRequest &request)
{
    const int count = archive.GetEntryCount();
    if (count > MaxEntries)
        throw CZipException(ZipCause::BadArchive, request.ArchivePath);
    std::vector<CFileHeader> files;
    std::vector<QString> fileOutputs;
    m_outputs.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        CFileHeader header;
        archive.GetEntryInfo(index, header);
        const bool directoryEntry = archive.IsEntryDirectory(index);
        m_outputs.push_back(entryOutput(header, directoryEntry, request));
        if (!directoryEntry && !m_outputs.back().isEmpty()) {
            files.push_back(header);
            fileOutputs.push_back(m_outputs.back());
        }
    }
    CheckFiles(files, fileOutputs, request);
}

// An existing output is replaced where the program's own archives would replace it: the
// caller's file, the single file of an archive, or the file an archive is named after. Any
// other existing path, and an output that two entries share, is refused: unpacking would
// destroy a file that this archive did not put there.
void UnpackPlan::CheckFiles(const std::vector<CFileHeader> &files, const std::vector<QString> &outputs,
                            const CompressionRequest &request)
{
    const QString restored = request.DestinationDir.isEmpty() ? request.FilePath : restoredOutput(request);
    // The caller's open output is its own file, whatever its name points to meanwhile.
    const bool heldOutput = request.DestinationDir.isEmpty() && request.OutputDescriptor >= 0;
    QSet<QString> taken;
    uint64_t needed = 0;
    uint64_t freed = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const CFileHeader &header = files[i];
        const QString &output = outputs[i];
        if (uint64_t(header.UncompressedSize) > uint64_t(header.CompressedSize) * MaxDeflateRatio)
            throw CZipException(ZipCause::BadArchive, request.ArchivePath);
        if (taken.contains(output))
            throw CZipFileException(EEXIST, output);
        taken.insert(output);
        const ZipFileSystem::PathState existing
            = heldOutput ? ZipFileSystem::Examine(request.OutputDescriptor) : ZipFileSystem::Examine(output);
        if (existing.Kind != ZipFileSystem::PathKind::Missing) {
            // A link there is replaced like a file, never followed.
            const bool replaceable = (files.size() == 1 || output == restored)
                                     && existing.Kind != ZipFileSystem::PathKind::Other;
            if (!replaceable)
                throw CZipFileException(EEXIST, output);
            freed += uint64_t(existing.Size);
        }
        needed += header.UncompressedSize;
    }
    const QString destination = request.DestinationDir.isEmpty() ? ZipFileSystem::ParentOf(request.FilePath)
                                                                 : request.DestinationDir;
    const std::optional<uint64_t> available = heldOutput ? ZipFileSystem::AvailableBytes(request.OutputDescriptor)
                                                         : ZipFileSystem::AvailableBytes(destination);
    if (available && needed > *available + freed)
        throw CZipFileException(ENOSPC, destination);
}

int UnpackPlan::FirstUnusableEntry() const
{
    for (size_t index = 0; index < m_outputs.size(); ++index) {
        if (m_outputs[index].isEmpty())
            return static_cast<int>(index);
    }
    return -1;
}
