#include "engine/ChecksumAhead.h"

#include "model/CPruefdatei.h"
#include "platform/FaultInjection.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

namespace {

// A file system that stops answering: a read on any thread but the walk's own blocks until
// the test lets it go. Shared with the stall, which may outlive the test's objects.
struct HungReads {
    std::thread::id walker = std::this_thread::get_id();
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> startedOnce = false;
};

struct StallGuard {
    ~StallGuard() { platform::fault::ClearStalls(); }
};

class ChecksumAheadTest : public ::testing::Test {
protected:
    QString Write(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QTemporaryDir dir;
};

} // namespace

// The thread hashes the second file ahead and its read hangs. Once the user cancels, the
// listing that asks for that checksum gets nothing at once instead of waiting for the read,
// and its own checksums give up as well.
TEST_F(ChecksumAheadTest, CancelEndsTheWaitForAChecksumUnderWay)
{
    const QString first = Write(QStringLiteral("a"), QByteArray(1000, 'a'));
    const QString second = Write(QStringLiteral("b"), QByteArray(3 * 64000, 'b'));
    auto hung = std::make_shared<HungReads>();
    StallGuard stallGuard;
    platform::fault::SetStall(platform::fault::Operation::Read, [hung](const QString &) {
        if (std::this_thread::get_id() == hung->walker || hung->startedOnce.exchange(true))
            return;
        hung->started.set_value();
        hung->released.wait();
    });
    {
        ChecksumAhead checksums;
        checksums.Announce({first, second});
        hung->started.get_future().wait();
        EXPECT_EQ(checksums.Take(first), CPruefdatei::ComputeFileChecksum(first)) << "not cancelled yet";
        EXPECT_TRUE(checksums.Take(second, [] { return true; }).isEmpty());
        EXPECT_TRUE(checksums.Take(first, [] { return true; }).isEmpty());
        hung->release.set_value();
    }
}

// Without a cancel the checksum made ahead is the one the listing would compute.
TEST_F(ChecksumAheadTest, ChecksumMadeAheadIsTheFilesChecksum)
{
    const QString first = Write(QStringLiteral("a"), QByteArray(1000, 'a'));
    const QString second = Write(QStringLiteral("b"), QByteArray(3 * 64000 + 7, 'b'));
    ChecksumAhead checksums;
    checksums.Announce({first, second});
    EXPECT_EQ(checksums.Take(first, [] { return false; }), CPruefdatei::ComputeFileChecksum(first));
    EXPECT_EQ(checksums.Take(second, [] { return false; }), CPruefdatei::ComputeFileChecksum(second));
}
