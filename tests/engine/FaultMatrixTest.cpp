// Every platform operation a backup makes is made to fail, one call at a time, with the errors
// a full disk, a failing disk and a refused permission give. Whatever fails, the run must
// keep the promise of a backup tool: the previous backup and every source survive unless a
// complete copy replaces them, the record files tell the truth, and nothing temporary stays.

#include "engine/WalkFixture.h"

#include "platform/FaultInjection.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

#include <cerrno>
#include <sys/stat.h>

using namespace walktest;
using platform::fault::Operation;

namespace {

struct MatrixConfig {
    const char *name;
    // One configuration of the matrix: name is what PrintTo shows in test output, and namedStaging
    // is passed to SetStagingAsOnNetworkFileSystem in SetUp, so staging behaves as on a file
    // system without unnamed files. Only the last instantiated configuration turns it on.
    bool move;
    bool compress;
    bool namedStaging = false; // as on a file system without unnamed files
};

// Googletest finds this overload by argument-dependent lookup, so a failing case is labelled with
// the configuration's name rather than a dump of its bytes.
void PrintTo(const MatrixConfig &config, std::ostream *os)
{
    *os << config.name;
}

// One file of the source tree. When hasPreviousTarget is set, PrepareTree writes kPreviousContent
// under the target name before each run, and previousReadOnly gives that old copy mode 0444
// instead of 0644.
struct FixtureFile {
    QString relative;
    QByteArray content;
    bool hasPreviousTarget;
    bool previousReadOnly;
};

// Three chunks of the copy: the middle one fails in some cases.
QByteArray LargeContent()
{
    // At 17 MiB the content lies above kCompressLimit, so IsArchived is false for big.bin and it
    // is copied plain even in the compressed configurations.
    QByteArray content(17 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char((i * 7919) >> 8);
    return content;
}

const std::vector<FixtureFile> &FixtureFiles()
{
    // Built once on first call, so the large content is generated a single time and shared by
    // every case.
    static const std::vector<FixtureFile> files = {
        {QStringLiteral("new.txt"), QByteArray("new file\n"), false, false},
        {QStringLiteral("changed.txt"), QByteArray("this week's content\n"), true, false},
        {QStringLiteral("locked.txt"), QByteArray("content of a read-only target\n"), true, true},
        {QStringLiteral("sub/deep.txt"), QByteArray("below a new directory\n"), false, false},
        {QStringLiteral("big.bin"), LargeContent(), true, false},
    };
    return files;
}

// Every previous target holds exactly these bytes; CheckPromises compares raw target content with
// them to tell an untouched backup from a replaced one.
const QByteArray kPreviousContent("last week's copy\n");
// The same value becomes CompressMaxSize in PrepareTree, so the test and the engine agree on which
// files become archives.
constexpr qint64 kCompressLimit = 1024 * 1024;

constexpr Operation kOperations[] = {
    Operation::Open,          Operation::Read,           Operation::Write,         Operation::Close,
    Operation::CopyData,      Operation::CreateDirectory, Operation::RemoveFile,    Operation::RemoveDirectory,
    Operation::Rename,        Operation::Stat,           Operation::ListDirectory, Operation::SetAttributes,
    Operation::SetFileTime,   Operation::GetSecurity,    Operation::SetSecurity,   Operation::Sync,
};

// Each armed call is tried once with each of these three errors.
constexpr int kErrors[] = {ENOSPC, EIO, EACCES};

// The first calls of an operation reach the early files of the job; the last one reaches the
// end of the run (the saves and the final record files).
constexpr int kFirstCalls = 4;

// call is 1-based: Arm(operation, 3, error) makes the third call of that operation fail with
// error.
struct FaultCase {
    Operation operation;
    int call;
    int error;
};

class FaultMatrix : public WalkTest, public ::testing::WithParamInterface<MatrixConfig> {
protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it is checked
        // here before the staging switch is set.
        ASSERT_FALSE(HasFatalFailure());
        platform::fault::SetStagingAsOnNetworkFileSystem(GetParam().namedStaging);
    }

    void TearDown() override
    {
        // The seam is disarmed and staging reset before the base teardown, so the tests that
        // follow start from default platform behaviour.
        platform::fault::Disarm();
        platform::fault::SetStagingAsOnNetworkFileSystem(false);
        WalkTest::TearDown();
    }

    // Files above the compression limit are copied as they are.
    bool IsArchived(const FixtureFile &file) const { return GetParam().compress && file.content.size() < kCompressLimit; }

    QString TargetNameOf(const FixtureFile &file) const
    {
        // In a compressed configuration "sub/deep.txt" becomes Target()/sub/deep.txt.zip, while
        // big.bin keeps its plain name.
        return Target() + u'/' + file.relative + (IsArchived(file) ? QStringLiteral(".zip") : QString());
    }

    void PrepareTree()
    {
        // Every case starts from a rebuilt tree, so record files and leftovers of the previous
        // case cannot satisfy or break this case's checks.
        for (const QString &folder : {Source(), Target(), Root() + QStringLiteral("/lists"), Root() + QStringLiteral("/tmp")}) {
            QDir(folder).removeRecursively();
            MakeDirectory(folder);
        }
        for (const FixtureFile &file : FixtureFiles()) {
            Put(file.relative, file.content);
            if (!file.hasPreviousTarget)
                continue;
            // Under an archive name this writes plain kPreviousContent, which is no valid archive;
            // CheckPromises therefore detects it with ReadFile and not by unpacking.
            WriteFile(TargetNameOf(file), kPreviousContent, file.previousReadOnly ? 0444 : 0644);
        }
        m_params = std::make_unique<CViewData>();
        // A single thread keeps the calls in one order, which the call numbers taken from the
        // counting run rely on.
        m_params->ThreadCount = 1;
        AddJob(Source(), Target());
        m_params->CompareAfterCopy = true;
        m_params->DeleteSourceAfterCopy = GetParam().move;
        m_params->CompressFiles = GetParam().compress;
        m_params->CompressMaxSize = kCompressLimit;
        (void)m_params->CheckFileData.Load(CheckPath());
        // A fresh observer, so messages and the error count of the previous case are not carried
        // over.
        NewObserver();
    }

    // The content the name `target` shows to a reader: an archive is unpacked.
    QByteArray ContentUnder(const QString &target, bool archive) const
    {
        if (!archive)
            return ReadFile(target);
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), target});
        // A timeout or a nonzero exit gives a marker that never equals real content, so a broken
        // archive never counts as a complete copy.
        if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
            return QByteArray("<not a complete archive>");
        return unzip.readAllStandardOutput();
    }

    // A counting run without faults tells how often the job calls each operation.
    std::vector<FaultCase> Cases()
    {
        PrepareTree();
        for (Operation operation : kOperations)
            platform::fault::Count(operation);
        Run();
        std::vector<FaultCase> cases;
        for (Operation operation : kOperations) {
            const int calls = platform::fault::CountedCalls(operation);
            for (int call = 1; call <= calls; ++call) {
                // Only calls 1 to kFirstCalls and the last call are kept. For example, an
                // operation counted 10 times yields calls 1, 2, 3, 4 and 10, which is 15 cases
                // with the three errors. An operation counted 3 times yields all three calls, and
                // one never called yields none.
                if (call > kFirstCalls && call != calls)
                    continue;
                for (int error : kErrors)
                    cases.push_back({operation, call, error});
            }
        }
        platform::fault::Disarm();
        // EXPECT rather than ASSERT, so the seam is already disarmed; the test body stops on
        // HasFailure.
        EXPECT_EQ(m_runErrors, 0) << "the counting run itself failed";
        return cases;
    }

    void CheckPromises()
    {
        const QStringList copied = RecordLines(CopiedPath());
        const QStringList retry = RecordLines(RetryPath());
        const QStringList errors = MessagesOfKind(MessageKind::Error);
        for (const FixtureFile &file : FixtureFiles()) {
            SCOPED_TRACE(file.relative.toStdString());
            const QString source = Source() + u'/' + file.relative;
            const QString target = TargetNameOf(file);
            const bool targetExists = Exists(target);
            const QByteArray shown = targetExists ? ContentUnder(target, IsArchived(file)) : QByteArray();
            // A file whose compression failed is copied as it is, under its own name.
            const QString plain = Target() + u'/' + file.relative;
            // An archived file whose compression failed is allowed to appear under its plain name,
            // but only with its whole content.
            const bool plainComplete = IsArchived(file) && Exists(plain) && ReadFile(plain) == file.content;
            if (IsArchived(file)) {
                EXPECT_TRUE(!Exists(plain) || plainComplete) << "a partial file under the plain name";
            }
            const bool copyUnderTarget = targetExists && shown == file.content;
            const bool complete = copyUnderTarget || plainComplete;
            // Read raw, without unpacking, because the previous copy under an archive name is
            // plain text.
            const bool previous = targetExists && file.hasPreviousTarget && ReadFile(target) == kPreviousContent;
            // For a file without a previous backup, untouched means that nothing exists under the
            // target name.
            const bool untouched = file.hasPreviousTarget ? previous : !targetExists;
            EXPECT_TRUE(copyUnderTarget || untouched) << "the name shows neither the previous backup nor a complete copy";
            if (!Exists(source)) {
                EXPECT_TRUE(complete) << "source deleted without a complete copy under its name";
            }
            EXPECT_FALSE(copied.contains(source) && retry.contains(source + u'|' + target))
                << "listed as copied and as failed";
            if (copied.contains(source)) {
                EXPECT_TRUE(complete) << "listed as copied without a complete copy";
            }
            const bool named = std::any_of(errors.begin(), errors.end(),
                                           [&](const QString &line) { return line.contains(source); });
            const bool retryListFailed = std::any_of(errors.begin(), errors.end(),
                                                     [&](const QString &line) { return line.contains(RetryPath()); });
            // A file named in an error and not copied completely must be in the retry list. The
            // exception is when an error line names the retry list itself, since writing that list
            // may then have failed.
            if (named && !complete && !retryListFailed) {
                EXPECT_TRUE(retry.contains(source + u'|' + target)) << "a failed file is missing from the Kopierdatei";
            }
        }
        // The run's error count and the error messages must agree on whether anything failed at
        // all.
        EXPECT_EQ(m_runErrors > 0, !errors.isEmpty()) << "the result disagrees with the error lines";
        EXPECT_TRUE(TemporaryLeftovers().isEmpty()) << TemporaryLeftovers().join(u' ').toStdString();
    }

    QStringList TemporaryLeftovers() const
    {
        QStringList left;
        for (const QString &tree : {Target(), Root() + QStringLiteral("/tmp")}) {
            QDirIterator it(tree, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString name = it.next();
                const QString file = it.fileName();
                // Two staging name patterns are looked for: the dot-tilde prefix, and names that
                // start with a tilde and end in .tmp.
                if (file.startsWith(QStringLiteral(".~zelvaron-")) || (file.startsWith(u'~') && file.endsWith(QStringLiteral(".tmp"))))
                    left << name;
            }
        }
        return left;
    }
};

