/*
 * Exercises the project model's Reset and its job-list edits. Reset is checked on three record
 * list files: it deletes each one whose delete flag is set and whose content is in record form. It
 * keeps a flagged file with other content and returns its path, and it puts every page and the job
 * list back to defaults with Modified cleared. AppendJob, ReplaceJob, RemoveJobs, MoveJobsUp and
 * MoveJobsDown are checked for the resulting order, the selection they return and whether they set
 * Modified. The helpers name each job by its source folder, so a test can compare a whole order as
 * one string list.
 */
#include "model/CProjectData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a job whose target comes from its source, so job("a") has SourceDir "a" and TargetDir
// "a_ziel"; only the source is compared later.
CListData job(const QString &source)
{
    CListData data;
    data.SourceDir = source;
    data.TargetDir = source + u"_ziel"_s;
    return data;
}

// Lists the source folders in job order, which lets a test compare the whole order with one
// QStringList.
QStringList sources(const model::CProjectData &project)
{
    QStringList result;
    for (const CListData &data : project.Jobs)
        result.append(data.SourceDir);
    return result;
}

// A one-line record file as the program writes it: only such a file is deleted.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    // The six bytes are the UTF-16LE letter x followed by CR and LF. The explicit length is needed
    // because the literal holds NUL bytes, at which the plain const char* constructor would stop.
    file.write(QByteArray("x\0\r\0\n\0", 6));
}

model::CProjectData projectWithThreeJobs()
{
    model::CProjectData project;
    project.AppendJob(job(u"a"_s));
    project.AppendJob(job(u"b"_s));
    project.AppendJob(job(u"c"_s));
    // The appends above set Modified; clearing it lets each test see whether its own edit sets it
    // again.
    project.Modified = false;
    return project;
}

} // namespace

TEST(CProjectData, ResetDeletesOnlyTheFlaggedListFiles)
{
    struct Row {
        qint32 deleteCopied, deleteRetry, deleteSkipped;
    };
    // Each row gives the copied, retry and skipped flags; the last row checks that nothing is
    // deleted when no flag is set.
    const Row rows[] = {{1, 0, 1}, {0, 1, 0}, {1, 1, 1}, {0, 0, 0}};
    for (const Row &row : rows) {
        // A fresh temporary folder per row keeps files left from an earlier row out of the checks.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        model::CProjectData project;
        project.Dateien.CopiedListFile = dir.filePath(u"kopiert.txt"_s);
        project.Dateien.RetryListFile = dir.filePath(u"kopierdatei.txt"_s);
        project.Dateien.SkippedListFile = dir.filePath(u"uebersprungen.txt"_s);
        project.Dateien.DeleteCopiedListAtEnd = row.deleteCopied;
        project.Dateien.DeleteRetryListAtEnd = row.deleteRetry;
        project.Dateien.DeleteSkippedListAtEnd = row.deleteSkipped;
        touch(project.Dateien.CopiedListFile);
        touch(project.Dateien.RetryListFile);
        touch(project.Dateien.SkippedListFile);

        EXPECT_TRUE(project.Reset().isEmpty());

        // Each file must be gone exactly when its flag was 1; row {1, 0, 1}, for example, deletes
        // the copied and skipped lists and keeps the retry list.
        EXPECT_EQ(QFile::exists(dir.filePath(u"kopiert.txt"_s)), row.deleteCopied == 0);
        EXPECT_EQ(QFile::exists(dir.filePath(u"kopierdatei.txt"_s)), row.deleteRetry == 0);
        EXPECT_EQ(QFile::exists(dir.filePath(u"uebersprungen.txt"_s)), row.deleteSkipped == 0);
        // Reset also clears the paths and flags, so it must act on the values it finds before
        // clearing them.
        EXPECT_EQ(project.Dateien, model::CPageDateien());
    }
}

TEST(CProjectData, ResetDeletesAReadOnlyListFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    model::CProjectData project;
    project.Dateien.CopiedListFile = dir.filePath(u"kopiert.txt"_s);
    touch(project.Dateien.CopiedListFile);
    // The owner may only read the file; Reset is still expected to remove it.
    QFile::setPermissions(project.Dateien.CopiedListFile, QFile::ReadOwner);
    EXPECT_TRUE(project.Reset().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"kopiert.txt"_s)));
}

// The project may come from anywhere; what it names is deleted only when it is a record file.
TEST(CProjectData, ResetKeepsAndNamesAListFileThatIsNoRecordFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    model::CProjectData project;
    project.Dateien.CopiedListFile = dir.filePath(u"notizen.txt"_s);
    project.Dateien.RetryListFile = dir.filePath(u"kopierdatei.txt"_s);
    project.Dateien.DeleteCopiedListAtEnd = 1;
    project.Dateien.DeleteRetryListAtEnd = 1;
    {
        QFile notes(project.Dateien.CopiedListFile);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("Wichtige Notizen\n");
    }
    touch(project.Dateien.RetryListFile);
    // The flagged notes file is kept and its path returned, while the retry list in record form is
    // deleted in the same call, so one refused file does not stop the others.
    EXPECT_EQ(project.Reset(), QStringList{dir.filePath(u"notizen.txt"_s)});
    EXPECT_TRUE(QFile::exists(dir.filePath(u"notizen.txt"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"kopierdatei.txt"_s)));
}

