/*
 * End-to-end runs of the job walk on real trees that hold hazards: symbolic links, a link in the
 * target tree, FIFOs and sockets, names with bars, line breaks or bytes that are not UTF-8, a
 * large tree, staging leftovers and directory times. Each test builds a source tree with the
 * fixture's helpers, adds a job and runs it headless. It then compares target snapshots, record
 * files, the final pane record and the run's error count. Fault injection switches sit in guards,
 * so they are reset even when an assertion ends a test early.
 */
#include "engine/WalkFixture.h"

#include "engine/DirectoryEnumeration.h"
#include "platform/FaultInjection.h"
#include "platform/FileName.h"
#include "platform/StagedFile.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace walktest;

namespace {

// The expected skipped-record line: the reason text chosen for the entry kind, formatted with the
// path.
QString ReasonLine(EntryKind kind, const QString &path)
{
    return FormatStr(SkipReasonId(kind), {path});
}

// Both paths go through Encoded, so links can carry names that are not UTF-8; a failed ASSERT
// leaves only this helper, not the calling test.
void Symlink(const QString &target, const QString &link)
{
    ASSERT_EQ(::symlink(Encoded(target).constData(), Encoded(link).constData()), 0);
}

} // namespace

// A backup keeps a link as a link, as every Linux backup tool does: the same text, the link's
// own time, listed and checked like a file. Nothing a link points to is read or entered, so a
// link back into the tree cannot make the walk loop.
TEST_F(WalkTest, SymbolicLinksAreBackedUpAsLinksNeverFollowed)
{
    // The link texts cover a loop back to the parent, a link to its own directory, a link to a
    // file and a dangling link. Each link gets its own time; for example link.txt, at i = 2, gets
    // 1500000002 s and 42 ns.
    Put(QStringLiteral("file.txt"), "content");
    Put(QStringLiteral("sub/inner.txt"), "inner");
    const QStringList links = {QStringLiteral("sub/loop"), QStringLiteral("self"), QStringLiteral("link.txt"),
                               QStringLiteral("broken")};
    const QStringList texts = {QStringLiteral(".."), QStringLiteral("."), QStringLiteral("file.txt"),
                               QStringLiteral("missing")};
    for (qsizetype i = 0; i < links.size(); ++i) {
        Symlink(texts[i], Source() + u'/' + links[i]);
        SetMtime(Source() + u'/' + links[i], 1500000000 + i, 42);
    }
    AddJob(Source(), Target());
    m_params->CompareAfterCopy = true;
    (void)m_params->CheckFileData.Load(CheckPath());

    Run();

    // Every link shows as "->link" in the snapshot, and sub/loop stays a link inside sub rather
    // than a copy of the tree.
    const std::map<QString, QByteArray> target{
        {QStringLiteral("file.txt"), "content"}, {QStringLiteral("link.txt"), "->link"},
        {QStringLiteral("self"), "->link"},      {QStringLiteral("broken"), "->link"},
        {QStringLiteral("sub/"), QByteArray()},  {QStringLiteral("sub/inner.txt"), "inner"},
        {QStringLiteral("sub/loop"), "->link"}};
    EXPECT_EQ(Snapshot(Target()), target);
    for (qsizetype i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(links[i].toStdString());
        // The zeroed 64-byte buffer and the read limit of 63 leave a terminating NUL after the
        // link text.
        char text[64] = {};
        ASSERT_GT(::readlink(Encoded(Target() + u'/' + links[i]).constData(), text, sizeof text - 1), 0);
        EXPECT_EQ(QString::fromUtf8(text), texts[i]);
        // Nanoseconds since the epoch; for i = 3 ("broken") that is 1500000003 * 10^9 + 42.
        EXPECT_EQ(MtimeNs(Target() + u'/' + links[i]), (1500000000 + i) * 1000000000LL + 42);
        EXPECT_TRUE(RecordLines(CopiedPath()).contains(Source() + u'/' + links[i]));
    }
    EXPECT_TRUE(RecordLines(SkippedPath()).isEmpty());
    // Six copies: file.txt, sub/inner.txt and the four links.
    EXPECT_EQ(FinalRecord().FilesDone, 6);
    EXPECT_EQ(m_runErrors, 0);

    // The check file knows the links by their own size and time: a second run skips them.
    (void)m_params->CheckFileData.Load(CheckPath());
    // A fresh observer, so FinalRecord reads only the second run's events.
    NewObserver();
    Run();
    EXPECT_EQ(FinalRecord().FilesDone, 0);
    EXPECT_EQ(m_runErrors, 0);
}

