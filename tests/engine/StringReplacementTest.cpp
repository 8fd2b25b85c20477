/*
 * Checks text replacement at three levels: ReplaceInText on one string, ReplaceInFile on a
 * UTF-16LE text file rewritten line by line, and ReplaceInProject, which applies a
 * ProjectReplacementRequest to job columns, option paths and, if asked, one file's content. File
 * tests run in a temporary folder. The fault-injection hooks make a chosen read, write, sync or
 * rename fail, and afterwards the tests check that the file's bytes and the folder's entry count
 * are unchanged. InitialRequest builds the default request from a project, and the tests edit its
 * fields before calling ReplaceInProject.
 */
#include "engine/ProjectReplacement.h"
#include "engine/StringReplacement.h"

#include "platform/FaultInjection.h"
#include "platform/TestFiles.h"
#include "support/Utf16Le.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace replacement;
using namespace Qt::Literals::StringLiterals;
using testsupport::Utf16Le;
using testsupport::Utf16LeWithMark;

namespace {

// replaced is the value ReplaceInText must return, which tells whether anything matched.
struct TextRow {
    const char *name;
    QString text;
    QString oldText;
    QString newText;
    CaseRule rule;
    QString expected;
    bool replaced;
};

class ReplaceInTextTest : public ::testing::TestWithParam<TextRow> {};

TEST_P(ReplaceInTextTest, Replaces)
{
    const TextRow &row = GetParam();
    QString text = row.text;
    EXPECT_EQ(ReplaceInText(text, row.oldText, row.newText, row.rule), row.replaced);
    EXPECT_EQ(text, row.expected);
}

// Folding matches "C:" and "c:" alike but inserts the new text as given, and the rest of the
// string keeps its own case. "/a/a" becoming "/aa/aa" shows that inserted text is not searched
// again. "Ä" is not folded to "ä". An empty old text returns false, and an empty new text deletes
// the match.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceInTextTest,
    ::testing::Values(
        TextRow{"DriveLetterFoldsCase", u"C:/Daten|c:/Bilder"_s, u"C:"_s, u"D:"_s, CaseRule::FoldAsciiLetters,
                u"D:/Daten|D:/Bilder"_s, true},
        TextRow{"RestKeepsItsCase", u"c:/DATEN/Fotos"_s, u"c:/daten"_s, u"E:/Archiv"_s,
                CaseRule::FoldAsciiLetters, u"E:/Archiv/Fotos"_s, true},
        TextRow{"MatchCase", u"C:/a c:/b"_s, u"C:"_s, u"D:"_s, CaseRule::Exact, u"D:/a c:/b"_s, true},
        TextRow{"NewContainsOld", u"/a/a"_s, u"a"_s, u"aa"_s, CaseRule::Exact, u"/aa/aa"_s, true},
        TextRow{"NewContainsOldFolded", u"xX"_s, u"x"_s, u"Xx"_s, CaseRule::FoldAsciiLetters, u"XxXx"_s, true},
        TextRow{"OnlyAsciiLettersFold", u"Ä/ä"_s, u"ä"_s, u"ae"_s, CaseRule::FoldAsciiLetters, u"Ä/ae"_s, true},
        TextRow{"NoOccurrence", u"/home/x"_s, u"C:"_s, u"D:"_s, CaseRule::FoldAsciiLetters, u"/home/x"_s, false},
        TextRow{"EmptyOldReplacesNothing", u"abc"_s, QString(), u"x"_s, CaseRule::Exact, u"abc"_s, false},
        TextRow{"ToEmpty", u"/mnt/old/x"_s, u"/mnt/old"_s, QString(), CaseRule::Exact, u"/x"_s, true}),
    [](const auto &info) { return std::string(info.param.name); });

class ReplaceInFileTest : public ::testing::Test {
protected:
    // Disarming here means a failed assertion cannot leave a fault armed for the next test.
    void TearDown() override { platform::fault::Disarm(); }

