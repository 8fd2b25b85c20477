// Unpacking an archive into a folder, as a run with DecompressFiles does, and into one file,
// as the check of a compressed copy does.
#include "FuzzScratch.h"

#include "zip/CCompressZip.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString archive = WriteScratchFile(QStringLiteral("a.txt.zip"), data, size);
    QDir unpacked(FuzzScratchDir() + QStringLiteral("/unpacked"));
    unpacked.removeRecursively();
    FuzzCheck(QDir().mkpath(unpacked.path()), "no folder to unpack into");

    CompressionRequest intoFolder;
    intoFolder.ArchivePath = archive;
    intoFolder.DestinationDir = unpacked.path();
    (void)CCompressZip().Decompress(intoFolder);

    CompressionRequest intoFile;
    intoFile.ArchivePath = archive;
    intoFile.FilePath = unpacked.filePath(QStringLiteral("single"));
    (void)CCompressZip().Decompress(intoFile);
    // Whatever the entry names say, nothing lands beside the archive or further out.
    const QStringList beside = QDir(FuzzScratchDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    FuzzCheck(beside == QStringList({QStringLiteral("a.txt.zip"), QStringLiteral("unpacked")}),
              "unpacking wrote outside its folder");
    unpacked.removeRecursively();
    return 0;
}