// A move takes the link away only once the link exists in the target.
TEST_F(WalkTest, MovedLinkLeavesTheSourceForTheTarget)
{
    // The link points nowhere, so moving it cannot depend on what it points to.
    Symlink(QStringLiteral("/nowhere"), Source() + QStringLiteral("/link"));
    AddJob(Source(), Target());
    m_params->DeleteSourceAfterCopy = true;

    Run();

    // On failure, the information messages are printed to show why the source link stayed.
    EXPECT_FALSE(Exists(Source() + QStringLiteral("/link")))
        << MessagesOfKind(MessageKind::Information).join(u'|').toStdString();
    EXPECT_EQ(Snapshot(Target()), (std::map<QString, QByteArray>{{QStringLiteral("link"), "->link"}}));
    EXPECT_EQ(m_runErrors, 0);
}

// A link inside the target tree where the tree needs a directory could lead into another
// user's tree; the walk refuses it with an error line and writes nothing through it.
TEST_F(WalkTest, LinkedDirectoryInTheTargetTreeIsNeverWrittenThrough)
{
    Put(QStringLiteral("sub/file.txt"), "content");
    Put(QStringLiteral("sub/deeper/more.txt"), "more");
    const QString outside = Root() + QStringLiteral("/outside");
    MakeDirectory(outside);
    MakeDirectory(Target());
    // The target's sub is a link to a directory outside the target, at the place where the source
    // tree needs a real directory.
    Symlink(outside, Target() + QStringLiteral("/sub"));
    AddJob(Source(), Target());

    Run();

    // Neither sub/file.txt nor the deeper directory may reach the outside directory.
    EXPECT_EQ(Snapshot(outside), (std::map<QString, QByteArray>{}));
    const QStringList errors = MessagesOfKind(MessageKind::Error);
    // The refusal gives exactly one error, and its text names the target path with a trailing
    // slash.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(Target() + QStringLiteral("/sub/"))) << errors[0].toStdString();
    EXPECT_EQ(m_runErrors, 1);
}

// A link to a FIFO is a link like any other and is copied as one; the FIFO itself is not.
TEST_F(WalkTest, SpecialFilesAreSkippedUnopened)
{
    Put(QStringLiteral("a.txt"), "a");
    MakeDirectory(Source() + QStringLiteral("/sub"));
    // The FIFO sits in sub, so sub is still created in the target although nothing in it is
    // copied.
    ASSERT_EQ(::mkfifo(Encoded(Source() + QStringLiteral("/sub/pipe")).constData(), 0644), 0);
    Symlink(QStringLiteral("sub/pipe"), Source() + QStringLiteral("/pipe-link"));

    // A bound Unix socket gives a second special file; it stays open until after the run, so it
    // exists during the walk.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = Encoded(Source() + QStringLiteral("/sock"));
    // The address is zero-filled and the path must be shorter than sun_path, so a terminating NUL
    // remains.
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // Checksums and a check file are switched on as well; the special files must still end up
    // skipped.
    m_params->ChecksumEnabled = true;
    m_params->CheckFile = CheckPath();
    (void)m_params->CheckFileData.Load(CheckPath());
    AddJob(Source(), Target());

    Run();
    ::close(fd);

    const std::map<QString, QByteArray> target{
        {QStringLiteral("a.txt"), "a"}, {QStringLiteral("pipe-link"), "->link"}, {QStringLiteral("sub/"), QByteArray()}};
    EXPECT_EQ(Snapshot(Target()), target);
    const QStringList expected = {ReasonLine(EntryKind::Special, Source() + QStringLiteral("/sub/pipe")),
                                  ReasonLine(EntryKind::Special, Source() + QStringLiteral("/sock"))};
    const QStringList skipped = RecordLines(SkippedPath());
    // Both sides are sorted, since the test does not fix the order in which the two entries are
    // walked.
    EXPECT_EQ(Sorted(skipped), Sorted(expected));
    for (const QString &line : skipped)
        EXPECT_TRUE(line.startsWith(u'[')) << "a reason precedes the path: " << line.toStdString();
    // Two skipped files, the FIFO and the socket; the link to the FIFO is copied, not skipped.
    EXPECT_EQ(FinalRecord().SkippedFiles, 2);
    EXPECT_EQ(m_runErrors, 0);
}