    // Always writes list.txt with mode 0640, so a rewrite can be checked for keeping the mode.
    QString Write(const QByteArray &content, mode_t mode = 0640)
    {
        const QString path = dir.path() + QStringLiteral("/list.txt");
        EXPECT_TRUE(testfiles::WriteFile(path, content, mode));
        return path;
    }

    // The inode number shows whether a path still names the same file or a replacement for it.
    static ino_t Inode(const QString &path)
    {
        struct stat st{};
        EXPECT_EQ(::stat(testfiles::Bytes(path).constData(), &st), 0);
        return st.st_ino;
    }

    // Hidden entries are counted as well, so a leftover dot-named file would raise the count above
    // one.
    qsizetype EntriesInDir() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(); }

    QTemporaryDir dir;
};

struct FileRow {
    const char *name;
    QByteArray before;
    QByteArray after;
};

class ReplaceInFileRowsTest : public ReplaceInFileTest, public ::testing::WithParamInterface<FileRow> {};

TEST_P(ReplaceInFileRowsTest, RewritesLineByLine)
{
    const QString path = Write(GetParam().before);
    const platform::Result<FileRewrite> result =
        ReplaceInFile(path, u"C:"_s, u"D:"_s, CaseRule::FoldAsciiLetters);
    ASSERT_TRUE(result) << platform::Describe(result.error()).toStdString();
    EXPECT_EQ(*result, FileRewrite::Rewritten);
    EXPECT_EQ(testfiles::ReadFile(path), GetParam().after);
    EXPECT_EQ(testfiles::Mode(path), 0640u);
    // Only list.txt is left in the folder after the rewrite.
    EXPECT_EQ(EntriesInDir(), 1);
}

// A CR stays inside its line and is written back. A last line without LF gains one. A byte order
// mark is read but not written again. Non-ASCII text goes back unchanged as UTF-16LE.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplaceInFileRowsTest,
    ::testing::Values(
        FileRow{"CrStaysInTheLine", Utf16Le(u"C:/a|1\r\nc:/b|2\r\n"_s), Utf16Le(u"D:/a|1\r\nD:/b|2\r\n"_s)},
        FileRow{"LastLineGainsLineFeed", Utf16Le(u"x\nC:/y"_s), Utf16Le(u"x\nD:/y\n"_s)},
        FileRow{"ByteOrderMarkNotWrittenBack", Utf16LeWithMark(u"C:/a\n"_s), Utf16Le(u"D:/a\n"_s)},
        FileRow{"EmptyLinesStay", Utf16Le(u"\n\nC:\n\n"_s), Utf16Le(u"\n\nD:\n\n"_s)},
        FileRow{"NonAscii", Utf16Le(u"C:/Bücher/\u20ac\n"_s), Utf16Le(u"D:/Bücher/\u20ac\n"_s)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReplaceInFileTest, FileWithoutOccurrenceIsNotTouched)
{
    const QByteArray content = Utf16LeWithMark(u"/home/a\nlast"_s);
    const QString path = Write(content);
    const ino_t inode = Inode(path);
    const platform::Result<FileRewrite> result = ReplaceInFile(path, u"C:"_s, u"D:"_s, CaseRule::Exact);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, FileRewrite::Unchanged);
    EXPECT_EQ(testfiles::ReadFile(path), content);
    // The same inode shows the file was left alone, not rewritten with identical bytes.
    EXPECT_EQ(Inode(path), inode);
}

