// A real full disk: the target directory is a small file system of its own, mounted by the
// test where the machine allows it (root, or a user namespace); elsewhere the fault matrix
// covers ENOSPC through the fault seam.

#include "engine/WalkFixture.h"
#include "support/Capability.h"

#include <QDir>

#include <sys/mount.h>

using namespace walktest;

namespace {

class DiskFullTest : public WalkTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        MakeDirectory(Target());
        if (::mount("tmpfs", Encoded(Target()).constData(), "tmpfs", 0, "size=2m") != 0)
            SKIP_WITHOUT_CAPABILITY("cannot mount a small file system here");
        m_mounted = true;
    }

    void TearDown() override
    {
        if (m_mounted)
            ::umount2(Encoded(Target()).constData(), MNT_DETACH);
        WalkTest::TearDown();
    }

    bool m_mounted = false;
};

QByteArray Content(qsizetype size, char seed)
{
    QByteArray content(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(seed + i * 31);
    return content;
}

// Last week's 1 MiB copy stays whole when this week's 2.5 MiB file does not fit beside it;
// the file is listed for the retry, a moved source stays, and nothing is left half written.
TEST_P(DiskFullTest, KeepsThePreviousBackupWhenTheNewCopyDoesNotFit)
{
    const bool move = GetParam();
    const QByteArray lastWeek = Content(1024 * 1024, 'a');
    const QByteArray thisWeek = Content(2560 * 1024, 'b');
    Put(QStringLiteral("big.bin"), thisWeek);
    Put(QStringLiteral("small.txt"), "fits");
    WriteFile(Target() + QStringLiteral("/big.bin"), lastWeek);
    AddJob(Source(), Target());
    m_params->CompareAfterCopy = true;
    m_params->DeleteSourceAfterCopy = move;

    Run();

    EXPECT_EQ(ReadFile(Target() + QStringLiteral("/big.bin")), lastWeek);
    EXPECT_EQ(ReadFile(Source() + QStringLiteral("/big.bin")), thisWeek);
    EXPECT_EQ(ReadFile(Target() + QStringLiteral("/small.txt")), QByteArray("fits"));
    EXPECT_EQ(Exists(Source() + QStringLiteral("/small.txt")), !move);
    EXPECT_EQ(RecordLines(RetryPath()),
              QStringList({Source() + QStringLiteral("/big.bin|") + Target() + QStringLiteral("/big.bin")}));
    EXPECT_EQ(m_runErrors, 1);
    EXPECT_EQ(QDir(Target()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("big.bin"), QStringLiteral("small.txt")}));
}

INSTANTIATE_TEST_SUITE_P(Modes, DiskFullTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Move" : "Copy"; });

} // namespace