TEST_F(WalkTest, NamesWithBarsAndLineBreaksAreCopiedUnderTheirOwnNames)
{
    // Each file's content is its own name, so the snapshot shows that every file landed under the
    // right name.
    const QStringList names = {QStringLiteral("a|b.txt"), QStringLiteral("cr\rname.txt"), QStringLiteral("lf\nname.txt"),
                               QStringLiteral("both\r\nname.txt")};
    for (const QString &name : names)
        Put(name, name.toUtf8());
    // The excluded name holds a line feed; its skipped line shows U+240A, the symbol for line
    // feed, in its place, so the record stays one line.
    Put(QStringLiteral("ex\ncluded.tmp"));
    m_params->FileExcludeList = {QStringLiteral("*.tmp")};
    AddJob(Source(), Target());

    Run();

    std::map<QString, QByteArray> target;
    for (const QString &name : names)
        target[name] = name.toUtf8();
    EXPECT_EQ(Snapshot(Target()), target);
    EXPECT_EQ(RecordLines(SkippedPath()),
              QStringList{FormatStr(TextId::FileMatchesPattern, {Source() + QStringLiteral("/ex") + QChar(0x240A) + QStringLiteral("cluded.tmp")})});
    // Every record file still holds one record per line (RecordLines checks it); the names
    // that a line can carry unambiguously are listed as copied.
    EXPECT_TRUE(RecordLines(CopiedPath()).contains(Source() + QStringLiteral("/a|b.txt")));
    // Called only for its format checks on the log; the lines are not compared.
    RecordLines(LogPath());
    EXPECT_EQ(FinalRecord().FilesDone, 4);
    EXPECT_EQ(m_runErrors, 0);
}

TEST_F(WalkTest, NamesThatAreNotUtf8KeepTheirBytes)
{
    // The bytes 0xE9 on their own and 0xFF 0xFE are not valid UTF-8; DecodeFileName turns them
    // into a string, which the fixture's Encoded maps back to bytes.
    const QByteArray rawDirectory = Encoded(Source()) + "/dir\xe9";
    const QByteArray rawFile = rawDirectory + "/bad\xff\xfe.txt";
    ASSERT_EQ(::mkdir(rawDirectory.constData(), 0755), 0);
    WriteFile(platform::DecodeFileName(rawFile), "latin");
    Put(QStringLiteral("plain.txt"), "p");
    AddJob(Source(), Target());

    Run();

    // The expected target path is built from the same raw bytes, so a copy under a re-encoded name
    // would not be found.
    const QString copiedFile = platform::DecodeFileName(Encoded(Target()) + "/dir\xe9/bad\xff\xfe.txt");
    EXPECT_EQ(ReadFile(copiedFile), QByteArray("latin"));
    // Three entries: the raw-named directory, its file and plain.txt.
    EXPECT_EQ(Snapshot(Target()).size(), 3u) << "no second name for the same file";
    EXPECT_EQ(Sorted(RecordLines(CopiedPath())),
              Sorted({platform::DecodeFileName(rawFile), Source() + QStringLiteral("/plain.txt")}));
    EXPECT_EQ(m_runErrors, 0);
}

