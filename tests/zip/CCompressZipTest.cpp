/*
 * Tests CCompressZip's Compress and Decompress end to end: each test builds a CompressionRequest,
 * runs it, then checks the returned ZipResult, the fields the engine writes back into the request
 * and the files on disk. Recorder captures every progress callback and can ask for a cancel.
 * withBrokenCrc and withDeclaredSize patch fields of a finished archive so that only one later
 * check can catch them. HeldFile and HeldScene stand for files the engine reaches through open
 * descriptors, with their names replaced by links to a decoy, so a test can show that the engine
 * never goes through those names.
 */
#include "ZipTestSupport.h"

#include "zip/CCompressZip.h"
#include "zip/CZipArchive.h"
#include "zip/UnpackPlan.h"

#include "platform/ErrorText.h"
#include "platform/FileName.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ZipTest;

namespace {

// Records what the progress callback saw; optionally asks to cancel after some calls.
struct Recorder {
    // One entry per callback call, in call order; the cancel tests rely on counting these.
    std::vector<int64_t> BytesDone;
    std::vector<QString> ErrorTexts;
    // Negative means never cancel; otherwise the call that brings the count to this value sets
    // Cancel, so 1 cancels on the first call.
    int CancelAfter = -1;

    CompressionProgressCallback Callback()
    {
        // Captures this, so the Recorder must outlive every use of the request's callback.
        return [this](CompressionRequest &request) {
            BytesDone.push_back(request.BytesDone);
            ErrorTexts.push_back(request.ErrorText);
            if (CancelAfter >= 0 && int(BytesDone.size()) >= CancelAfter)
                request.Cancel = true;
        };
    }
};

// Uses lstat so a link reports its own mode, and masks the result to the permission, setuid,
// setgid and sticky bits; EXPECT is used because gtest's ASSERT only works in functions returning
// void.
mode_t modeOf(const QString &path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// An ASSERT failure here returns from this helper only; the calling test goes on.
void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

CompressionRequest compressRequest(const QString &source, const QString &entry, const QString &archive)
{
    CompressionRequest request;
    request.FilePath = source;
    request.EntryName = entry;
    request.ArchivePath = archive;
    return request;
}

// OwnArchivesOnly starts true, as in every unpacking here; pass an empty destination and a file to
// unpack into that file instead of a directory.
CompressionRequest unpackRequest(const QString &archive, const QString &destination, const QString &file = QString())
{
    CompressionRequest request;
    request.ArchivePath = archive;
    request.DestinationDir = destination;
    request.FilePath = file;
    request.OwnArchivesOnly = true;
    return request;
}

// Fills the two %s placeholders in order, entry first, archive second, to build the text the
// engine is expected to produce, for example 'a/b' and '/x.zip'.
QString entryNotOpenedText(const QString &entry, const QString &archive)
{
    QString text = LoadStr(TextId::EntryNotOpened);
    text.replace(text.indexOf(QStringLiteral("%s")), 2, entry);
    text.replace(text.indexOf(QStringLiteral("%s")), 2, archive);
    return text;
}

// The archive with the CRC of its first entry changed alike in both headers, so that only
// the check of the unpacked data finds it.
QByteArray withBrokenCrc(const QByteArray &archive)
{
    QByteArray bytes = archive;
    // Offset 16 of the end-of-central-directory record holds where the central directory starts;
    // its first header belongs to the first entry.
    const qsizetype central = Get32(bytes, EndRecordOffset(bytes) + 16);
    // Offset 14 of the local header at the start of the file is the CRC-32; XOR with 0x100 flips
    // one bit.
    Put32(bytes, 14, Get32(bytes, 14) ^ 0x100);
    // The central header's CRC is at its offset 16 and is set to the same changed value, so the
    // two headers agree.
    Put32(bytes, central + 16, Get32(bytes, 14));
    return bytes;
}

// Makes an own archive holding `data` as "sub/name.txt".
QString makeOwnArchive(const QTemporaryDir &dir, const QByteArray &data)
{
    const QString source = dir.filePath(QStringLiteral("source.txt"));
    WriteAll(source, data);
    // The source file and own.zip sit in the given directory, and the entry keeps the directory
    // part sub/ so that tests can see it dropped on unpacking.
    CompressionRequest request = compressRequest(source, QStringLiteral("sub/name.txt"), dir.filePath(QStringLiteral("own.zip")));
    CCompressZip zip;
    EXPECT_TRUE(zip.Compress(request));
    return request.ArchivePath;
}

} // namespace

TEST(CCompressZip, RoundTripKeepsContentTimeAndReadOnlyFlag)
{
    struct Row {
        qsizetype size;
        QDateTime modified;
        // 10:00:07 is stored as 10:00:06 because the odd second cannot be kept, while even seconds
        // come back exactly.
        QDateTime expected;   // DOS times have a two-second resolution
        mode_t mode;
    };
    // The rows cover an empty file, a file of several chunks and a read-only source, and exactly
    // two chunks.
    const Row rows[] = {
        {0, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)), 0644},
        {1500000, QDateTime(QDate(2010, 1, 1), QTime(10, 0, 7)), QDateTime(QDate(2010, 1, 1), QTime(10, 0, 6)), 0444},
        {qsizetype(2 * CCompressZip::ChunkSize), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)),
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), 0600},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.size);
        QTemporaryDir dir;
        const QByteArray data = SampleData(row.size, 20);
        const QString source = dir.filePath(QStringLiteral("source.txt"));
        WriteAll(source, data);
        SetModificationTime(source, row.modified);
        setMode(source, row.mode);

        CompressionRequest pack = compressRequest(source, QStringLiteral("sub/name.txt"), dir.filePath(QStringLiteral("a.zip")));
        CCompressZip zip;
        const ZipResult packed = zip.Compress(pack);
        ASSERT_TRUE(packed) << packed.Text().toStdString();
        EXPECT_EQ(pack.Mode, CompressionMode::Compress);
        EXPECT_EQ(pack.BytesDone, row.size);
        EXPECT_TRUE(pack.ErrorText.isEmpty());
        const ReadBack back = ReadArchive(pack.ArchivePath);
        EXPECT_EQ(back.Comment, QStringLiteral("Compressed by Zelvaron"));
        ASSERT_EQ(back.Headers.size(), 1u);
        EXPECT_EQ(back.Headers[0].Name, QStringLiteral("sub/name.txt"));

        // Unpacking runs twice, once into a directory, where the stored sub/ is dropped, and once
        // into a named file; both times the engine writes the output path back into FilePath.
        for (const bool intoDirectory : {true, false}) {
            const QString out = dir.filePath(intoDirectory ? QStringLiteral("dest") : QStringLiteral("file.out"));
            CompressionRequest unpack = intoDirectory ? unpackRequest(pack.ArchivePath, out)
                                                      : unpackRequest(pack.ArchivePath, QString(), out);
            const ZipResult unpacked = zip.Decompress(unpack);
            ASSERT_TRUE(unpacked) << unpacked.Text().toStdString();
            const QString output = intoDirectory ? out + QStringLiteral("/name.txt") : out;
            EXPECT_EQ(unpack.Mode, CompressionMode::Decompress);
            EXPECT_TRUE(unpack.OwnArchivesOnly);
            EXPECT_EQ(unpack.FilePath, output);
            EXPECT_EQ(unpack.Size, row.size);
            EXPECT_EQ(unpack.BytesDone, row.size);
            EXPECT_EQ(ReadAll(output), data);
            EXPECT_EQ(ModificationTime(output), row.expected);
            // Only the owner's write bit is compared, since that is the read-only flag the archive
            // keeps.
            EXPECT_EQ((modeOf(output) & S_IWUSR) != 0, (row.mode & S_IWUSR) != 0);
        }
    }
}

