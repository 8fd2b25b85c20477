/*
 * Starts zelvaron-cli on a backup of 300 files whose earlier copies are read-only, sends SIGTERM
 * once the output names the first such file, and checks that the run ends like a user cancel.
 * RunningCli spawns the program with its standard output on a small pipe that the test reads line
 * by line, so the run cannot race far ahead of the signal. The StopSignal fixture builds the
 * source and target trees and saves the project through the program's own save subcommand. The
 * test then compares every target, the copied and retry lists, the check file, the log and the
 * temporary folder.
 */
#include "resources/Strings.h"
#include "support/Utf16Le.h"
#include "resources/TextIds.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTimeoutMs = 60000;
constexpr int kFileCount = 300;

// Splits UTF-16LE record text into lines on CRLF. The empty piece after a final CRLF is dropped,
// so two terminated lines give two entries and an empty file gives none.
QStringList Utf16Lines(const QByteArray &bytes)
{
    const QString text = testsupport::FromUtf16Le(bytes);
    QStringList lines = text.split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// A zelvaron-cli run whose standard output the test reads itself: the pipe holds one page
// only, so the run cannot go on for long while the test does not read.
class RunningCli {
public:
    RunningCli(const QStringList &arguments, const QString &workDir)
    {
        int out[2];
        // On any failure before the spawn, m_pid stays -1 and Started() reports false.
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        ::fcntl(out[0], F_SETPIPE_SZ, 4096);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both pipe ends carry O_CLOEXEC, but the copy that dup2 makes on STDOUT_FILENO does not,
        // so after exec the child keeps only that one.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, QFile::encodeName(workDir + u"/stderr.txt"_s).constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // argv holds pointers into argumentBytes, so that list must stay alive until posix_spawn
        // returns. The first entry is the program path, which becomes argv[0].
        QList<QByteArray> argumentBytes{QByteArrayLiteral(ZELVARON_CLI_PATH)};
        for (const QString &argument : arguments)
            argumentBytes.append(QFile::encodeName(argument));
        std::vector<char *> argv;
        for (QByteArray &argument : argumentBytes)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int rc = ::posix_spawn(&m_pid, ZELVARON_CLI_PATH, &actions, nullptr, argv.data(), environ);
        // The parent then closes its write end. Otherwise read() would never see end of file,
        // because the pipe stays open while any writer holds it.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            m_pid = -1;
            ::close(out[0]);
            return;
        }
        m_out = out[0];
    }

    // A run not collected by Finish(), for example after a failed ASSERT, is killed and waited
    // for, so no child outlives the test.
    ~RunningCli()
    {
        if (m_out >= 0)
            ::close(m_out);
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // Reads until a line containing `marker` has arrived; false at the end of the output.
    bool ReadUntilLineWith(const QByteArray &marker)
    {
        for (;;) {
            const qsizetype found = m_read.indexOf(marker);
            // Finding the marker is not enough: a newline after it means the whole line has
            // arrived before the test acts on it.
            if (found >= 0 && m_read.indexOf('\n', found) >= 0)
                return true;
            if (!readSome())
                return false;
        }
    }

    // Reads the rest of the output and waits for the end; the wait status.
    int Finish()
    {
        // Draining comes first because waiting while the child blocks on a full pipe would never
        // return.
        while (readSome()) {
        }
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_reaped = true;
        return status;
    }

    const QByteArray &Output() const { return m_read; }

private:
    bool readSome()
    {
        char buffer[4096];
        ssize_t got;
        // A read interrupted by a signal is retried. An error or end of file (0) both end the
        // reading.
        do
            got = ::read(m_out, buffer, sizeof buffer);
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return false;
        m_read.append(buffer, got);
        return true;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    // Keeps the destructor from signalling or waiting for a child that Finish() has already
    // collected.
    bool m_reaped = false;
    QByteArray m_read;
};

// A backup of many small files over read-only previous copies: each file is announced by an
// information line, which is the hand-over point at which the test stops the run.
class StopSignal : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *folder : {"quelle", "ziel", "tmp", "config"})
            ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(folder))));
        for (int i = 0; i < kFileCount; ++i) {
            ASSERT_TRUE(writeFile(source(i), QByteArray("neu ") + QByteArray::number(i)));
            ASSERT_TRUE(writeFile(target(i), QByteArray("alt ") + QByteArray::number(i)));
            ASSERT_TRUE(QFile::setPermissions(target(i), QFile::ReadOwner | QFile::ReadGroup));
        }
        // Both the program spawned by RunningCli and the one run by QProcess inherit this
        // environment. Temporary files and settings therefore land inside the test folder, where
        // filesBelow can show that none remain.
        qputenv("TMPDIR", QFile::encodeName(path(u"tmp"_s)));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(u"config"_s)));
        qunsetenv("U3_APP_DATA_PATH");
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Numbers are padded to three digits, so 7 gives quelle/f007.txt. With 300 files no path
    // occurs inside another, which the substring search in the test body relies on.
    QString source(int i) const { return path(u"quelle/f%1.txt"_s.arg(i, 3, 10, QChar(u'0'))); }
    QString target(int i) const { return path(u"ziel/f%1.txt"_s.arg(i, 3, 10, QChar(u'0'))); }

    static bool writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // A missing or unreadable file yields the marker <fehlt> rather than empty bytes, so an absent
    // file never equals expected content. readFile does the same for names below the test folder.
    static QByteArray readAbsolute(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }

    void saveProject() const
    {
        // The log, the copied list, the retry list and the check file all point into the test
        // folder, so the test can read them after the run.
        const QJsonObject project{
            {u"Jobs"_s, QJsonArray{QJsonObject{{u"SourceDir"_s, path(u"quelle"_s)}, {u"TargetDir"_s, path(u"ziel"_s)}}}},
            {u"CPageOption"_s, QJsonObject{{u"LogFile"_s, path(u"protokoll.txt"_s)}}},
            {u"CPageDateien"_s, QJsonObject{{u"CopiedListFile"_s, path(u"kopiert.txt"_s)},
                                            {u"RetryListFile"_s, path(u"kopierdatei.txt"_s)}}},
            {u"CPagePruefdatei"_s, QJsonObject{{u"CheckFile"_s, path(u"pruef.txt"_s)}}},
        };
        QProcess process;
        // The JSON reaches the save subcommand on standard input, and closing the write channel
        // ends that input.
        process.start(QStringLiteral(ZELVARON_CLI_PATH), {u"save"_s, path(u"p.zelv"_s)});
        ASSERT_TRUE(process.waitForStarted(kTimeoutMs));
        process.write(QJsonDocument(project).toJson());
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(kTimeoutMs));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    QStringList filesBelow(const QString &folder) const
    {
        QStringList files;
        // Hidden and system entries are included so that a leftover dot file still counts.
        QDirIterator it(path(folder), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(StopSignal, TermDuringARunEndsItLikeACancelAndKeepsItsRecords)
{
    saveProject();
    RunningCli cli({u"run"_s, path(u"p.zelv"_s)}, path(QString()));
    ASSERT_TRUE(cli.Started());
    // Blocks until the output line for a read-only target has fully arrived. Because the pipe is
    // kept small, the run cannot have gone far past that point when the signal is sent.
    ASSERT_TRUE(cli.ReadUntilLineWith("ReadOnly-Flag")) << cli.Output().toStdString();
    ASSERT_EQ(::kill(cli.Pid(), SIGTERM), 0);
    const int status = cli.Finish();
    // The program must catch SIGTERM and exit on its own; being ended by the signal fails here. 4
    // is the status expected for a cancelled run.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 4) << cli.Output().toStdString();

    const QStringList copied = Utf16Lines(readFile(u"kopiert.txt"_s));
    EXPECT_LT(copied.size(), kFileCount) << "the run stopped before its end";
    const QSet<QString> copiedSet(copied.begin(), copied.end());
    // Retry list lines are read as source|target, and only the part before the first '|' is kept.
    const QSet<QString> retried = [&] {
        QSet<QString> sources;
        for (const QString &line : Utf16Lines(readFile(u"kopierdatei.txt"_s)))
            sources.insert(line.section(u'|', 0, 0));
        return sources;
    }();
    // Each file is either listed as copied and holds its new content, or unlisted and still holds
    // its old content. No file may appear in both the copied list and the retry list.
    for (int i = 0; i < kFileCount; ++i) {
        SCOPED_TRACE(source(i).toStdString());
        const QByteArray now = readAbsolute(target(i));
        const bool listed = std::any_of(copied.begin(), copied.end(), [&](const QString &line) { return line.contains(source(i)); });
        if (listed)
            EXPECT_EQ(now, QByteArray("neu ") + QByteArray::number(i));
        else
            EXPECT_EQ(now, QByteArray("alt ") + QByteArray::number(i)) << "the previous copy stays";
        EXPECT_FALSE(listed && retried.contains(source(i)));
    }
    // Exactly one check file line is expected per copied entry.
    const QStringList checked = Utf16Lines(readFile(u"pruef.txt"_s));
    EXPECT_EQ(checked.size(), copied.size()) << "the check file names what was really copied";
    const QString log = testsupport::FromUtf16Le(readFile(u"protokoll.txt"_s));
    EXPECT_TRUE(log.contains(u"Quellverzeichnis: "_s + path(u"quelle"_s))) << "the job's block";
    EXPECT_TRUE(log.contains(LoadStr(TextId::CancelledByUserLog))) << "the job ended as cancelled";
    EXPECT_TRUE(log.contains(u"Zusammenfassung"_s)) << "the run's summary";
    EXPECT_NE(readFile(u"kopierdatei.txt"_s), QByteArray("<fehlt>"));
    // No file left in tmp and exactly 300 files in ziel show that no temporary or partial copy
    // survived the stop.
    EXPECT_EQ(filesBelow(u"tmp"_s), QStringList()) << "no temporary file stays";
    EXPECT_EQ(filesBelow(u"ziel"_s).size(), kFileCount) << "no partial file beside the targets";
}

} // namespace