TEST_F(WalkTest, LargeTreeArrivesWithContentTimesAndPermissions)
{
    // 2000 files spread over 20 leaf directories, e0 to e19, grouped by d / 4 under five parents,
    // d0 to d4.
    constexpr int kDirectories = 20;
    constexpr int kFilesPerDirectory = 100;
    const mode_t modes[] = {0644, 0600, 0755, 0444, 0640};
    for (int d = 0; d < kDirectories; ++d) {
        const QString directory = Source() + QStringLiteral("/d%1/e%2").arg(d / 4).arg(d);
        MakeDirectory(directory);
        for (int f = 0; f < kFilesPerDirectory; ++f) {
            const int n = d * kFilesPerDirectory + f;
            // The size is n % 3000, so it runs from 0 (the first file is empty) to 1999 bytes;
            // each byte is derived from its position and the file number.
            QByteArray content(n % 3000, Qt::Uninitialized);
            for (qsizetype i = 0; i < content.size(); ++i)
                content[i] = char((i * 31 + n) & 0xff);
            const QString path = directory + QStringLiteral("/f%1.bin").arg(f);
            // The modes cycle through five values, including the read-only 0444 and the executable
            // 0755.
            WriteFile(path, content, modes[n % 5]);
            // The nanoseconds are multiples of 100 below one second; for n = 1 the file gets
            // 1500000001 s and 791900 ns.
            SetMtime(path, 1500000000 + n, (n * 7919 % 10000000) * 100);
        }
    }
    AddJob(Source(), Target());

    Run();

    const auto source = Snapshot(Source());
    // 2000 files, 20 leaf directories and 5 parent directories make 2025 entries.
    ASSERT_EQ(source.size(), size_t(kDirectories * kFilesPerDirectory + kDirectories + 5));
    EXPECT_EQ(Snapshot(Target()), source);
    int mismatches = 0;
    for (const auto &[relative, content] : source) {
        if (relative.endsWith(u'/'))
            continue;
        const QString from = Source() + u'/' + relative;
        const QString to = Target() + u'/' + relative;
        // The stat results are not checked; a failed stat leaves zeroed fields.
        struct stat a{};
        struct stat b{};
        ::stat(Encoded(from).constData(), &a);
        ::stat(Encoded(to).constData(), &b);
        // Only the permission bits under 07777 are compared, not the file type.
        if (MtimeNs(from) != MtimeNs(to) || (a.st_mode & 07777) != (b.st_mode & 07777)) {
            // Only the first five mismatches are reported, to keep the output short.
            if (++mismatches <= 5)
                ADD_FAILURE() << relative.toStdString() << " mtime " << MtimeNs(from) << " / " << MtimeNs(to)
                              << " mode " << std::oct << (a.st_mode & 07777) << " / " << (b.st_mode & 07777);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(FinalRecord().FilesDone, kDirectories * kFilesPerDirectory);
    EXPECT_EQ(RecordLines(CopiedPath()).size(), kDirectories * kFilesPerDirectory);
    EXPECT_EQ(m_runErrors, 0);
}

// On a file system without unnamed files a killed run leaves its copy in progress under a
// hidden staging name; the next run of the job removes it and still never shows a partial
// file under a target's name.
TEST_F(WalkTest, StagingLeftoversOfAKilledRunAreRemovedByTheNextRun)
{
    // Forces named staging files for the whole test and switches them back when the guard leaves
    // scope.
    struct NamedStagingOnly {
        NamedStagingOnly() { platform::fault::SetStagingAsOnNetworkFileSystem(true); }
        ~NamedStagingOnly() { platform::fault::SetStagingAsOnNetworkFileSystem(false); }
    } namedStagingOnly;
    Put(QStringLiteral("sub/a.txt"), "new a");
    Put(QStringLiteral("sub/b.txt"), "new b");
    MakeDirectory(Target());
    MakeDirectory(Target() + QStringLiteral("/sub"));
    WriteFile(Target() + QStringLiteral("/sub/a.txt"), "old a");
    // Two leftovers: a half-written copy of a.txt next to its old version, and one for gone.txt,
    // which has no source file.
    WriteFile(platform::StagingNameFor(Target() + QStringLiteral("/sub/a.txt")), "half of a");
    WriteFile(platform::StagingNameFor(Target() + QStringLiteral("/sub/gone.txt")), "half of a file since deleted");
    AddJob(Source(), Target());

    Run();

    // No staging names remain, and a.txt holds the new content rather than the old or the
    // half-written one.
    EXPECT_EQ(Snapshot(Target()), (std::map<QString, QByteArray>{{QStringLiteral("sub/"), {}},
                                                                 {QStringLiteral("sub/a.txt"), "new a"},
                                                                 {QStringLiteral("sub/b.txt"), "new b"}}));
    EXPECT_EQ(m_runErrors, 0);
}

// Target directories keep their sources' times, as cp -a and rsync -a keep them, also when a
// move deletes the sources' files (which moves the source directories' own times).
TEST_F(WalkTest, TargetDirectoriesTakeTheTimesOfTheirSources)
{
    // The same checks run once copying and once moving, each time on freshly built trees.
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        QDir(Source()).removeRecursively();
        QDir(Target()).removeRecursively();
        Put(QStringLiteral("a/x.txt"), "x");
        Put(QStringLiteral("a/b/y.txt"), "y");
        // The directory times are set after the files are put, since creating a file inside a
        // directory changes that directory's time.
        SetMtime(Source() + QStringLiteral("/a/b"), 1400000000, 456000000);
        SetMtime(Source() + QStringLiteral("/a"), 1500000000, 123000000);
        // Fresh parameters and a fresh observer keep the first pass's job and events out of the
        // second pass.
        m_params = std::make_unique<CViewData>();
        AddJob(Source(), Target());
        m_params->DeleteSourceAfterCopy = move;
        NewObserver();

        Run();

        // 1500000000 s and 123000000 ns, written as nanoseconds since the epoch.
        EXPECT_EQ(MtimeNs(Target() + QStringLiteral("/a")), 1500000000123000000);
        EXPECT_EQ(MtimeNs(Target() + QStringLiteral("/a/b")), 1400000000456000000);
        EXPECT_EQ(ReadFile(Target() + QStringLiteral("/a/b/y.txt")), QByteArray("y"));
        EXPECT_EQ(m_runErrors, 0);
    }
}
