/*
 * Runs whole backup jobs through CompressionFixture with the ZIP options set in m_params, then
 * inspects the target tree, the archives through the Unzip helpers, the pane events the hooked
 * observer captured, the notices, the error messages, the log block and the record files. Each
 * test fills the source with Put or the archive makers, sets options, adds one job with AddJob and
 * calls RunZip; a second pass calls StartNewRun and configures again. Pane hooks act at chosen
 * events, such as the start of compression, verification or unpacking, to inject faults, cancel
 * the active run, change the source or take over temporary names.
 */
#include "engine/CompressionFixture.h"

#include "engine/CUtil.h"
#include "engine/RecordPathText.h"
#include "engine/RunContext.h"
#include "platform/Attributes.h"
#include "platform/FaultInjection.h"
#include "platform/FileName.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "zip/CCompressZip.h"
#include "resources/TextIds.h"

#include <unistd.h>

#include <cerrno>

#include <sys/stat.h>

using namespace walktest;
using namespace ziptest;

namespace {

// Every archive the run writes must carry this comment.
QString OwnComment()
{
    return CCompressZip::OwnArchiveComment();
}

// Maps each file's relative path to its modification time in nanoseconds; Snapshot lists
// directories with a trailing slash, and those are left out.
std::map<QString, qint64> Mtimes(const QString &root)
{
    std::map<QString, qint64> times;
    for (const auto &[relative, content] : Snapshot(root)) {
        if (!relative.endsWith(u'/'))
            times[relative] = MtimeNs(root + u'/' + relative);
    }
    return times;
}

// Returns the relative paths in the map's order, which is sorted, so the expected lists below are
// written sorted as well.
QStringList Keys(const std::map<QString, QByteArray> &tree)
{
    QStringList keys;
    for (const auto &[relative, content] : tree)
        keys << relative;
    return keys;
}

// A failed lookup is reported as a test failure naming the path and then reads as 0, so every bit
// check on it sees the bit cleared.
quint32 AttributesOf(const QString &path)
{
    const platform::Result<quint32> attributes = platform::GetAttributes(path);
    EXPECT_TRUE(attributes) << path.toStdString();
    return attributes.value_or(0);
}

bool ArchiveBitSet(const QString &path)
{
    return (AttributesOf(path) & platform::kAttributeArchive) != 0;
}

// A file the run compressed, and the name its archive stores it under.
struct CompressedFile {
    QString relative;
    QString entry;
};

} // namespace

// The sizes straddle both bounds by one byte: 256 and 1024 are compressed while 255 and 1025 are
// not, so both limits are inclusive.
TEST_F(CompressionTest, SizeBoundsDecideWhichFilesAreCompressed)
{
    Put(QStringLiteral("min.txt"), QByteArray(256, 'm'));
    Put(QStringLiteral("small.txt"), QByteArray(255, 's'));
    Put(QStringLiteral("max.txt"), QByteArray(1024, 'x'));
    Put(QStringLiteral("big.txt"), QByteArray(1025, 'b'));
    Put(QStringLiteral("sub/deep.txt"), QByteArray(300, 'd'));
    m_params->CompressFiles = true;
    m_params->CompressMinSize = 256;
    m_params->CompressMaxSize = 1024;
    AddJob(Source(), Target());
    const auto sourceBefore = Snapshot(Source());
    const auto timesBefore = Mtimes(Source());

    RunZip();

    EXPECT_EQ(Snapshot(Source()), sourceBefore) << "compression never changes the source";
    EXPECT_EQ(Mtimes(Source()), timesBefore);
    const auto target = Snapshot(Target());
    // Only files within the bounds gain a .zip name; the others keep their names and bytes, and
    // the subdirectory is recreated.
    EXPECT_EQ(Keys(target), QStringList({QStringLiteral("big.txt"), QStringLiteral("max.txt.zip"),
                                         QStringLiteral("min.txt.zip"), QStringLiteral("small.txt"),
                                         QStringLiteral("sub/"), QStringLiteral("sub/deep.txt.zip")}));
    EXPECT_EQ(target.at(QStringLiteral("big.txt")), sourceBefore.at(QStringLiteral("big.txt")));
    EXPECT_EQ(target.at(QStringLiteral("small.txt")), sourceBefore.at(QStringLiteral("small.txt")));

    qint64 archiveBytes = 0;
    // Each archive holds one entry named by the file's path relative to the source, including its
    // subdirectory.
    const CompressedFile compressed[] = {{QStringLiteral("min.txt"), QStringLiteral("min.txt")},
                                         {QStringLiteral("max.txt"), QStringLiteral("max.txt")},
                                         {QStringLiteral("sub/deep.txt"), QStringLiteral("sub/deep.txt")}};
    for (const CompressedFile &file : compressed) {
        SCOPED_TRACE(file.relative.toStdString());
        const QString archive = Target() + u'/' + file.relative + QStringLiteral(".zip");
        EXPECT_TRUE(UnzipTestPasses(archive));
        EXPECT_EQ(UnzipEntries(archive), QStringList{file.entry});
        EXPECT_EQ(UnzipComment(archive), OwnComment());
        EXPECT_EQ(UnzipContent(archive, file.entry), sourceBefore.at(file.relative));
        // The archive sizes on disk add up to the value CompressedBytes must equal.
        archiveBytes += target.at(file.relative + QStringLiteral(".zip")).size();
    }

    // The notice names the file by its source path.
    const QString sizeNotice = FormatStr(TextId::NoCompressionSize, {Source() + QStringLiteral("/big.txt")});
    EXPECT_EQ(CompressionNotices(), QStringList{sizeNotice}) << "a file below the minimum gets no notice";
    EXPECT_TRUE(LogBlock().contains(sizeNotice));
    const CProgressData record = FinalRecord();
    EXPECT_EQ(record.FilesDone, 5);
    // BytesDone counts the source sizes, 2860 bytes in all, not the sizes of the archives.
    EXPECT_EQ(record.BytesDone, 256 + 255 + 1024 + 1025 + 300);
    EXPECT_EQ(record.CompressedBytes, archiveBytes);
    // The two files outside the bounds count as uncompressed.
    EXPECT_EQ(record.UncompressedFiles, 2);
    EXPECT_EQ(record.ErrorCount, 0);
    EXPECT_EQ(m_runErrors, 0);
    QStringList listed;
    for (const QString &relative : {QStringLiteral("big.txt"), QStringLiteral("max.txt"), QStringLiteral("min.txt"),
                                    QStringLiteral("small.txt"), QStringLiteral("sub/deep.txt")})
        listed << Source() + u'/' + relative;
    EXPECT_EQ(Sorted(RecordLines(CopiedPath())), listed) << "the copied list names the files, not the archives";
    // No temporary file may remain in the program's temporary directory after the run.
    EXPECT_TRUE(LeftoverTempFiles().isEmpty()) << LeftoverTempFiles().join(u' ').toStdString();
}

