/*
 * Runs the command-line program as a child process in a fresh temporary folder and checks the
 * streams, copy-rights and replace commands by exit code, stdout and stderr. Each test first
 * builds its input on disk with POSIX calls and the testfiles helpers, then calls Run, which hands
 * the folder and the arguments to RunCliProcess. Exit codes differ by command and by kind of
 * failure, and each test pins the ones it expects.
 */
#include "CliProcess.h"

#include "model/CProjectData.h"
#include "model/ProjectFile.h"
#include "platform/TestFiles.h"
#include "support/Utf16Le.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class ToolCommands : public testing::Test {
protected:
    // A temporary folder that could not be made ends the test, since every path used below lies
    // inside it.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    CliProcessResult Run(const QStringList &arguments) const { return RunCliProcess(m_dir.path(), arguments); }

    QTemporaryDir m_dir;
};

TEST_F(ToolCommands, StreamsPrintsOneTabSeparatedRowPerStream)
{
    // The tree is d/a, holding three bytes and one extended attribute, and d/sub/b, which is
    // empty; b shows up only when -r descends into sub.
    ASSERT_EQ(::mkdir(testfiles::Bytes(Path(u"d"_s)).constData(), 0755), 0);
    ASSERT_EQ(::mkdir(testfiles::Bytes(Path(u"d/sub"_s)).constData(), 0755), 0);
    ASSERT_TRUE(testfiles::WriteFile(Path(u"d/a"_s), "abc"));
    ASSERT_TRUE(testfiles::SetXattr(Path(u"d/a"_s), "user.note", QByteArray("x\x01\xe4", 3)));
    ASSERT_TRUE(testfiles::WriteFile(Path(u"d/sub/b"_s), ""));
    const QByteArray a = Path(u"d/a"_s).toUtf8();
    const QByteArray b = Path(u"d/sub/b"_s).toUtf8();
    // A row is path, stream name (empty for the file's own data), stream kind, size and the value
    // as hex and as text, separated by tabs; the empty file's row ends right after its size of 0.
    const QByteArray dataRow = a + "\t\t1  (DATA)\t3\t0x616263   \"abc\"\n";
    const QByteArray streamRow = a + "\tuser.note\t4  (ALTERNATE_DATA)\t3\t0x7801e4   \"x.\xc3\xa4\"\n";

    // --only-streams drops the DATA rows; -r adds the data row of d/sub/b, which --only-streams
    // drops again because b has no other stream.
    const struct {
        QStringList switches;
        QByteArray out;
    } rows[] = {
        {{}, dataRow + streamRow},
        {{u"--only-streams"_s}, streamRow},
        {{u"-r"_s}, dataRow + streamRow + b + "\t\t1  (DATA)\t0\t\n"},
        {{u"-r"_s, u"--only-streams"_s}, streamRow},
    };
    for (const auto &row : rows) {
        const CliProcessResult result = Run(QStringList{u"streams"_s} + row.switches + QStringList{Path(u"d"_s)});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, row.out) << row.switches.join(u' ').toStdString();
    }
    // Without a folder, and with a folder that does not exist, streams ends with 2; the message
    // quotes the missing path.
    EXPECT_EQ(Run({u"streams"_s}).exitCode, 2);
    const CliProcessResult missing = Run({u"streams"_s, Path(u"missing"_s)});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.startsWith("Die Datei \"" + Path(u"missing"_s).toUtf8() + "\" kann nicht geöffnet werden"));
}