TEST(CCompressZip, CallbackFollowsEveryChunk)
{
    QTemporaryDir dir;
    const QByteArray data = SampleData(1500000, 21);
    const QString source = dir.filePath(QStringLiteral("s"));
    WriteAll(source, data);
    Recorder packing;
    CompressionRequest pack = compressRequest(source, QStringLiteral("s"), dir.filePath(QStringLiteral("a.zip")));
    pack.ProgressCallback = packing.Callback();
    CCompressZip zip;
    ASSERT_TRUE(zip.Compress(pack));
    // The expected counts are cumulative: 1500000 bytes arrive as 640000, 1280000 and the last
    // 220000, and unpacking reports the same steps.
    EXPECT_EQ(packing.BytesDone, (std::vector<int64_t>{640000, 1280000, 1500000}));

    Recorder unpacking;
    CompressionRequest unpack = unpackRequest(pack.ArchivePath, dir.filePath(QStringLiteral("d")));
    unpack.ProgressCallback = unpacking.Callback();
    ASSERT_TRUE(zip.Decompress(unpack));
    EXPECT_EQ(unpacking.BytesDone, (std::vector<int64_t>{640000, 1280000, 1500000}));
}

TEST(CCompressZip, OwnArchivesOnlyLeavesForeignArchivesAlone)
{
    struct Row {
        QString comment;
        bool own;
    };
    // The comment is matched without regard to case but exactly in length, so a trailing space or
    // a shorter text counts as foreign.
    const Row rows[] = {
        {QStringLiteral("Compressed by Zelvaron"), true},
        {QStringLiteral("COMPRESSED BY zelvaron"), true},
        {QStringLiteral("Compressed by Zelvaron "), false},
        {QStringLiteral("Compressed by"), false},
        {QString(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.comment.toStdString());
        for (const bool ownOnly : {true, false}) {
            QTemporaryDir dir;
            const QString archive = dir.filePath(QStringLiteral("x.ZIP"));
            WriteArchive(archive, {{QStringLiteral("a.txt"), "inhalt"}}, row.comment);
            const QString dest = dir.filePath(QStringLiteral("dest"));
            CompressionRequest request = unpackRequest(archive, dest);
            request.OwnArchivesOnly = ownOnly;
            Recorder recorder;
            request.ProgressCallback = recorder.Callback();
            CCompressZip zip;
            EXPECT_TRUE(zip.Decompress(request));
            // A foreign archive with OwnArchivesOnly still succeeds, but nothing is unpacked, the
            // callback is never called and the request's flag comes back false.
            const bool unpacked = row.own || !ownOnly;
            EXPECT_EQ(QFile::exists(dest + QStringLiteral("/a.txt")), unpacked);
            EXPECT_EQ(request.OwnArchivesOnly, ownOnly && row.own);
            EXPECT_TRUE(request.ErrorText.isEmpty());
            EXPECT_TRUE(QFile::exists(archive));
            EXPECT_EQ(recorder.BytesDone.size(), unpacked ? 1u : 0u);
        }
    }
}

TEST(CCompressZip, DestinationDirectoryDropsTheStoredDirectory)
{
    // Trailing slashes on the destination make no difference, and the missing parent directory new
    // is expected to be created.
    for (const QString &suffix : {QString(), QStringLiteral("/"), QStringLiteral("///")}) {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("d.zip"));
        WriteArchive(archive, {{QStringLiteral("sub/deeper/a.txt"), "A"}, {QStringLiteral("b.txt"), "B"}},
                     CCompressZip::OwnArchiveComment());
        const QString dest = dir.filePath(QStringLiteral("new/dest"));
        CompressionRequest request = unpackRequest(archive, dest + suffix);
        CCompressZip zip;
        ASSERT_TRUE(zip.Decompress(request)) << zip.ErrorText().toStdString();
        EXPECT_EQ(ReadAll(dest + QStringLiteral("/a.txt")), QByteArray("A"));
        EXPECT_EQ(ReadAll(dest + QStringLiteral("/b.txt")), QByteArray("B"));
        EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("/sub")));
        // FilePath ends as the last entry written, b.txt.
        EXPECT_EQ(request.FilePath, dest + QStringLiteral("/b.txt"));
    }
}

