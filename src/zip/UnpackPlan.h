#pragma once

#include <QString>

#include <vector>

class CFileHeader;
class CZipArchive;
struct CompressionRequest;

// Where every entry of an opened archive goes, worked out and checked before anything is
// written, so that a hostile or damaged archive is refused as a whole instead of half
// unpacked.
class UnpackPlan
{
public:
    // The program's own archives hold one entry; an archive with more than this many is no
    // archive the program unpacks.
    static constexpr int MaxEntries = 1000;
    // Deflate turns two bits into at most 258 bytes; an entry that claims more than this many
    // bytes per compressed byte is damaged or made to fill the disk.
    static constexpr uint64_t MaxDeflateRatio = 1032;

    // Throws CZipException (BadArchive) for too many entries or an impossible ratio, and
    // CZipFileException for an output that two entries share or that exists and may not be
    // replaced (EEXIST), and with ENOSPC when the data would not fit on the destination.
    UnpackPlan(const CZipArchive &archive, const CompressionRequest &request);

    // The output of entry `index`; empty when its name cannot be a file name in the
    // destination directory.
    const QString &OutputOf(int index) const { return m_outputs[static_cast<size_t>(index)]; }
    // The first entry without an output, or -1.
    int FirstUnusableEntry() const;

private:
    static void CheckFiles(const std::vector<CFileHeader> &files, const std::vector<QString> &outputs,
                           const CompressionRequest &request);

    std::vector<QString> m_outputs;
};