TEST_F(ToolCommands, CopyRightsCreatesTheTargetAndCopiesModeAndGroup)
{
    const QString source = Path(u"source"_s);
    // mkdir's mode passes through the umask, so chmod sets the exact mode afterwards; 02751
    // includes the set-group-ID bit, and the 07777 mask below keeps it, so special bits must be
    // copied as well as rwx.
    ASSERT_EQ(::mkdir(testfiles::Bytes(source).constData(), 0700), 0);
    ASSERT_EQ(::chmod(testfiles::Bytes(source).constData(), 02751), 0);
    // Only root may give a directory an arbitrary group, so 4321 is set and checked only then;
    // otherwise the target must still share the source's group.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(testfiles::Bytes(source).constData(), uid_t(-1), 4321), 0);
    }
    // The parent folder new does not exist either, so copy-rights has to create it along with the
    // target.
    const QString target = Path(u"new/target"_s);

    CliProcessResult result = Run({u"copy-rights"_s, source, target});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Zielverzeichnis erfolgreich angelegt.\nVerzeichnisrechte erfolgreich übertragen.\n");
    struct stat st{};
    ASSERT_EQ(::stat(testfiles::Bytes(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02751u);
    struct stat sourceStat{};
    ASSERT_EQ(::stat(testfiles::Bytes(source).constData(), &sourceStat), 0);
    EXPECT_EQ(st.st_gid, sourceStat.st_gid);
    if (root) {
        EXPECT_EQ(st.st_gid, 4321u);
    }

    // A second run finds the target already there and prints only the rights line.
    result = Run({u"copy-rights"_s, source, target});
    EXPECT_EQ(result.out, "Verzeichnisrechte erfolgreich übertragen.\n");

    // A missing source fails with 1 before anything is created, so other must not exist
    // afterwards.
    result = Run({u"copy-rights"_s, Path(u"missing"_s), Path(u"other"_s)});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.startsWith("Die Verzeichnisrechte des Quellverzeichnisses konnten nicht ausgelesen werden."));
    EXPECT_FALSE(testfiles::PathPresent(Path(u"other"_s)));

    ASSERT_TRUE(testfiles::WriteFile(Path(u"file"_s), "x"));
    // A regular file in the target path makes creating the target fail with 1; a single path is a
    // usage error with 2.
    result = Run({u"copy-rights"_s, source, Path(u"file/below"_s)});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.startsWith("Zielverzeichnis: \"" + Path(u"file/below"_s).toUtf8() + "\" kann nicht angelegt werden."));
    EXPECT_EQ(Run({u"copy-rights"_s, source, u"x"_s}).exitCode, 2);
}

TEST_F(ToolCommands, ReplaceChangesProjectAndCheckFileAndSavesTheProject)
{
    // The job's source holds C: and its target c:, the log file C:, while the retry list holds no
    // c: at all.
    model::CProjectData project;
    CListData job;
    job.SourceDir = u"C:/Quelle"_s;
    job.TargetDir = u"c:/Ziel"_s;
    project.Jobs = {job};
    project.Option.LogFile = u"C:/log.txt"_s;
    project.Pruefdatei.CheckFile = Path(u"check.txt"_s);
    project.Dateien.RetryListFile = Path(u"retry.txt"_s);
    const QString projectPath = Path(u"p.zelv"_s);
    ASSERT_FALSE(model::SaveProject(projectPath, project).has_value());
    // The check file is written with a byte-order mark; after the replace it is expected back
    // without one.
    ASSERT_TRUE(testfiles::WriteFile(project.Pruefdatei.CheckFile, testsupport::Utf16LeWithMark(u"C:/Quelle/a|1\r\n"_s)));
    const QByteArray retry = testsupport::Utf16Le(u"/home/x\n"_s);
    ASSERT_TRUE(testfiles::WriteFile(project.Dateien.RetryListFile, retry));

    // Without --match-case, c: matches both C: and c:; --no-log-path keeps the log file path as it
    // was.
    CliProcessResult result = Run({u"replace"_s, projectPath, u"c:"_s, u"D:"_s, u"--no-log-path"_s});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Jobs geändert: 1\nErsetzt in \"" + Path(u"check.txt"_s).toUtf8() + "\"\nUnverändert: \""
                              + Path(u"retry.txt"_s).toUtf8() + "\"\n");
    model::CProjectData saved;
    ASSERT_FALSE(model::LoadProject(projectPath, saved).has_value());
    EXPECT_EQ(saved.Jobs[0].SourceDir, u"D:/Quelle"_s);
    EXPECT_EQ(saved.Jobs[0].TargetDir, u"D:/Ziel"_s);
    EXPECT_EQ(saved.Option.LogFile, u"C:/log.txt"_s);
    EXPECT_EQ(testfiles::ReadFile(Path(u"check.txt"_s)), testsupport::Utf16Le(u"D:/Quelle/a|1\r\n"_s));
    EXPECT_EQ(testfiles::ReadFile(Path(u"retry.txt"_s)), retry);

    // With the case flag the lower-case "c:" is not found any more.
    result = Run({u"replace"_s, projectPath, u"c:"_s, u"E:"_s, u"--match-case"_s});
    // Nothing in the project or the check file still holds a lower-case c:, the log path included,
    // so nothing is changed.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.endsWith("Nichts ersetzt.\n")) << result.out.toStdString();
    ASSERT_FALSE(model::LoadProject(projectPath, saved).has_value());
    EXPECT_EQ(saved.Jobs[0].SourceDir, u"D:/Quelle"_s);

    // An empty search text is a usage error with 2; a project that cannot be loaded ends with 3.
    EXPECT_EQ(Run({u"replace"_s, projectPath, QString(), u"x"_s}).exitCode, 2);
    EXPECT_EQ(Run({u"replace"_s, Path(u"none.zelv"_s), u"a"_s, u"b"_s}).exitCode, 3);
}

} // namespace