TEST_F(CompressionTest, ExcludedPatternIsCopiedPlainWithNotice)
{
    Put(QStringLiteral("photo.jpg"), QByteArray(500, 'p'));
    Put(QStringLiteral("HOLIDAY.JPG"), QByteArray(500, 'h'));
    Put(QStringLiteral("data.tar.gz"), QByteArray(500, 'g'));
    Put(QStringLiteral("notes.txt"), QByteArray(500, 'n'));
    m_params->CompressFiles = true;
    m_params->CompressExcludeEnabled = true;
    // Matching ignores case, since *.jpg also keeps HOLIDAY.JPG plain, and *.gz matches the last
    // suffix of data.tar.gz.
    m_params->CompressExcludeList = {QStringLiteral("*.jpg"), QStringLiteral("*.gz")};
    AddJob(Source(), Target());

    RunZip();

    EXPECT_EQ(Keys(Snapshot(Target())), QStringList({QStringLiteral("HOLIDAY.JPG"), QStringLiteral("data.tar.gz"),
                                                     QStringLiteral("notes.txt.zip"), QStringLiteral("photo.jpg")}));
    QStringList expected;
    for (const QString &name : {QStringLiteral("HOLIDAY.JPG"), QStringLiteral("data.tar.gz"), QStringLiteral("photo.jpg")})
        expected << FormatStr(TextId::NoCompressionPattern, {Source() + u'/' + name});
    // Both sides are sorted, so the order of the notices does not matter.
    EXPECT_EQ(Sorted(CompressionNotices()), Sorted(expected));
    for (const QString &notice : std::as_const(expected))
        EXPECT_TRUE(LogBlock().contains(notice)) << notice.toStdString();
    EXPECT_EQ(FinalRecord().UncompressedFiles, 3);
    EXPECT_EQ(m_runErrors, 0);
}

TEST_F(CompressionTest, VerifiedArchiveIsCopiedAndEveryTemporaryFileRemoved)
{
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += "line " + QByteArray::number(i) + " of a verified file\n";
    Put(QStringLiteral("a.txt"), text);
    m_params->CompressFiles = true;
    m_params->VerifyCompressed = true;
    AddJob(Source(), Target());

    RunZip();

    const QString archive = Target() + QStringLiteral("/a.txt.zip");
    EXPECT_EQ(Keys(Snapshot(Target())), QStringList{QStringLiteral("a.txt.zip")});
    EXPECT_TRUE(UnzipTestPasses(archive));
    EXPECT_EQ(UnzipContent(archive, QStringLiteral("a.txt")), text);
    // Exactly one compression and one verification are announced. The compression writes the
    // temporary archive, and the verification unpacks that archive into a second temporary file;
    // both lie under the program's temporary directory.
    const auto compress = PanesWithMask(kCompressStart);
    const auto verify = PanesWithMask(kVerifyStart);
    ASSERT_EQ(compress.size(), 1u);
    ASSERT_EQ(verify.size(), 1u);
    const QString tempArchive = compress[0].record.TargetPath;
    EXPECT_TRUE(tempArchive.startsWith(ProgramTemp())) << tempArchive.toStdString();
    EXPECT_EQ(verify[0].record.SourcePath, tempArchive) << "the temporary archive is unpacked again";
    EXPECT_TRUE(verify[0].record.TargetPath.startsWith(ProgramTemp()));
    EXPECT_NE(verify[0].record.TargetPath, tempArchive);
    EXPECT_TRUE(CompressionNotices().isEmpty());
    EXPECT_TRUE(LeftoverTempFiles().isEmpty()) << LeftoverTempFiles().join(u' ').toStdString();
    EXPECT_EQ(m_runErrors, 0);
}

// An archive in the target tree shows the same people what its file showed them.
TEST_F(CompressionTest, ArchiveCarriesThePermissionBitsOfItsFile)
{
    // The three modes all differ, so an archive cannot show the right mode by chance.
    const std::pair<QString, mode_t> files[] = {{QStringLiteral("private.txt"), 0600},
                                                {QStringLiteral("shared.txt"), 0644},
                                                {QStringLiteral("group.txt"), 0640}};
    for (const auto &[name, mode] : files)
        WriteFile(Source() + u'/' + name, QByteArray(5000, 'z'), mode);
    m_params->CompressFiles = true;
    AddJob(Source(), Target());

    RunZip();

    for (const auto &[name, mode] : files) {
        struct stat st{};
        ASSERT_EQ(::stat(Encoded(Target() + u'/' + name + QStringLiteral(".zip")).constData(), &st), 0) << name.toStdString();
        // Only the permission and special bits are compared; the file type bits are masked off.
        EXPECT_EQ(st.st_mode & 07777, mode) << name.toStdString();
    }
    EXPECT_EQ(m_runErrors, 0);
}

