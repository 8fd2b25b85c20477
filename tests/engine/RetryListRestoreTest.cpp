/*
 * Checks what happens to a retry run's own retry list when the temporary file for its new version
 * can or cannot be opened. PrepareRetryRun must run before Run: it creates two source files,
 * writes both pairs into the list, and points the run's source and rewrite paths at that same
 * file. The failing case arms an ENOSPC open fault from the message hook and disarms it after Run.
 * The list must then still hold both pairs, nothing is copied, and exactly one error names the
 * list. The passing case expects the copies to be made and the list rewritten empty.
 */
#include "resources/TextFormat.h"
#include "platform/FaultInjection.h"
#include "resources/Strings.h"
#include "WalkFixture.h"
#include "resources/TextIds.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace walktest {
namespace {

class RetryListRestoreTest : public WalkTest {
protected:
    // A run from the project's own retry list holding two pairs whose sources exist.
    void PrepareRetryRun()
    {
        Put(QStringLiteral("a.txt"), "aaa");
        Put(QStringLiteral("b.txt"), "bbb");
        // Each pair is "source|target"; the same strings are split at the bar below into
        // RetrySources and RetryTargets, so the list file and the parameters describe the same
        // pairs.
        m_pairs = {Source() + QStringLiteral("/a.txt|") + Target() + QStringLiteral("/a.txt"),
                   Source() + QStringLiteral("/b.txt|") + Target() + QStringLiteral("/b.txt")};
        MakeDirectory(Root() + QStringLiteral("/lists"));
        WriteFile(RetryPath(), RecordBytes(m_pairs));
        // RetryRunFile and RetryListFile name the same file, so the run reads the list it must
        // later rewrite.
        m_params->RetryRun = true;
        m_params->RetryRunFile = RetryPath();
        m_params->RetryListFile = RetryPath();
        for (const QString &pair : m_pairs) {
            m_params->RetrySources << pair.section(u'|', 0, 0);
            m_params->RetryTargets << pair.section(u'|', 1, 1);
        }
    }

    QStringList m_pairs;
};

TEST_F(RetryListRestoreTest, PairsStayInTheRetryListWhenItsNewFileCannotBeMade)
{
    PrepareRetryRun();
    // The first file the worker opens after its start line is the temporary file of the new
    // retry list.
    Observer().SetMessageHook([](const CProgressData &record) {
        // The fault is armed only when job 0's start line arrives, so file opens made before the
        // worker starts are not hit.
        if (record.MessageText == FormatStr(TextId::JobStarting, {qint64(0)}))
            platform::fault::Arm(platform::fault::Operation::Open, 1, ENOSPC);
    });
    Run();
    platform::fault::Disarm();

    // Both pairs still being there, in order, shows the old list was left in place when its
    // replacement could not be opened.
    EXPECT_EQ(RecordLines(RetryPath()), m_pairs);
    EXPECT_FALSE(Exists(Target() + QStringLiteral("/a.txt")));
    const QStringList errors = MessagesOfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The first format argument is left empty, so only the tail of the message can be compared.
    EXPECT_TRUE(errors.first().endsWith(FormatStr(TextId::RetryListTempFailed, {QString(), RetryPath()})));
}

TEST_F(RetryListRestoreTest, PairsAreCopiedNormallyWhenTheNewFileCanBeMade)
{
    PrepareRetryRun();
    Run();
    // With the temporary file made and both copies done, no pair fails and the list is rewritten
    // with no lines.
    EXPECT_TRUE(RecordLines(RetryPath()).isEmpty());
    EXPECT_EQ(ReadFile(Target() + QStringLiteral("/b.txt")), QByteArray("bbb"));
}

} // namespace
} // namespace walktest