TEST_P(FaultMatrix, NoFailureCostsABackupOrASource)
{
    const std::vector<FaultCase> cases = Cases();
    // Without a clean counting run the call numbers mean nothing, so the matrix stops here.
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(cases.empty());
    // Each case rebuilds the tree, arms exactly one failing call, runs the backup, disarms the
    // seam and then checks every promise.
    for (const FaultCase &fault : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << int(fault.operation) << ", call " << fault.call
                                        << ", errno " << fault.error);
        PrepareTree();
        platform::fault::Arm(fault.operation, fault.call, fault.error);
        Run();
        platform::fault::Disarm();
        CheckPromises();
        if (HasFailure())
            break; // one broken promise explains the rest
    }
    std::printf("[ fault matrix %s ] %zu cases run\n", GetParam().name, cases.size());
    RecordProperty("cases", int(cases.size()));
}

INSTANTIATE_TEST_SUITE_P(Configs, FaultMatrix,
                         ::testing::Values(MatrixConfig{"copy", false, false}, MatrixConfig{"move", true, false},
                                           MatrixConfig{"compressed copy", false, true},
                                           MatrixConfig{"compressed move", true, true},
                                           MatrixConfig{"move with named staging", true, false, true}),
                         [](const testing::TestParamInfo<MatrixConfig> &info) {
                             // The name is built from the flags because googletest allows only
                             // letters, digits and underscores in parameter names, and the
                             // configuration names contain spaces.
                             return std::string(info.param.move ? "Move" : "Copy")
                                 + (info.param.compress ? "Compressed" : "Plain")
                                 + (info.param.namedStaging ? "NamedStaging" : "");
                         });

} // namespace