TEST_F(CompressionTest, SourceChangedBeforeVerificationIsCopiedUncompressed)
{
    Put(QStringLiteral("a.txt"), QByteArray(3000, 'a'));
    const QByteArray changed = QByteArray(1500, 'a') + QByteArray(1500, 'z');
    m_params->CompressFiles = true;
    m_params->VerifyCompressed = true;
    AddJob(Source(), Target());
    // The source is rewritten when verification starts, after its archive was made, so the check
    // fails and the file is copied plain with the changed bytes.
    Hooked().SetPaneHook([&](const CProgressData &record) {
        if (record.Mask == kVerifyStart)
            WriteFile(Source() + QStringLiteral("/a.txt"), changed);
    });

    RunZip();

    const std::map<QString, QByteArray> target{{QStringLiteral("a.txt"), changed}};
    // The target holds only the plain file with the new bytes, and no archive.
    EXPECT_EQ(Snapshot(Target()), target);
    EXPECT_EQ(CompressionNotices(), QStringList{FormatStr(TextId::NoCompressionFailure, {Source() + QStringLiteral("/a.txt")})});
    EXPECT_TRUE(LogBlock().contains(FormatStr(TextId::NoCompressionFailure, {Source() + QStringLiteral("/a.txt")})));
    EXPECT_TRUE(ErrorMessages().isEmpty()) << "the failed comparison is not shown";
    const CProgressData record = FinalRecord();
    EXPECT_EQ(record.UncompressedFiles, 1);
    EXPECT_EQ(record.CompressedBytes, 0);
    EXPECT_EQ(record.FilesDone, 1);
    // The plain copy succeeds, so nothing goes to the retry list.
    EXPECT_TRUE(RecordLines(RetryPath()).isEmpty());
    EXPECT_TRUE(LeftoverTempFiles().isEmpty()) << LeftoverTempFiles().join(u' ').toStdString();
}

TEST_F(CompressionTest, CompressionFailureFallsBackToPlainCopy)
{
    Put(QStringLiteral("a.txt"), QByteArray(2000, 'a'));
    Put(QStringLiteral("b.txt"), QByteArray(2000, 'b'));
    m_params->CompressFiles = true;
    AddJob(Source(), Target());
    const auto sourceBefore = Snapshot(Source());
    int compressions = 0;
    // The archive reads the source's attributes through the platform layer right after the
    // compression is announced; the first file's read fails there.
    Hooked().SetPaneHook([&](const CProgressData &record) {
        // The counter arms the Stat fault only for the first announced compression, so the second
        // file is compressed normally.
        if (record.Mask == kCompressStart && ++compressions == 1)
            platform::fault::Arm(platform::fault::Operation::Stat, 1, EIO);
    });

    RunZip();

    ASSERT_EQ(compressions, 2);
    const auto announced = PanesWithMask(kCompressStart);
    // Which file failed is read from the events instead of being assumed, so the test holds
    // whatever order the walk takes.
    const QString failed = announced[0].record.SourcePath;
    const QString compressed = announced[1].record.SourcePath;
    const QString failedName = failed.mid(Source().size() + 1);
    const QString compressedName = compressed.mid(Source().size() + 1);
    // The failed file is expected as a plain copy of its bytes and the other as its archive, whose
    // bytes come from disk and are checked by unpacking below.
    const std::map<QString, QByteArray> target{{failedName, sourceBefore.at(failedName)},
                                               {compressedName + QStringLiteral(".zip"),
                                                ReadFile(Target() + u'/' + compressedName + QStringLiteral(".zip"))}};
    EXPECT_EQ(Snapshot(Target()), target);
    EXPECT_EQ(UnzipContent(Target() + u'/' + compressedName + QStringLiteral(".zip"), compressedName),
              sourceBefore.at(compressedName));
    EXPECT_EQ(CompressionNotices(), QStringList{FormatStr(TextId::NoCompressionFailure, {failed})});
    // The component's reason is shown as an error line by its progress callback.
    EXPECT_EQ(ErrorMessages(), QStringList{CUtil::GetErrorText(EIO)});
    EXPECT_TRUE(RecordLines(RetryPath()).isEmpty());
    EXPECT_EQ(FinalRecord().FilesDone, 2);
    EXPECT_EQ(FinalRecord().UncompressedFiles, 1);
    EXPECT_EQ(Snapshot(Source()), sourceBefore);
    EXPECT_TRUE(LeftoverTempFiles().isEmpty()) << LeftoverTempFiles().join(u' ').toStdString();
}