// The kernel's bytes of a name that is not valid UTF-8 reach the file, the archive's name field
// and the unpacked file unchanged.
TEST(CCompressZip, NameThatIsNotUtf8RoundTrips)
{
    QTemporaryDir dir;
    const QByteArray rawName = "caf\xe9 \xff.txt";
    const QString name = platform::DecodeFileName(rawName);
    const QString source = dir.filePath(name);
    // Creates the file through the raw bytes, since going through the QString could give a
    // different byte sequence on disk.
    ASSERT_EQ(::close(::open((dir.path().toUtf8() + '/' + rawName).constData(), O_WRONLY | O_CREAT, 0644)), 0);
    const QString archive = dir.filePath(name + QStringLiteral(".zip"));
    CompressionRequest packing = compressRequest(source, name, archive);
    CCompressZip zip;
    ASSERT_TRUE(zip.Compress(packing)) << zip.ErrorText().toStdString();

    const QString dest = dir.filePath(QStringLiteral("out"));
    CompressionRequest unpacking = unpackRequest(archive, dest);
    ASSERT_TRUE(zip.Decompress(unpacking)) << zip.ErrorText().toStdString();
    struct stat status {};
    // The unpacked file must exist under the same raw bytes, not under some re-encoded form of the
    // name.
    EXPECT_EQ(::stat((dest.toUtf8() + '/' + rawName).constData(), &status), 0);
    EXPECT_EQ(unpacking.FilePath, dest + u'/' + name);
}

