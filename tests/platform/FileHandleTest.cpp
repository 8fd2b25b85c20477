/*
 * Tests FileHandle, which opens a path in Read, CreateTruncate or CreateAppend mode, reads and
 * writes through the open file, and reports failures through LastError. The tests cover
 * truncating, appending and reading back; refusing FIFOs, devices and directories without
 * blocking; a second Close; moving a handle; and an injected fault at each of open, read, write
 * and close.
 */
#include "platform/FileHandle.h"

#include "platform/LastError.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace platform;

namespace {

class FileHandleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + QStringLiteral("/file");
    }

    QByteArray ReadAll(const QString &from)
    {
        // Reads through a 7-byte buffer, so content longer than that, such as the 18 bytes written
        // below, takes several Read calls until Read returns 0.
        FileHandle file;
        EXPECT_TRUE(file.Open(from, OpenMode::Read));
        QByteArray content;
        char buffer[7];
        for (qint64 got = file.Read(buffer, sizeof buffer); got > 0; got = file.Read(buffer, sizeof buffer))
            content.append(buffer, got);
        EXPECT_TRUE(file.Close());
        return content;
    }

    QTemporaryDir dir;
    QString path;
    testfiles::FaultGuard guard;
};

TEST_F(FileHandleTest, CreateTruncateAppendAndRead)
{
    FileHandle file;
    ASSERT_TRUE(file.Open(path, OpenMode::CreateTruncate));
    ASSERT_TRUE(file.Write("first line\r\n"));
    ASSERT_TRUE(file.Close());
    // After Close the handle reports not open, and the same object can be opened again.
    EXPECT_FALSE(file.IsOpen());

    ASSERT_TRUE(file.Open(path, OpenMode::CreateAppend));
    ASSERT_TRUE(file.Write("second"));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadAll(path), QByteArray("first line\r\nsecond"));

    ASSERT_TRUE(file.Open(path, OpenMode::CreateTruncate));
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
}

TEST_F(FileHandleTest, ReadRefusesWhatIsNotARegularFile)
{
    const QString fifo = dir.path() + QStringLiteral("/fifo");
    ASSERT_EQ(::mkfifo(testfiles::Bytes(fifo).constData(), 0644), 0);
    FileHandle file;
    EXPECT_FALSE(file.Open(fifo, OpenMode::Read));
    // A FIFO is refused with EINVAL, a directory with EISDIR and a missing file with ENOENT; each
    // failed Open leaves the handle closed.
    EXPECT_EQ(LastError(), EINVAL);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open(dir.path(), OpenMode::Read));
    EXPECT_EQ(LastError(), EISDIR);
    EXPECT_FALSE(file.Open(path, OpenMode::Read));
    EXPECT_EQ(LastError(), ENOENT);
}

// Appending never waits for the other end of a FIFO nor writes into one that has a reader,
// nor into a device: only a regular file takes appended lines.
TEST_F(FileHandleTest, AppendRefusesWhatIsNotARegularFileWithoutWaiting)
{
    const QString fifo = dir.path() + QStringLiteral("/fifo");
    ASSERT_EQ(::mkfifo(testfiles::Bytes(fifo).constData(), 0644), 0);
    FileHandle file;
    EXPECT_FALSE(file.Open(fifo, OpenMode::CreateAppend)) << "no reader";
    EXPECT_EQ(LastError(), EINVAL);
    // With a non-blocking reader present, a writer could open the FIFO, so this refusal must come
    // from the file-type check.
    const int reader = ::open(testfiles::Bytes(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(file.Open(fifo, OpenMode::CreateAppend)) << "with a reader";
    EXPECT_EQ(LastError(), EINVAL);
    char byte = 0;
    // read returning 0 is end of file with no data, which shows the refused open wrote nothing.
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written into the FIFO";
    ::close(reader);
    // The null device is a character device and is also refused with EINVAL.
    EXPECT_FALSE(file.Open(QStringLiteral("/dev/null"), OpenMode::CreateAppend));
    EXPECT_EQ(LastError(), EINVAL);
    EXPECT_FALSE(file.Open(dir.path(), OpenMode::CreateAppend));
    EXPECT_EQ(LastError(), EISDIR);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileHandleTest, CloseTwiceReportsTheSecond)
{
    FileHandle file;
    ASSERT_TRUE(file.Open(path, OpenMode::CreateTruncate));
    EXPECT_TRUE(file.Close());
    // Closing an already closed handle fails with EBADF.
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(LastError(), EBADF);
}

TEST_F(FileHandleTest, MovedHandleOwnsTheFile)
{
    FileHandle first;
    ASSERT_TRUE(first.Open(path, OpenMode::CreateTruncate));
    FileHandle second(std::move(first));
    // The moved-from handle is closed, and the new one owns the open file.
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.Write("moved"));
    ASSERT_TRUE(second.Close());
    EXPECT_EQ(ReadAll(path), QByteArray("moved"));
}

struct InjectionRow {
    fault::Operation operation;
    int err;
};

TEST_F(FileHandleTest, EveryStepCanBeMadeToFail)
{
    ASSERT_TRUE(testfiles::WriteFile(path, "content"));
    const InjectionRow rows[] = {
        {fault::Operation::Open, EMFILE},
        {fault::Operation::Read, EIO},
        {fault::Operation::Write, ENOSPC},
        {fault::Operation::Close, EIO},
    };
    for (const InjectionRow &row : rows) {
        fault::Arm(row.operation, 1, row.err);
        FileHandle reader;
        FileHandle writer;
        char buffer[16];
        // The chain stops at the first failing step, so the armed step's error is the last error
        // set. With Write armed, for example, both opens and the read succeed and Write fails with
        // ENOSPC. A failed Read returns a negative count, which the >= 0 test catches.
        const bool ok = reader.Open(path, OpenMode::Read) && reader.Read(buffer, sizeof buffer) >= 0
            && writer.Open(dir.path() + QStringLiteral("/out"), OpenMode::CreateAppend) && writer.Write("x")
            && writer.Close();
        EXPECT_FALSE(ok) << int(row.operation);
        EXPECT_EQ(LastError(), row.err) << int(row.operation);
        fault::Disarm();
    }
}

} // namespace