TEST_F(CompressionTest, CancelDuringCompressionLeavesNoArchive)
{
    // More than two chunks of data, so a cancel at the start still leaves chunk events whose byte
    // count falls short of the size.
    const QByteArray content = NoiseBytes(2 * qsizetype(CCompressZip::ChunkSize) + 17, 7);
    Put(QStringLiteral("big.bin"), content);
    m_params->CompressFiles = true;
    AddJob(Source(), Target());
    Hooked().SetPaneHook([&](const CProgressData &record) {
        // The cancel is requested when the compression is announced, before the first chunk.
        if (record.Mask == kCompressStart)
            ActiveRun()->RequestCancel();
    });

    RunZip();

    const auto chunks = PanesWithMask(kZipChunk);
    // At least one chunk event must have been sent, and the last of them stops short of the file's
    // size.
    ASSERT_FALSE(chunks.empty());
    EXPECT_LT(chunks.back().record.FileBytesDone, content.size()) << "the compression stops early";
    EXPECT_TRUE(ZipNamesBelow(Target()).isEmpty()) << "no partial archive becomes the backup";
    EXPECT_TRUE(LeftoverTempFiles().isEmpty()) << LeftoverTempFiles().join(u' ').toStdString();
    EXPECT_EQ(ReadFile(Source() + QStringLiteral("/big.bin")), content);
    // The cancelled file goes to the retry list with its source path and its plain target path,
    // not the .zip name.
    EXPECT_EQ(RecordLines(RetryPath()), QStringList{FormatStr(TextId::RetryListLine, {Source() + QStringLiteral("/big.bin"),
                                                                     Target() + QStringLiteral("/big.bin")})});
    // The cancelled file does not count as done.
    EXPECT_EQ(FinalRecord().FilesDone, 0);
}

TEST_F(CompressionTest, ProgressIsReportedOnACopyOfTheRecord)
{
    // 700000 bytes make one full chunk of CCompressZip::ChunkSize and a shorter rest, hence
    // exactly two chunk events.
    const QByteArray content = NoiseBytes(700000, 3);
    Put(QStringLiteral("big.bin"), content);
    m_params->CompressFiles = true;
    AddJob(Source(), Target());

    RunZip();

    const QString source = Source() + QStringLiteral("/big.bin");
    const auto start = PanesWithMask(kCompressStart);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].record.SourcePath, source);
    // The compression writes to a .tmp file in the program's temporary directory.
    EXPECT_TRUE(start[0].record.TargetPath.startsWith(ProgramTemp()));
    EXPECT_TRUE(start[0].record.TargetPath.endsWith(QStringLiteral(".tmp")));
    const auto chunks = PanesWithMask(kZipChunk);
    ASSERT_EQ(chunks.size(), 2u) << "one event per chunk of 640,000 bytes";
    EXPECT_EQ(chunks[0].record.FileBytesDone, qint64(CCompressZip::ChunkSize));
    EXPECT_EQ(chunks[1].record.FileBytesDone, 700000);
    // The chunk events carry the source's full size and the source path in TargetPath.
    EXPECT_EQ(chunks[1].record.FileSize, 700000);
    EXPECT_EQ(chunks[1].record.TargetPath, source);

    // The job's own record goes on with the archive as source and the ".zip" target.
    const auto copies = PanesWithMask(UPD_PCT2_FILE | UPD_BAR2_FILE | UPD_BAR2_RESET | UPD_COUNT_FILE_OF | UPD_TARGET
                                      | UPD_SOURCE | UPD_ACT_COPY);
    ASSERT_EQ(copies.size(), 1u);
    // The copy event names the temporary archive as its source and starts at zero bytes, with
    // Compressed set and CompressedSize equal to the archive's size on disk.
    EXPECT_EQ(copies[0].record.SourcePath, start[0].record.TargetPath);
    EXPECT_EQ(copies[0].record.TargetPath, Target() + QStringLiteral("/big.bin.zip"));
    EXPECT_EQ(copies[0].record.FileBytesDone, 0);
    EXPECT_EQ(copies[0].record.Compressed, 1);
    EXPECT_EQ(copies[0].record.CompressedSize, ReadFile(Target() + QStringLiteral("/big.bin.zip")).size());
    EXPECT_EQ(UnzipContent(Target() + QStringLiteral("/big.bin.zip"), QStringLiteral("big.bin")), content);
}

class ArchiveBitOfSource : public CompressionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ArchiveBitOfSource, ResetArchiveBitClearsTheSourceNotTheTemporaryArchive)
{
    const bool reset = GetParam();
    Put(QStringLiteral("a.txt"), QByteArray(2000, 'a'));
    const QString source = Source() + QStringLiteral("/a.txt");
    // The new file has to start with its archive bit set, or a reset could not be seen.
    ASSERT_TRUE(ArchiveBitSet(source));
    m_params->CompressFiles = true;
    m_params->ResetArchiveBit = reset;
    AddJob(Source(), Target());
    // The temporary archive exists (empty) when its compression starts; a second name for it
    // keeps it for inspection after the job has removed it.
    const QString tempArchive = Root() + QStringLiteral("/inspected.zip");
    Hooked().SetPaneHook([&](const CProgressData &record) {
        if (record.Mask == kCompressStart) {
            // ::link succeeds only where both names lie on the same file system, so the assertion
            // also requires Root and the program's temporary directory to share one.
            ASSERT_EQ(::link(Encoded(record.TargetPath).constData(), Encoded(tempArchive).constData()), 0);
        }
    });

    RunZip();

    // Only the source's bit follows the option; the temporary archive keeps its bit either way,
    // and its bytes are exactly those copied to the target.
    EXPECT_EQ(ArchiveBitSet(source), !reset);
    EXPECT_TRUE(LeftoverTempFiles().isEmpty());
    EXPECT_TRUE(ArchiveBitSet(tempArchive));
    EXPECT_EQ(ReadFile(tempArchive), ReadFile(Target() + QStringLiteral("/a.txt.zip")));
    EXPECT_TRUE(MessagesOfKind(MessageKind::Error).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Compression, ArchiveBitOfSource, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "ResetOn" : "ResetOff"; });