TEST(CCompressZip, EntryNamesThatLeaveTheDestinationAreRefused)
{
    // Each name would leave no plain file inside the destination once its directories are dropped,
    // or would refer to a directory.
    for (const QString &name : {QStringLiteral(".."), QStringLiteral("x/.."), QStringLiteral("."), QStringLiteral("x/")}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("evil.zip"));
        WriteArchive(archive, {{name, "boese"}}, CCompressZip::OwnArchiveComment());
        const QString dest = dir.filePath(QStringLiteral("a/b"));
        CompressionRequest request = unpackRequest(archive, dest);
        Recorder recorder;
        request.ProgressCallback = recorder.Callback();
        CCompressZip zip;
        const ZipResult result = zip.Decompress(request);
        EXPECT_EQ(result.Failure(), ZipFailure::EntryNotOpened);
        EXPECT_EQ(result.Text(), entryNotOpenedText(name, archive));
        EXPECT_EQ(request.ErrorText, result.Text());
        // The callback sees the error text in its one and only call.
        EXPECT_EQ(recorder.ErrorTexts, std::vector<QString>{result.Text()});
        // Only the archive remains, so even the destination a/b was never created.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("evil.zip")});
    }
}

TEST(CCompressZip, TheEntryNotOpenedTextIsInTheStringTable)
{
    ASSERT_FALSE(LoadStr(TextId::EntryNotOpened).isEmpty());
    EXPECT_EQ(entryNotOpenedText(QStringLiteral("a/b"), QStringLiteral("/x.zip")),
              QString::fromUtf16(u"Fehler beim Dekomprimieren der Datei: 'a/b' aus dem ZIP-Archiv: '/x.zip'"));
}

TEST(CCompressZip, ExistingReadOnlyOutputIsOverwritten)
{
    QTemporaryDir dir;
    const QString archive = makeOwnArchive(dir, "neu");
    const QString dest = dir.filePath(QStringLiteral("dest"));
    ASSERT_TRUE(QDir().mkpath(dest));
    const QString output = dest + QStringLiteral("/name.txt");
    // The old content is longer than the new one, so any leftover tail would show up in the
    // comparison.
    WriteAll(output, "alter Inhalt, der laenger ist");
    setMode(output, 0444);
    CompressionRequest request = unpackRequest(archive, dest);
    CCompressZip zip;
    ASSERT_TRUE(zip.Decompress(request)) << zip.ErrorText().toStdString();
    EXPECT_EQ(ReadAll(output), QByteArray("neu"));
    // The replacement gets its own mode and so is writable, even though the file it replaced was
    // read-only.
    EXPECT_NE(modeOf(output) & S_IWUSR, 0u);
}

// A link at the output's name is replaced by the unpacked file; what it points to is never
// written.
TEST(CCompressZip, SymbolicLinkInPlaceOfTheOutputIsReplacedNotFollowed)
{
    QTemporaryDir dir;
    const QString archive = makeOwnArchive(dir, "neu");
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    WriteAll(outside, "bleibt");
    const QString dest = dir.filePath(QStringLiteral("dest"));
    ASSERT_TRUE(QDir().mkpath(dest));
    ASSERT_TRUE(QFile::link(outside, dest + QStringLiteral("/name.txt")));
    CompressionRequest request = unpackRequest(archive, dest);
    CCompressZip zip;
    const ZipResult result = zip.Decompress(request);
    EXPECT_TRUE(result.IsSuccess());
    EXPECT_EQ(ReadAll(outside), QByteArray("bleibt"));
    EXPECT_FALSE(QFileInfo(dest + QStringLiteral("/name.txt")).isSymLink());
    EXPECT_EQ(ReadAll(dest + QStringLiteral("/name.txt")), QByteArray("neu"));
}

TEST(CCompressZip, CancelLeavesNoPartialOutput)
{
    QTemporaryDir dir;
    const QByteArray data = SampleData(2000000, 22);
    const QString source = dir.filePath(QStringLiteral("source.txt"));
    WriteAll(source, data);

    Recorder packing;
    packing.CancelAfter = 1;
    CompressionRequest pack = compressRequest(source, QStringLiteral("s.txt"), dir.filePath(QStringLiteral("c.zip")));
    pack.ProgressCallback = packing.Callback();
    CCompressZip zip;
    const ZipResult packed = zip.Compress(pack);
    EXPECT_EQ(packed.Failure(), ZipFailure::Cancelled);
    EXPECT_TRUE(packed.Text().isEmpty());
    // The archive's name belongs to the caller: the file stays, but holds nothing.
    EXPECT_EQ(QFileInfo(pack.ArchivePath).size(), 0);
    // Cancel is set on the first call, and the callback is called once more with the count
    // unchanged.
    EXPECT_EQ(packing.BytesDone, (std::vector<int64_t>{640000, 640000}));

    const QString archive = makeOwnArchive(dir, data);
    for (const bool intoDirectory : {true, false}) {
        SCOPED_TRACE(intoDirectory);
        const QString out = dir.filePath(intoDirectory ? QStringLiteral("dest") : QStringLiteral("file.out"));
        Recorder unpacking;
        unpacking.CancelAfter = 1;
        // Into a directory the partial output must not exist at all; into a named file the file
        // stays but is emptied, as with the archive above.
        CompressionRequest unpack = intoDirectory ? unpackRequest(archive, out) : unpackRequest(archive, QString(), out);
        unpack.ProgressCallback = unpacking.Callback();
        const ZipResult unpacked = zip.Decompress(unpack);
        EXPECT_EQ(unpacked.Failure(), ZipFailure::Cancelled);
        if (intoDirectory) {
            EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/name.txt")));
        } else {
            EXPECT_EQ(QFileInfo(out).size(), 0);
        }
    }
}