TEST_F(ReplaceInFileTest, FailureWhileRewritingKeepsTheOldFileWhole)
{
    QString many;
    // 3000 lines make the file large enough that the second write and the third read are reached,
    // so every armed call can fail while the work is under way.
    for (int i = 0; i < 3000; ++i)
        many += u"C:/file"_s + QString::number(i) + u'\n';
    const QByteArray content = Utf16Le(many);
    const std::pair<platform::fault::Operation, int> faults[] = {
        {platform::fault::Operation::Write, 2},
        {platform::fault::Operation::Read, 3},
        {platform::fault::Operation::Sync, 1},
        {platform::fault::Operation::Rename, 1},
    };
    for (const auto &[operation, call] : faults) {
        const QString path = Write(content);
        // Each pair arms one operation with a call number and ENOSPC as its error. The result must
        // then be a failure, the bytes must be the old ones, and only one entry may be left.
        platform::fault::Arm(operation, call, ENOSPC);
        const platform::Result<FileRewrite> result = ReplaceInFile(path, u"C:"_s, u"D:"_s, CaseRule::Exact);
        platform::fault::Disarm();
        EXPECT_FALSE(result) << int(operation);
        EXPECT_EQ(testfiles::ReadFile(path), content) << int(operation);
        EXPECT_EQ(EntriesInDir(), 1) << int(operation);
    }
}

TEST_F(ReplaceInFileTest, RefusesWhatIsNoUtf16Text)
{
    // Five bytes cannot be UTF-16 code units, so the file is refused with EINVAL and left as it
    // was.
    const QByteArray odd("C\0:\0x", 5);
    const QString path = Write(odd);
    const platform::Result<FileRewrite> result = ReplaceInFile(path, u"C:"_s, u"D:"_s, CaseRule::Exact);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().Code, EINVAL);
    EXPECT_EQ(testfiles::ReadFile(path), odd);
    // A missing file also gives an error.
    EXPECT_FALSE(ReplaceInFile(dir.path() + u"/missing"_s, u"C:"_s, u"D:"_s, CaseRule::Exact));
}

TEST_F(ReplaceInFileTest, ReportsProgressUpToTheLength)
{
    QString many;
    for (int i = 0; i < 2500; ++i)
        many += u"C:\n"_s;
    const QString path = Write(Utf16Le(many));
    QList<std::pair<qint64, qint64>> calls;
    ASSERT_TRUE(ReplaceInFile(path, u"C:"_s, u"D:"_s, CaseRule::Exact,
                              [&](qint64 position, qint64 length) { calls.append({position, length}); }));
    // "C:\n" is three UTF-16 units, so 6 bytes. 2500 lines make 15000 bytes. Progress comes at
    // 6000 and 12000 bytes, then once at the full length.
    const qint64 length = 2500 * 6;
    EXPECT_EQ(calls, (QList<std::pair<qint64, qint64>>{{6000, length}, {12000, length}, {length, length}}));
}

class ProjectReplacementTest : public ReplaceInFileTest {
protected:
    // The first job has an upper-case source and a lower-case target, to test folding. The second
    // job is empty. The check and retry files lie in the temporary folder, and the log path does
    // not.
    model::CProjectData Project()
    {
        model::CProjectData project;
        CListData job;
        job.SourceDir = u"C:/Quelle"_s;
        job.TargetDir = u"c:/Ziel"_s;
        project.Jobs = {job, CListData{}};
        project.Option.LogFile = u"C:/log.txt"_s;
        project.Pruefdatei.CheckFile = dir.path() + u"/check.txt"_s;
        project.Dateien.RetryListFile = dir.path() + u"/retry.txt"_s;
        return project;
    }
};

TEST_F(ProjectReplacementTest, InitialChoicesFollowTheProject)
{
    model::CProjectData project = Project();
    ProjectReplacementRequest request = InitialRequest(project);
    EXPECT_TRUE(request.SourceColumn);
    EXPECT_TRUE(request.TargetColumn);
    EXPECT_TRUE(request.LogFilePath && request.CheckFilePath && request.RetryListPath);
    EXPECT_TRUE(request.CheckFileContent.isEmpty()); // missing files are not offered
    ASSERT_TRUE(testfiles::WriteFile(project.Pruefdatei.CheckFile, Utf16Le(u"x\n"_s)));
    // Once the check file exists, its content is offered for replacement by default.
    EXPECT_EQ(InitialRequest(project).CheckFileContent, project.Pruefdatei.CheckFile);

    // An empty target column and an empty log path turn their choices off.
    project.Jobs[0].TargetDir.clear();
    project.Option.LogFile.clear();
    request = InitialRequest(project);
    EXPECT_FALSE(request.TargetColumn);
    EXPECT_FALSE(request.LogFilePath);
}