TEST_F(CompressionTest, CheckKeysCarryTheZipNameAndSkipTheUnchangedFileNextTime)
{
    Put(QStringLiteral("a.txt"), QByteArray(300, 'a'));
    Put(QStringLiteral("tiny.txt"), "t");
    auto configure = [&] {
        m_params->CompressFiles = true;
        m_params->CompressMinSize = 10;
        m_params->CheckFile = CheckPath();
        (void)m_params->CheckFileData.Load(CheckPath());
        AddJob(Source(), Target());
    };
    configure();

    RunZip();

    QStringList keys;
    for (const QString &line : RecordLines(CheckPath()))
        keys << line.section(u'|', 0, 0);
    // Check keys are the lowercased target paths: the archive name for a.txt and the plain name
    // for tiny.txt, which is below the minimum size of 10.
    EXPECT_EQ(Sorted(keys), Sorted({(Target() + QStringLiteral("/a.txt.zip")).toLower(),
                                    (Target() + QStringLiteral("/tiny.txt")).toLower()}));

    // On the second run both files are listed as skipped because of the check file, and nothing is
    // copied.
    StartNewRun();
    configure();
    RunZip();

    EXPECT_EQ(Sorted(RecordLines(SkippedPath())),
              Sorted({FormatStr(TextId::InCheckFile, {Source() + QStringLiteral("/a.txt")}),
                      FormatStr(TextId::InCheckFile, {Source() + QStringLiteral("/tiny.txt")})}));
    EXPECT_EQ(FinalRecord().FilesDone, 0);
}

TEST_F(CompressionTest, DecompressFilesUnpacksOwnArchivesAndKeepsForeignOnes)
{
    // The last argument is the entry time in seconds; the second archive has an upper-case suffix
    // and an entry name unrelated to its own name.
    MakeOwnArchive(Source() + QStringLiteral("/own.txt.zip"), QStringLiteral("sub/own.txt"), "own content", 1600000001);
    MakeOwnArchive(Source() + QStringLiteral("/UPPER.ZIP"), QStringLiteral("upper.txt"), "upper content", 1600000100);
    MakeForeignArchive(Source() + QStringLiteral("/foreign.zip"), QStringLiteral("f.txt"), "foreign content");
    Put(QStringLiteral("plain.txt"), "plain");
    // The foreign archive's time has nanoseconds, which survive because it is copied like any
    // plain file.
    SetMtime(Source() + QStringLiteral("/foreign.zip"), 1500000000, 123456789);
    ASSERT_TRUE(UnzipTestPasses(Source() + QStringLiteral("/foreign.zip")));
    m_params->DecompressFiles = true;
    m_params->CompareAfterCopy = true;
    AddJob(Source(), Target());
    const auto sourceBefore = Snapshot(Source());

    RunZip();

    // own.txt.zip becomes own.txt because the entry's directory is dropped, and UPPER.ZIP becomes
    // upper.txt, its entry's name; the foreign archive keeps its name and bytes.
    const std::map<QString, QByteArray> target{{QStringLiteral("foreign.zip"), sourceBefore.at(QStringLiteral("foreign.zip"))},
                                               {QStringLiteral("own.txt"), "own content"},
                                               {QStringLiteral("plain.txt"), "plain"},
                                               {QStringLiteral("upper.txt"), "upper content"}};
    EXPECT_EQ(Snapshot(Target()), target) << "own archives are unpacked without their stored directory and deleted";
    EXPECT_EQ(MtimeNs(Target() + QStringLiteral("/foreign.zip")), 1500000000123456789LL)
        << "a foreign archive gets the source's times like any file";
    // Entry times come from the archive's two-second time, so the expected value is rounded the
    // same way.
    EXPECT_EQ(MtimeNs(Target() + QStringLiteral("/own.txt")), DosRoundedNs(1600000001000000000LL));
    EXPECT_EQ(MtimeNs(Target() + QStringLiteral("/upper.txt")), DosRoundedNs(1600000100000000000LL));
    EXPECT_EQ(Snapshot(Source()), sourceBefore);

    // Every archive in the target, the foreign one included, is announced for unpacking with the
    // target directory as its destination.
    const auto unpacks = PanesWithMask(kUnpackStart);
    QStringList unpacked;
    for (const auto &pane : unpacks) {
        unpacked << pane.record.SourcePath;
        EXPECT_EQ(pane.record.TargetPath, Target() + u'/');
    }
    EXPECT_EQ(Sorted(unpacked), Sorted({Target() + QStringLiteral("/UPPER.ZIP"), Target() + QStringLiteral("/foreign.zip"),
                                        Target() + QStringLiteral("/own.txt.zip")}));
    const CProgressData record = FinalRecord();
    // Four files: the foreign archive, the two unpacked entries and plain.txt.
    EXPECT_EQ(record.FilesDone, 4);
    EXPECT_EQ(record.ErrorCount, 0);
    EXPECT_EQ(m_runErrors, 0);
    EXPECT_EQ(RecordLines(CopiedPath()).size(), 4);
    EXPECT_TRUE(RecordLines(RetryPath()).isEmpty());
}