// A cancel that arrives with the last chunk stops nothing: the work is already complete.
TEST(CCompressZip, CancelAfterTheLastChunkKeepsTheCompleteResult)
{
    QTemporaryDir dir;
    // 1000 bytes fit in one chunk, so the one call, which asks for the cancel, is already the
    // last.
    const QByteArray data = SampleData(1000, 23);
    const QString source = dir.filePath(QStringLiteral("source.txt"));
    WriteAll(source, data);
    Recorder packing;
    packing.CancelAfter = 1;
    CompressionRequest pack = compressRequest(source, QStringLiteral("s.txt"), dir.filePath(QStringLiteral("c.zip")));
    pack.ProgressCallback = packing.Callback();
    CCompressZip zip;
    EXPECT_TRUE(zip.Compress(pack));
    EXPECT_EQ(ReadArchive(pack.ArchivePath).Data.at(0), data);

    Recorder unpacking;
    unpacking.CancelAfter = 1;
    CompressionRequest unpack = unpackRequest(pack.ArchivePath, dir.filePath(QStringLiteral("d")));
    unpack.ProgressCallback = unpacking.Callback();
    EXPECT_TRUE(zip.Decompress(unpack));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("d/s.txt"))), data);
}

TEST(CCompressZip, CompressFailuresCarryTheirReason)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("existing.txt"));
    WriteAll(existing, "x");
    struct Row {
        const char *what;
        QString source;
        QString entry;
        QString archive;
        ZipFailure failure;
        int code;
    };
    // Each row pairs the failure kind with the errno it should carry; a code of 0 means no system
    // error and an empty text.
    const Row rows[] = {
        {"missing source", dir.filePath(QStringLiteral("missing")), QStringLiteral("m"), dir.filePath(QStringLiteral("a.zip")),
         ZipFailure::SourceUnreadable, ENOENT},
        {"directory as source", dir.path(), QStringLiteral("d"), dir.filePath(QStringLiteral("a.zip")), ZipFailure::FileError,
         EISDIR},
        {"archive in a missing directory", existing, QStringLiteral("e"), dir.filePath(QStringLiteral("no/a.zip")),
         ZipFailure::FileError, ENOENT},
        {"no entry name", existing, QString(), dir.filePath(QStringLiteral("a.zip")), ZipFailure::NoEntryName, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CompressionRequest request = compressRequest(row.source, row.entry, row.archive);
        Recorder recorder;
        request.ProgressCallback = recorder.Callback();
        CCompressZip zip;
        const ZipResult result = zip.Compress(request);
        EXPECT_EQ(result.Failure(), row.failure);
        EXPECT_EQ(result.Code(), row.code);
        const QString expectedText = row.code != 0 ? platform::ErrorTextWithCode(row.code) : QString();
        EXPECT_EQ(result.Text(), expectedText);
        EXPECT_EQ(zip.ErrorText(), expectedText);
        EXPECT_EQ(request.ErrorText, expectedText);
        // The error text reaches the callback in a single call, since failing there means no chunk
        // was reported.
        EXPECT_EQ(recorder.ErrorTexts, std::vector<QString>{expectedText});
        // If the archive was created before the failure, it must be left empty.
        if (QFileInfo::exists(row.archive)) {
            EXPECT_EQ(QFileInfo(row.archive).size(), 0);
        }
    }
}

