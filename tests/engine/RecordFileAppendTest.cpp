#include "engine/CProtokolldatei.h"
#include "engine/RunContext.h"
#include "engine/RunController.h"
#include "resources/TextFormat.h"
#include "model/CViewData.h"
#include "support/RecordingObserver.h"
#include "resources/TextIds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Record files whose final file is a FIFO: the append must neither wait for a reader nor
// write into one, and must say why nothing was appended. Temporary files go to the test's
// own folder.
class RecordFileAppendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    }
    void TearDown() override
    {
        if (savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }

    QString Refusal() const { return FormatStr(TextId::NotARegularFile, {fifo}); }

    QTemporaryDir dir;
    QString fifo = dir.filePath(QStringLiteral("protokoll.txt"));
    QByteArray savedTmp;
};

} // namespace

TEST_F(RecordFileAppendTest, FifoIsRefusedWithOrWithoutAReader)
{
    for (const bool withReader : {false, true}) {
        const int reader = withReader ? ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK) : -1;
        CProtokolldatei log;
        ASSERT_TRUE(log.OpenTemp());
        ASSERT_TRUE(log.WriteLine(QStringLiteral("Zeile")));
        const QString temp = log.TempPath();
        const platform::Result<> appended = log.AppendTo(fifo);
        ASSERT_FALSE(appended) << "reader: " << withReader;
        EXPECT_EQ(appended.error().Message, Refusal());
        EXPECT_FALSE(QFile::exists(temp)) << "the temporary file is removed in every case";
        if (withReader) {
            char byte = 0;
            EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing reached the reader";
            ::close(reader);
        }
    }
}

TEST_F(RecordFileAppendTest, RegularFileStillTakesTheBlock)
{
    const QString path = dir.filePath(QStringLiteral("liste.txt"));
    EXPECT_TRUE(AppendRecordBlock(path, QByteArray("ab")));
    EXPECT_TRUE(AppendRecordBlock(path, QByteArray("cd")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("abcd"));
    const platform::Result<> refused = AppendRecordBlock(fifo, QByteArray("x"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Message, Refusal());
}

// A whole run whose log file is a FIFO ends and tells why its log lines are missing: once
// for the job's block and once for the run summary.
TEST_F(RecordFileAppendTest, RunWithAFifoAsLogFileEndsAndSaysSo)
{
    QDir(dir.path()).mkpath(QStringLiteral("quelle"));
    CViewData params;
    params.ThreadCount = 1;
    params.LogFile = fifo;
    auto job = std::make_unique<CListData>();
    job->Active = 1;
    job->SourceDir = dir.filePath(QStringLiteral("quelle"));
    job->TargetDir = dir.filePath(QStringLiteral("ziel"));
    params.Jobs.push_back(std::move(job));
    RecordingObserver observer;
    RunContext run(params, observer, Presentation::Headless);
    RunController(run).Run();
    const QStringList texts = observer.MessageTexts();
    EXPECT_EQ(texts.filter(Refusal()).size(), 2) << texts.join(u'|').toStdString();
    EXPECT_FALSE(run.IsRunning());
}