TEST_F(ProjectReplacementTest, ReplacesWhereAskedAndMarksTheProjectModified)
{
    model::CProjectData project = Project();
    const QString checkFile = project.Pruefdatei.CheckFile;
    ASSERT_TRUE(testfiles::WriteFile(checkFile, Utf16Le(u"C:/Quelle/a|1\n"_s)));
    ProjectReplacementRequest request = InitialRequest(project);
    // The old text is the temporary folder, which only the check-file and retry-list paths
    // contain.
    request.Old = dir.path();
    request.New = dir.path() + u"/moved"_s;
    request.SourceColumn = false;
    // The paths move, the content file is the one named before.
    ProjectReplacementReport report = ReplaceInProject(project, request);
    EXPECT_EQ(report.ChangedJobs, 0);
    ASSERT_EQ(report.Paths.size(), 2);
    EXPECT_EQ(report.Paths[0].Which, OptionPath::RetryList);
    // The report lists the retry list before the check file.
    EXPECT_EQ(report.Paths[1].Which, OptionPath::CheckFile);
    EXPECT_EQ(project.Pruefdatei.CheckFile, dir.path() + u"/moved/check.txt"_s);
    ASSERT_EQ(report.Contents.size(), 1);
    // The content rewrite reads the file at its old path, because the check file's path was
    // changed first.
    EXPECT_EQ(report.Contents[0].Path, checkFile);
    // The file holds "C:/Quelle", not the folder path, so its content stays unchanged. The project
    // is still marked modified because its paths moved.
    EXPECT_EQ(*report.Contents[0].Result, FileRewrite::Unchanged);
    EXPECT_TRUE(project.Modified);

    project = Project();
    request = InitialRequest(project);
    // A lower-case "c:" also replaces the upper-case "C:" in the log path and in the file content,
    // so the request from InitialRequest folds ASCII letters. Only job 0 changes, because the
    // second job is empty.
    request.Old = u"c:"_s;
    request.New = u"D:"_s;
    request.SourceColumn = false;
    request.CheckFileContent = checkFile;
    report = ReplaceInProject(project, request);
    EXPECT_EQ(report.ChangedJobs, 1);
    EXPECT_EQ(project.Jobs[0].SourceDir, u"C:/Quelle"_s); // column left out
    EXPECT_EQ(project.Jobs[0].TargetDir, u"D:/Ziel"_s);
    EXPECT_EQ(project.Option.LogFile, u"D:/log.txt"_s);
    EXPECT_EQ(testfiles::ReadFile(checkFile), Utf16Le(u"D:/Quelle/a|1\n"_s));
    EXPECT_TRUE(project.Modified);
}

TEST_F(ProjectReplacementTest, NothingFoundOrEmptyOldChangesNothing)
{
    // An empty old text and one found nowhere both leave every path as it was, and leave the
    // project unmodified.
    for (const QString &old : {QString(), u"nowhere"_s}) {
        model::CProjectData project = Project();
        ProjectReplacementRequest request = InitialRequest(project);
        request.Old = old;
        request.New = u"x"_s;
        const ProjectReplacementReport report = ReplaceInProject(project, request);
        EXPECT_EQ(report.ChangedJobs, 0);
        EXPECT_TRUE(report.Paths.isEmpty());
        EXPECT_FALSE(project.Modified);
        EXPECT_EQ(project.Jobs[0].SourceDir, u"C:/Quelle"_s);
    }
}

} // namespace