TEST(CCompressZip, DecompressFailuresCarryTheirReason)
{
    QTemporaryDir dir;
    const QByteArray data = SampleData(5000, 24);
    const QString own = makeOwnArchive(dir, data);
    const QString crcArchive = dir.filePath(QStringLiteral("crc.zip"));
    WriteAll(crcArchive, withBrokenCrc(ReadAll(own)));
    const QString textFile = dir.filePath(QStringLiteral("text.zip"));
    WriteAll(textFile, "kein ZIP-Archiv");
    struct Row {
        const char *what;
        QString archive;
        ZipFailure failure;
        int code;
    };
    // For ArchiveError the code is a ZipCause, not an errno, and the text stays empty; only
    // FileError carries a system error text.
    const Row rows[] = {
        {"missing archive", dir.filePath(QStringLiteral("missing.zip")), ZipFailure::FileError, ENOENT},
        {"not an archive", textFile, ZipFailure::ArchiveError, int(ZipCause::BadArchive)},
        {"CRC mismatch", crcArchive, ZipFailure::ArchiveError, int(ZipCause::BadCrc)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString dest = dir.filePath(QStringLiteral("dest"));
        CompressionRequest request = unpackRequest(row.archive, dest);
        Recorder recorder;
        request.ProgressCallback = recorder.Callback();
        CCompressZip zip;
        const ZipResult result = zip.Decompress(request);
        EXPECT_EQ(result.Failure(), row.failure);
        EXPECT_EQ(result.Code(), row.code);
        const QString expectedText = row.failure == ZipFailure::FileError ? platform::ErrorTextWithCode(row.code) : QString();
        EXPECT_EQ(result.Text(), expectedText);
        EXPECT_EQ(request.ErrorText, expectedText);
        // The callback may have run for chunks before the failure, so only its last text is
        // checked.
        ASSERT_FALSE(recorder.ErrorTexts.empty());
        EXPECT_EQ(recorder.ErrorTexts.back(), expectedText);
        // Data that failed its check does not stay behind as if it were the file.
        EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("/name.txt")));
    }
}

TEST(CCompressZip, ReadOnlyArchiveIsUnpackedAndLeftUntouched)
{
    QTemporaryDir dir;
    const QString archive = makeOwnArchive(dir, "inhalt");
    const QByteArray before = ReadAll(archive);
    setMode(archive, 0444);
    CompressionRequest request = unpackRequest(archive, dir.filePath(QStringLiteral("d")));
    CCompressZip zip;
    ASSERT_TRUE(zip.Decompress(request)) << zip.ErrorText().toStdString();
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("d/name.txt"))), QByteArray("inhalt"));
    // The archive's bytes must be unchanged after unpacking, although its mode forbids writing
    // anyway.
    EXPECT_EQ(ReadAll(archive), before);
}

TEST(CCompressZip, OneObjectServesSeveralOperations)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("s.txt"));
    WriteAll(source, "eins");
    CCompressZip zip;
    CompressionRequest broken = compressRequest(dir.filePath(QStringLiteral("missing")), QStringLiteral("m"),
                                                dir.filePath(QStringLiteral("m.zip")));
    EXPECT_FALSE(zip.Compress(broken));
    EXPECT_FALSE(zip.ErrorText().isEmpty());
    CompressionRequest good = compressRequest(source, QStringLiteral("s.txt"), dir.filePath(QStringLiteral("g.zip")));
    EXPECT_TRUE(zip.Compress(good));
    // A successful call clears the error text left by the failed one before it.
    EXPECT_TRUE(zip.ErrorText().isEmpty());
    CompressionRequest unpack = unpackRequest(good.ArchivePath, dir.filePath(QStringLiteral("d")));
    EXPECT_TRUE(zip.Decompress(unpack));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("d/s.txt"))), QByteArray("eins"));
}