namespace {

// Turns the first byte of the archive's stored data, so that inflating or the CRC fails.
void DamageEntryData(const QString &archive)
{
    // In the ZIP local file header, bytes 26 and 28 hold the little-endian lengths of the name and
    // the extra field, and the fixed part is 30 bytes long, so the stored data starts after both.
    QByteArray bytes = ReadFile(archive);
    const int nameLength = quint8(bytes[26]) | (quint8(bytes[27]) << 8);
    const int extraLength = quint8(bytes[28]) | (quint8(bytes[29]) << 8);
    const qsizetype data = 30 + nameLength + extraLength;
    // XOR with nonzero masks always changes the two bytes that follow the first byte of the data.
    bytes[data + 1] = char(bytes[data + 1] ^ 0x5a);
    bytes[data + 2] = char(bytes[data + 2] ^ 0xa5);
    WriteFile(archive, bytes);
}

enum class Spoil { Nothing, DamageData, CancelWhileUnpacking };

struct UnpackFailureRow {
    const char *name;
    const char *entry;
    Spoil spoil;
    // The text of the failure, for the archive's target path.
    QString (*text)(const QString &archive);
};

// Lets gtest print a row by its name.
void PrintTo(const UnpackFailureRow &row, std::ostream *os)
{
    *os << row.name;
}

class UnpackFailure : public CompressionTest, public ::testing::WithParamInterface<UnpackFailureRow> {};

QString DamagedText(const QString &archive)
{
    return FormatStr(TextId::ArchiveDamaged, {archive});
}

QString CancelledText(const QString &archive)
{
    return FormatStr(TextId::UnpackCancelled, {archive});
}

QString UnusableNameText(const QString &archive)
{
    // The message names the entry first and the archive second.
    return FormatText(LoadStr(TextId::EntryNotOpened), {QStringLiteral("sub/.."), archive});
}

} // namespace

TEST_P(UnpackFailure, KeepsTheArchiveAsAnOrdinaryFileAndCountsOneError)
{
    const UnpackFailureRow &row = GetParam();
    QByteArray content;
    for (int i = 0; i < 200; ++i)
        content += "some text that deflate shrinks ";
    // For the cancel row the entry is larger than one chunk, so unpacking still has data left
    // after the cancel made at its start.
    if (row.spoil == Spoil::CancelWhileUnpacking)
        content = NoiseBytes(qsizetype(CCompressZip::ChunkSize) + 1000, 5);
    const QString archive = Source() + QStringLiteral("/bad.zip");
    MakeOwnArchive(archive, QString::fromUtf8(row.entry), content);
    if (row.spoil == Spoil::DamageData)
        DamageEntryData(archive);
    // A time with 5 nanoseconds lets the kept archive's time be checked exactly.
    SetMtime(archive, 1500000000, 5);
    m_params->DecompressFiles = true;
    AddJob(Source(), Target());
    Hooked().SetPaneHook([&](const CProgressData &record) {
        if (record.Mask == kUnpackStart && row.spoil == Spoil::CancelWhileUnpacking)
            ActiveRun()->RequestCancel();
    });
    const QByteArray archiveBytes = ReadFile(archive);
    // Last week's unpacked file stays whole when this week's unpacking fails.
    std::map<QString, QByteArray> target{{QStringLiteral("bad.zip"), archiveBytes}};
    const QString entry = QString::fromUtf8(row.entry);
    // A file with the entry's name already in the target must come through a failed unpacking
    // unchanged; the row with the unusable name gets no such file.
    if (row.spoil != Spoil::Nothing) {
        MakeDirectory(Target());
        WriteFile(Target() + u'/' + entry, "last week's copy");
        target[entry] = "last week's copy";
    }

    RunZip();

    const QString targetArchive = Target() + QStringLiteral("/bad.zip");
    EXPECT_EQ(Snapshot(Target()), target) << "no partial output is left beside the archive";
    EXPECT_EQ(MtimeNs(targetArchive), 1500000000000000005LL) << "the kept archive gets the source's times";
    const QString text = row.text(targetArchive);
    QStringList errors{text};
    // A cancelled run adds the job's own cancel line, so two errors are counted then.
    if (row.spoil == Spoil::CancelWhileUnpacking)
        errors << LoadStr(TextId::CancelledByUserError); // the job's own line for the cancelled run
    EXPECT_EQ(ErrorMessages(), errors);
    EXPECT_TRUE(LogBlock().contains(FormatStr(TextId::UnpackFailed, {text})));
    EXPECT_EQ(FinalRecord().ErrorCount, errors.size());
    EXPECT_EQ(m_runErrors, errors.size());
    // The archive still counts as one copied file, listed by its source path, and nothing goes to
    // the retry list.
    EXPECT_EQ(FinalRecord().FilesDone, 1);
    EXPECT_EQ(RecordLines(CopiedPath()), QStringList{archive});
    EXPECT_TRUE(RecordLines(RetryPath()).isEmpty());
    ASSERT_FALSE(text.isEmpty()) << "the string table holds the text of this failure";
    EXPECT_TRUE(text.contains(targetArchive)) << "the failure names its archive";
}

// Three ways to fail: damaged data, a cancel during unpacking, and an entry name that cannot be
// opened.
INSTANTIATE_TEST_SUITE_P(Compression, UnpackFailure,
                         ::testing::Values(UnpackFailureRow{"DamagedData", "bad.txt", Spoil::DamageData, DamagedText},
                                           UnpackFailureRow{"CancelledWhileUnpacking", "big.bin",
                                                            Spoil::CancelWhileUnpacking, CancelledText},
                                           UnpackFailureRow{"UnusableEntryName", "sub/..", Spoil::Nothing,
                                                            UnusableNameText}),
                         [](const auto &info) { return info.param.name; });