TEST(CProjectData, ResetWithMissingOrEmptyListPathsReportsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    model::CProjectData project;
    // A path to a file that does not exist, and an empty path with its flag set: neither is
    // reported.
    project.Dateien.CopiedListFile = dir.filePath(u"fehlt.txt"_s);
    project.Dateien.RetryListFile.clear();
    project.Dateien.DeleteRetryListAtEnd = 1;
    EXPECT_TRUE(project.Reset().isEmpty());
}

TEST(CProjectData, ResetEmptiesTheProject)
{
    model::CProjectData project = projectWithThreeJobs();
    project.Option.ThreadCount = 3;
    project.Muster.FileIncludeEnabled = 1;
    project.Datum.DateFilterMode = 2;
    project.Zip.CompressFiles = 1;
    project.Unzip.DecompressFiles = 1;
    project.Pruefdatei.CheckFile = u"/tmp/p"_s;
    // Every page and Modified are moved away from their defaults first, so each comparison below
    // shows a value that Reset changed.
    project.Modified = true;

    project.Reset();

    EXPECT_TRUE(project.Jobs.isEmpty());
    EXPECT_EQ(project.Option, model::CPageOption());
    EXPECT_EQ(project.Muster, model::CPageMuster());
    EXPECT_EQ(project.Datum, model::CPageDatum());
    EXPECT_EQ(project.Zip, model::CPageZip());
    EXPECT_EQ(project.Unzip, model::CPageUnzip());
    EXPECT_EQ(project.Pruefdatei, model::CPagePruefdatei());
    // Reset leaves the project unmodified even though it was marked modified before.
    EXPECT_FALSE(project.Modified);
}

TEST(CProjectData, EditsMarkTheProjectModified)
{
    model::CProjectData project;
    project.AppendJob(job(u"a"_s));
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(project.Jobs.size(), 1);
    // The appended job reads Active 1 although job() does not set it.
    EXPECT_EQ(project.Jobs[0].Active, 1);

    project.Modified = false;
    EXPECT_TRUE(project.ReplaceJob(0, job(u"z"_s)));
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(sources(project), QStringList{u"z"_s});

    project.Modified = false;
    // With one job, index 1 is past the end and -1 is before the start; both are refused and leave
    // Modified as it was.
    EXPECT_FALSE(project.ReplaceJob(1, job(u"y"_s)));
    EXPECT_FALSE(project.ReplaceJob(-1, job(u"y"_s)));
    EXPECT_FALSE(project.Modified);
}

TEST(CProjectData, RemoveJobsTakesEachSelectedRowOnce)
{
    model::CProjectData project = projectWithThreeJobs();
    // Rows 2 and 0 are removed once each and 7 is ignored, so from a, b, c only b remains.
    project.RemoveJobs({2, 0, 2, 7});
    EXPECT_EQ(sources(project), QStringList{u"b"_s});
    EXPECT_TRUE(project.Modified);

    project.Modified = false;
    // An index past the end removes nothing, so Modified stays false.
    project.RemoveJobs({5});
    EXPECT_FALSE(project.Modified);
}

TEST(CProjectData, MoveUpAndDownStopAtTheEdge)
{
    struct Row {
        bool up;
        QList<qsizetype> selected;
        QStringList order;
        QList<qsizetype> selection;
        bool modified;
    };
    // Each row gives the direction, the selected rows, the expected order, the returned selection
    // and Modified. A move shifts the selected block by one and the selection with it: moving down
    // {0, 1} gives c, a, b and selection {1, 2}. Moving down {1, 2} leaves everything as it was,
    // because the last row is already at the bottom.
    const Row rows[] = {
        {true, {1}, {u"b"_s, u"a"_s, u"c"_s}, {0}, true},
        {true, {1, 2}, {u"b"_s, u"c"_s, u"a"_s}, {0, 1}, true},
        // The first selected row is at the top: the loop stops at once.
        {true, {0, 2}, {u"a"_s, u"b"_s, u"c"_s}, {0, 2}, false},
        {false, {1, 2}, {u"a"_s, u"b"_s, u"c"_s}, {1, 2}, false},
        {false, {0, 1}, {u"c"_s, u"a"_s, u"b"_s}, {1, 2}, true},
        {false, {0}, {u"b"_s, u"a"_s, u"c"_s}, {1}, true},
        {false, {}, {u"a"_s, u"b"_s, u"c"_s}, {}, false},
    };
    for (const Row &row : rows) {
        model::CProjectData project = projectWithThreeJobs();
        const QList<qsizetype> selection =
            row.up ? project.MoveJobsUp(row.selected) : project.MoveJobsDown(row.selected);
        // The messages name the direction and the selection size, enough to tell the rows apart on
        // failure.
        EXPECT_EQ(sources(project), row.order) << row.up << ' ' << row.selected.size();
        EXPECT_EQ(selection, row.selection) << row.up << ' ' << row.selected.size();
        EXPECT_EQ(project.Modified, row.modified) << row.up << ' ' << row.selected.size();
    }
}