namespace {

// The names in the destination directory, after an unpacking that must not have written.
QStringList namesIn(const QString &directory)
{
    // Hidden names are included so that a leftover temporary file starting with a dot would also
    // be seen.
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The archive with the uncompressed size of its first entry in the central directory changed.
QByteArray withDeclaredSize(const QByteArray &archive, uint32_t size)
{
    QByteArray bytes = archive;
    const qsizetype central = Get32(bytes, EndRecordOffset(bytes) + 16);
    // Offset 24 of a central directory header holds the uncompressed size.
    Put32(bytes, central + 24, size);
    return bytes;
}

} // namespace

// Archives the program never makes are refused as a whole before a single byte is written:
// nothing appears in the destination, and what was there stays.
TEST(CCompressZip, HostileArchivesAreRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    const QString own = makeOwnArchive(dir, SampleData(5000, 31));
    std::vector<Entry> many;
    // The loop runs through MaxEntries inclusive, so the archive holds one entry more than the
    // limit.
    for (int i = 0; i <= UnpackPlan::MaxEntries; ++i)
        many.push_back({QStringLiteral("e%1.txt").arg(i), "x"});
    const auto archiveOf = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteAll(path, bytes);
        return path;
    };
    const auto written = [&](const char *name, const std::vector<Entry> &entries) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteArchive(path, entries, CCompressZip::OwnArchiveComment());
        return path;
    };
    struct Row {
        const char *what;
        QString archive;
        ZipFailure failure;
        int code;
    };
    // In twice.zip both entries become x.txt once directories are dropped; in other.zip the second
    // entry would land on the alt.txt placed in every destination.
    const Row rows[] = {
        {"more entries than any own archive", written("many.zip", many), ZipFailure::ArchiveError,
         int(ZipCause::BadArchive)},
        {"more data than deflate can make of the compressed bytes",
         archiveOf("bomb.zip", withDeclaredSize(ReadAll(own), 0xFFFFFF00u)), ZipFailure::ArchiveError,
         int(ZipCause::BadArchive)},
        {"two entries with one output", written("twice.zip", {{QStringLiteral("a/x.txt"), "1"}, {QStringLiteral("b/x.txt"), "2"}}),
         ZipFailure::FileError, EEXIST},
        {"an existing file that the archive did not make",
         written("other.zip", {{QStringLiteral("neu.txt"), "1"}, {QStringLiteral("alt.txt"), "2"}}),
         ZipFailure::FileError, EEXIST},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets its own destination, holding only alt.txt, which must come out alone and
        // unchanged.
        QTemporaryDir destination;
        const QString kept = destination.filePath(QStringLiteral("alt.txt"));
        WriteAll(kept, "bleibt");
        CompressionRequest request = unpackRequest(row.archive, destination.path());
        CCompressZip zip;
        const ZipResult result = zip.Decompress(request);
        EXPECT_EQ(result.Failure(), row.failure);
        EXPECT_EQ(result.Code(), row.code);
        EXPECT_EQ(namesIn(destination.path()), QStringList{QStringLiteral("alt.txt")});
        EXPECT_EQ(ReadAll(kept), QByteArray("bleibt"));
    }
}

// The file an earlier run restored is replaced only by a complete, checked one: a failing
// unpacking leaves it as it was and leaves nothing else behind.
TEST(CCompressZip, FailedUnpackingKeepsTheFileRestoredBefore)
{
    QTemporaryDir dir;
    const QString own = makeOwnArchive(dir, SampleData(5000, 32));
    const QString archive = dir.filePath(QStringLiteral("name.txt.zip"));
    WriteAll(archive, withBrokenCrc(ReadAll(own)));
    QTemporaryDir destination;
    const QString restored = destination.filePath(QStringLiteral("name.txt"));
    WriteAll(restored, "vom letzten Lauf");
    CompressionRequest request = unpackRequest(archive, destination.path());
    CCompressZip zip;
    const ZipResult result = zip.Decompress(request);
    EXPECT_EQ(result.Failure(), ZipFailure::ArchiveError);
    EXPECT_EQ(result.Code(), int(ZipCause::BadCrc));
    EXPECT_EQ(ReadAll(restored), QByteArray("vom letzten Lauf"));
    EXPECT_EQ(namesIn(destination.path()), QStringList{QStringLiteral("name.txt")});

    // The intact archive replaces it, with the mode every new file gets.
    WriteAll(archive, ReadAll(own));
    CompressionRequest again = unpackRequest(archive, destination.path());
    ASSERT_TRUE(zip.Decompress(again)) << zip.ErrorText().toStdString();
    EXPECT_EQ(ReadAll(restored), SampleData(5000, 32));
    EXPECT_EQ(namesIn(destination.path()), QStringList{QStringLiteral("name.txt")});
    // umask can only be read by setting it, so it is set to 0 and put straight back; with a mask
    // of 022 the file must have 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(restored) & 0777, 0666 & ~mask);
}

namespace {

// A file held open as the engine holds its temporary files. Once made, its name is given to a
// symbolic link to `decoy`, so that any open by name would read or write the decoy instead.
class HeldFile {
public:
    // Writes the file, opens it, removes its name and puts a link to decoy in its place, so only
    // the descriptor still reaches the real content.
    HeldFile(const QString &path, const QByteArray &content, const QString &decoy) : m_path(path)
    {
        WriteAll(path, content);
        m_fd = ::open(platform::EncodeFileName(path).constData(), O_RDWR | O_CLOEXEC);
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(::unlink(platform::EncodeFileName(path).constData()), 0);
        EXPECT_EQ(::symlink(platform::EncodeFileName(decoy).constData(), platform::EncodeFileName(path).constData()), 0);
    }
    // Copying is deleted because each copy would close the same descriptor.
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    ~HeldFile() { ::close(m_fd); }