// The ZIP code reaches files through the program's lossless name encoding, so a name that is
// not valid UTF-8 is compressed, verified and unpacked back to the same bytes like any other.
TEST_F(CompressionTest, NameThatIsNotUtf8IsCompressedAndUnpackedAgain)
{
    // 0xff is never valid in UTF-8, so this name exercises the lossless mapping between file-name
    // bytes and QString.
    const QString name = platform::DecodeFileName("bad\xff name.txt");
    Put(name, QByteArray(400, 'q'));
    Put(QStringLiteral("good.txt"), QByteArray(400, 'g'));
    const QString stored = Root() + QStringLiteral("/A");
    const QString restored = Root() + QStringLiteral("/B");
    m_params->CompressFiles = true;
    m_params->VerifyCompressed = true;
    AddJob(Source(), stored);

    RunZip();

    // Both files gain .zip, and the odd name keeps its bytes in the archive's file name.
    EXPECT_EQ(Keys(Snapshot(stored)), QStringList({name + QStringLiteral(".zip"), QStringLiteral("good.txt.zip")}));
    EXPECT_TRUE(CompressionNotices().isEmpty());
    EXPECT_TRUE(ErrorMessages().isEmpty());
    EXPECT_EQ(m_runErrors, 0);

    // The second run unpacks A into B, comparing each copy afterwards.
    StartNewRun();
    m_params->DecompressFiles = true;
    m_params->CompareAfterCopy = true;
    AddJob(stored, restored);
    RunZip();

    EXPECT_EQ(m_runErrors, 0) << ErrorMessages().join(u'\n').toStdString();
    // After compressing into A and unpacking into B, the tree equals the source, the odd name
    // included.
    EXPECT_EQ(Snapshot(restored), Snapshot(Source()));
}

TEST_F(CompressionTest, CompressingThenUnpackingReproducesTheTree)
{
    struct SourceFile {
        QString relative;
        QByteArray content;
        qint64 seconds;
        qint64 nanoseconds;
        bool compressed;
    };
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += "Zeile " + QByteArray::number(i) + " einer Textdatei\r\n";
    const QString ownArchive = Source() + QStringLiteral("/own.zip");
    // compressed tells whether a file must end up as an archive. The empty file is compressed,
    // large.bin exceeds the maximum of 20000 by one byte, photo.jpg matches the *.jpg pattern, and
    // own.zip, an archive of the program's own, is compressed again and comes back as own.zip.
    const std::vector<SourceFile> files = {
        {QStringLiteral("empty.txt"), QByteArray(), 1600000003, 0, true},
        {QStringLiteral("text/readme.txt"), text, 1600000000, 500000000, true},
        {QStringLiteral("bin/noise.bin"), NoiseBytes(5000, 11), 1600000011, 999999999, true},
        {QStringLiteral("bin/large.bin"), NoiseBytes(20001, 12), 1600000021, 250000000, false},
        {QStringLiteral("photo.jpg"), NoiseBytes(3000, 13), 1600000031, 1, false},
        {QStringLiteral("Umlaute äöü und Leerzeichen.txt"), "Grüße\n", 1650000000, 0, true},
        {QStringLiteral("nested/a/b/c.txt"), "deep", 1700000001, 0, true},
        {QStringLiteral("readonly.txt"), "read only", 1600000041, 0, true},
        {QStringLiteral("own.zip"), QByteArray(), 1600000051, 0, true},
    };
    for (const SourceFile &file : files) {
        if (file.relative == QStringLiteral("own.zip"))
            MakeOwnArchive(ownArchive, QStringLiteral("inner.txt"), text);
        else
            Put(file.relative, file.content);
        SetMtime(Source() + u'/' + file.relative, file.seconds, file.nanoseconds);
    }
    // The read-only attribute must survive both the archive and the unpacking.
    ASSERT_EQ(::chmod(Encoded(Source() + QStringLiteral("/readonly.txt")).constData(), 0444), 0);
    // The empty directory must reappear in the restored tree, since Snapshot lists directories
    // too.
    MakeDirectory(Source() + QStringLiteral("/empty dir"));
    const QString stored = Root() + QStringLiteral("/A");
    const QString restored = Root() + QStringLiteral("/B");

    m_params->CompressFiles = true;
    m_params->VerifyCompressed = true;
    m_params->CompareAfterCopy = true;
    m_params->CompressMaxSize = 20000;
    m_params->CompressExcludeList = {QStringLiteral("*.jpg")};
    AddJob(Source(), stored);
    RunZip();

    ASSERT_EQ(m_runErrors, 0) << MessagesOfKind(MessageKind::Error).join(u'\n').toStdString();
    for (const SourceFile &file : files) {
        SCOPED_TRACE(file.relative.toStdString());
        const QString archive = stored + u'/' + file.relative + QStringLiteral(".zip");
        // Exists must match the flag both ways, so a file expected plain must have no archive.
        EXPECT_EQ(Exists(archive), file.compressed);
        if (file.compressed) {
            EXPECT_TRUE(UnzipTestPasses(archive));
        }
    }

    StartNewRun();
    m_params->DecompressFiles = true;
    m_params->CompareAfterCopy = true;
    AddJob(stored, restored);
    RunZip();

    EXPECT_EQ(m_runErrors, 0) << MessagesOfKind(MessageKind::Error).join(u'\n').toStdString();
    EXPECT_EQ(Snapshot(restored), Snapshot(Source()));
    // Archives keep times in two-second steps; uncompressed files keep them to the nanosecond.
    for (const SourceFile &file : files) {
        SCOPED_TRACE(file.relative.toStdString());
        // For example 1600000000 s and 500000000 ns give 1600000000500000000 ns before rounding.
        const qint64 original = file.seconds * 1000000000 + file.nanoseconds;
        EXPECT_EQ(MtimeNs(restored + u'/' + file.relative), file.compressed ? DosRoundedNs(original) : original);
    }
    EXPECT_EQ(AttributesOf(restored + QStringLiteral("/readonly.txt")) & platform::kAttributeReadOnly,
              platform::kAttributeReadOnly);
    EXPECT_TRUE(LeftoverTempFiles().isEmpty()) << LeftoverTempFiles().join(u' ').toStdString();
}

namespace {

// Takes the name of every temporary file of the program's own as soon as a pane event shows
// it, and gives it to a symbolic link to a decoy outside the temporary directory: from then
// on, whatever opens the name reads or writes the decoy, and whatever writes the name anew
// replaces the link. Neither may happen while the name is still the job's.
class TempNameUsurper {
public:
    TempNameUsurper(QString tempDirectory, QString decoy)
        : m_temp(std::move(tempDirectory)), m_decoy(std::move(decoy))
    {
    }

    // Each pane event first takes any new temporary name it shows, then checks every taken name:
    // one that is no longer a symbolic link was written anew and is recorded once.
    void Watch(const CProgressData &record)
    {
        for (const QString &path : {record.SourcePath, record.TargetPath}) {
            if (path.startsWith(m_temp) && !m_usurped.contains(path))
                Usurp(path);
        }
        for (const QString &path : std::as_const(m_usurped)) {
            struct stat st{};
            // lstat looks at the link itself and not its target, so a name still pointing at the
            // decoy stays out of the list; a name that no longer exists fails lstat and is not
            // recorded either.
            if (::lstat(Encoded(path).constData(), &st) == 0 && !S_ISLNK(st.st_mode) && !m_retaken.contains(path))
                m_retaken << path;
        }
    }

    const QStringList &Usurped() const { return m_usurped; }
    // The usurped names that something wrote anew while the job still used them.
    const QStringList &Retaken() const { return m_retaken; }

private:
    void Usurp(const QString &path)
    {
        // A failed ASSERT returns only from this method, so Watch goes on and the name is not
        // recorded as taken.
        ASSERT_EQ(::unlink(Encoded(path).constData()), 0) << path.toStdString();
        // The unlink frees the name while the job's open file lives on; the symbolic link then
        // takes the name.
        ASSERT_EQ(::symlink(Encoded(m_decoy).constData(), Encoded(path).constData()), 0);
        m_usurped << path;
    }

    QString m_temp;
    QString m_decoy;
    QStringList m_usurped;
    QStringList m_retaken;
};

struct UsurpedRow {
    const char *name;
    bool withTarget;
    bool compress;
    bool compare;
    int expectedUsurped; // the temporary files the job made, each shown by a pane event
};

void PrintTo(const UsurpedRow &row, std::ostream *os)
{
    *os << row.name;
}

class UsurpedTempNames : public CompressionTest, public ::testing::WithParamInterface<UsurpedRow> {};

} // namespace

// The temporary archive, its verification output and the temporary target of a read-only test
// are used through the descriptors made with them: once a name points elsewhere, the run
// still compresses, verifies, copies and compares the right data, and never reads, writes or
// replaces what the name now shows.
TEST_P(UsurpedTempNames, TheRunUsesTheFilesItMadeWhateverTheirNamesPointTo)
{
    const UsurpedRow row = GetParam();
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += "line " + QByteArray::number(i) + " of a file whose temporary names are taken\n";
    Put(QStringLiteral("a.txt"), text);
    const QString decoy = Root() + QStringLiteral("/decoy");
    // The decoy holds known bytes, so any write through a taken name would show in them.
    WriteFile(decoy, "decoy");
    m_params->CompressFiles = row.compress;
    m_params->VerifyCompressed = row.compress;
    m_params->CompareAfterCopy = row.compare;
    // An empty target makes the job a read test.
    AddJob(Source(), row.withTarget ? Target() : QString());
    TempNameUsurper usurper(ProgramTemp(), decoy);
    // The usurper sees every pane event, so each temporary name is taken as soon as an event shows
    // it.
    Hooked().SetPaneHook([&usurper](const CProgressData &record) { usurper.Watch(record); });

    RunZip();

    EXPECT_EQ(usurper.Usurped().size(), row.expectedUsurped) << usurper.Usurped().join(u' ').toStdString();
    EXPECT_EQ(ReadFile(decoy), QByteArray("decoy"));
    EXPECT_TRUE(usurper.Retaken().isEmpty()) << usurper.Retaken().join(u' ').toStdString();
    EXPECT_TRUE(ErrorMessages().isEmpty()) << ErrorMessages().join(u' ').toStdString();
    EXPECT_TRUE(CompressionNotices().isEmpty()) << "verified against the source, not against the decoy";
    EXPECT_EQ(FinalRecord().FilesDone, 1);
    EXPECT_EQ(m_runErrors, 0);
    if (row.withTarget) {
        const QString archive = Target() + QStringLiteral("/a.txt.zip");
        EXPECT_EQ(Keys(Snapshot(Target())), QStringList{QStringLiteral("a.txt.zip")});
        EXPECT_EQ(UnzipContent(archive, QStringLiteral("a.txt")), text);
    }
    EXPECT_TRUE(LeftoverTempFiles().isEmpty()) << LeftoverTempFiles().join(u' ').toStdString();
}

// Compressing into a target makes the temporary archive and its verification output; a plain read
// test makes one temporary target; a compressed read test makes all three, whether the compare is
// on or not.
INSTANTIATE_TEST_SUITE_P(
    Compression, UsurpedTempNames,
    ::testing::Values(UsurpedRow{"compressedIntoTarget", true, true, true, 2},
                      UsurpedRow{"readTest", false, false, true, 1},
                      UsurpedRow{"compressedReadTest", false, true, true, 3},
                      UsurpedRow{"compressedReadTestWithoutCompare", false, true, false, 3}),
    [](const ::testing::TestParamInfo<UsurpedRow> &info) { return std::string(info.param.name); });