    int Fd() const { return m_fd; }
    const QString &Path() const { return m_path; }
    // Reads the whole file through the descriptor, sized by fstat, from offset 0, whatever the
    // name now points to.
    QByteArray Content() const
    {
        struct stat status {};
        EXPECT_EQ(::fstat(m_fd, &status), 0);
        QByteArray bytes(qsizetype(status.st_size), '\0');
        EXPECT_EQ(::pread(m_fd, bytes.data(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
        return bytes;
    }

private:
    QString m_path;
    int m_fd = -1;
};

// A directory with a decoy for usurped names and a source file of `size` bytes.
struct HeldScene {
    // Members are initialized in declaration order, so dir exists before decoy and source take
    // paths in it.
    explicit HeldScene(qsizetype size, unsigned seed) : data(SampleData(size, seed))
    {
        WriteAll(decoy, "decoy");
        WriteAll(source, data);
    }

    QTemporaryDir dir;
    QString decoy = dir.filePath(QStringLiteral("decoy"));
    QString source = dir.filePath(QStringLiteral("source.txt"));
    QByteArray data;
};

} // namespace

// The engine's temporary archive and verification output are used through the descriptors it
// holds: their names only appear in texts.
TEST(CCompressZip, HeldArchiveAndOutputAreUsedWhateverTheirNamesPointTo)
{
    const HeldScene scene(1500000, 31);
    // Because the old content is longer, the results can only match if the engine also cuts the
    // held files to length.
    const QByteArray older = SampleData(2000000, 32); // longer than anything written into them
    HeldFile archive(scene.dir.filePath(QStringLiteral("~archive.tmp")), older, scene.decoy);
    HeldFile output(scene.dir.filePath(QStringLiteral("~output.tmp")), older, scene.decoy);

    CompressionRequest pack = compressRequest(scene.source, QStringLiteral("source.txt"), archive.Path());
    pack.ArchiveDescriptor = archive.Fd();
    CCompressZip zip;
    ASSERT_TRUE(zip.Compress(pack)) << pack.ErrorText.toStdString();
    const QString copy = scene.dir.filePath(QStringLiteral("copy.zip"));
    // The archive is copied out under a plain name because its own name now leads to the decoy.
    WriteAll(copy, archive.Content());
    const ReadBack packed = ReadArchive(copy);
    ASSERT_EQ(packed.Data.size(), 1u);
    EXPECT_EQ(packed.Data[0], scene.data);
    EXPECT_EQ(packed.Comment, CCompressZip::OwnArchiveComment());

    CompressionRequest unpack = unpackRequest(archive.Path(), QString(), output.Path());
    unpack.ArchiveDescriptor = archive.Fd();
    unpack.OutputDescriptor = output.Fd();
    ASSERT_TRUE(zip.Decompress(unpack)) << unpack.ErrorText.toStdString();
    // Unpacking through descriptors still keeps OwnArchivesOnly, so the archive the engine wrote
    // is recognized as its own.
    EXPECT_TRUE(unpack.OwnArchivesOnly);
    EXPECT_EQ(output.Content(), scene.data);
    EXPECT_EQ(ReadAll(scene.decoy), QByteArray("decoy"));
}

// What a failed or cancelled operation leaves in a held file is emptied through its
// descriptor, as a named one is emptied through its name.
TEST(CCompressZip, FailuresEmptyTheHeldFiles)
{
    const HeldScene scene(2000000, 41);
    CCompressZip zip;

    HeldFile cancelled(scene.dir.filePath(QStringLiteral("~cancelled.tmp")), "older", scene.decoy);
    Recorder packing;
    packing.CancelAfter = 1;
    CompressionRequest pack = compressRequest(scene.source, QStringLiteral("s.txt"), cancelled.Path());
    pack.ArchiveDescriptor = cancelled.Fd();
    pack.ProgressCallback = packing.Callback();
    EXPECT_EQ(zip.Compress(pack).Failure(), ZipFailure::Cancelled);
    // The cancelled archive is emptied through the descriptor, as a named archive is left at size
    // 0.
    EXPECT_TRUE(cancelled.Content().isEmpty());

    HeldFile broken(scene.dir.filePath(QStringLiteral("~broken.tmp")), withBrokenCrc(ReadAll(makeOwnArchive(scene.dir, scene.data))),
                  scene.decoy);
    HeldFile output(scene.dir.filePath(QStringLiteral("~output.tmp")), "older", scene.decoy);
    CompressionRequest unpack = unpackRequest(broken.Path(), QString(), output.Path());
    unpack.ArchiveDescriptor = broken.Fd();
    unpack.OutputDescriptor = output.Fd();
    EXPECT_EQ(zip.Decompress(unpack).Failure(), ZipFailure::ArchiveError);
    // The checksum failure leaves the held output empty, and the decoy behind its name is never
    // written.
    EXPECT_TRUE(output.Content().isEmpty());
    EXPECT_EQ(ReadAll(scene.decoy), QByteArray("decoy"));
}
