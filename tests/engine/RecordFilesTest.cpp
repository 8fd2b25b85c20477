/*
 * Checks how record files (the log and the copied, retry and skipped lists) behave when they fail
 * and when they are removed. Parameterized rows break one record file each and expect counted
 * error lines with the errno text, while the copy itself still succeeds. Direct CProtokolldatei
 * tests show that lines survive a temporary file that stops taking writes and that blocks land in
 * the order AppendTo is called. Further tests cover an unsafe temporary folder stopping the run,
 * and DeleteListFile and LooksLikeRecordFile removing only UTF-16 record files while anything else
 * stays and is named.
 */
#include "engine/CProtokolldatei.h"
#include "engine/CUtil.h"
#include "model/ListFileDeletion.h"
#include "resources/TextFormat.h"
#include "platform/FaultInjection.h"
#include "resources/Strings.h"
#include "WalkFixture.h"
#include "resources/TextIds.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace walktest;

namespace {

// A message line without its leading time stamp: FormatStr with an empty first argument.
bool EndsWithText(const QStringList &lines, const QString &text)
{
    // Any line ending with the text matches, so a leading time stamp does not matter.
    for (const QString &line : lines) {
        if (line.endsWith(text))
            return true;
    }
    return false;
}

QString TextWithoutTime(int id, const QString &file, const QString &reason)
{
    // Leaves the time stamp argument empty, so the result is the tail of the line the run shows.
    return FormatStr(id, {QString(), file, reason});
}

void WriteSettings(const QString &root, const QByteArray &lines)
{
    // Writes the settings file under root's config folder; the section header ends in CR LF, and
    // the given lines must bring their own.
    MakeDirectory(root + QStringLiteral("/config/zelvaron"));
    walktest::WriteFile(root + QStringLiteral("/config/zelvaron/zelvaron.ini"), "[Allgemein]\r\n" + lines);
}

QString ErrorText(int err)
{
    // Turns an errno into the text that the expected lines carry.
    return CUtil::GetErrorText(err);
}

using RecordFilesTest = WalkTest;

// ---- record files fail loudly ----

struct FailingRecordFile {
    const char *name;
    void (*arrange)(const QString &root, CViewData &params);
    // The error lines the run must show, each without its time stamp.
    QStringList (*expected)(const CViewData &params);
};

const FailingRecordFile kFailingRecordFiles[] = {
    {"temporary files cannot be made: the chosen temporary path is a file",
     [](const QString &root, CViewData &params) {
         // The temporary path is set to a regular file, and the retry and skipped lists are
         // cleared so that only the log and the copied list need temporary files.
         walktest::WriteFile(root + QStringLiteral("/kein-ordner"), "x");
         WriteSettings(root, "TempPath=" + Encoded(root + QStringLiteral("/kein-ordner")) + "\r\n");
         params.CopiedListFile = root + QStringLiteral("/lists/copied.txt");
         params.RetryListFile.clear();
         params.SkippedListFile.clear();
     },
     [](const CViewData &params) {
         // ENOTDIR three times: the log for the job's block and for the run summary, and the
         // copied list once.
         return QStringList{TextWithoutTime(TextId::TempFileMissing, params.LogFile, ErrorText(ENOTDIR)),
                            TextWithoutTime(TextId::TempFileMissing, params.CopiedListFile, ErrorText(ENOTDIR)),
                            TextWithoutTime(TextId::TempFileMissing, params.LogFile, ErrorText(ENOTDIR))};
     }},
    {"the copied list lies in a missing folder",
     [](const QString &root, CViewData &params) { params.CopiedListFile = root + QStringLiteral("/fehlt/copied.txt"); },
     [](const CViewData &params) {
         // Only the append to the final file fails here, with ENOENT for the missing folder.
         return QStringList{TextWithoutTime(TextId::AppendFailed, params.CopiedListFile, ErrorText(ENOENT))};
     }},
    {"the log lies in a missing folder: the job's block and the run's summary",
     [](const QString &root, CViewData &params) { params.LogFile = root + QStringLiteral("/fehlt/log.txt"); },
     [](const CViewData &params) {
         return QStringList{TextWithoutTime(TextId::AppendFailed, params.LogFile, ErrorText(ENOENT)),
                            TextWithoutTime(TextId::AppendFailed, params.LogFile, ErrorText(ENOENT))};
     }},
    {"the skipped list is a directory",
     [](const QString &root, CViewData &params) {
         MakeDirectory(root + QStringLiteral("/lists/ordner"));
         params.SkippedListFile = root + QStringLiteral("/lists/ordner");
     },
     [](const CViewData &params) {
         // Appending to a directory fails with EISDIR.
         return QStringList{TextWithoutTime(TextId::AppendFailed, params.SkippedListFile, ErrorText(EISDIR))};
     }},
};

class RecordFileFailures : public WalkTest, public ::testing::WithParamInterface<FailingRecordFile> {};

TEST_P(RecordFileFailures, AreCountedErrorLines)
{
    const FailingRecordFile &row = GetParam();
    Put(QStringLiteral("a.txt"), "Inhalt");
    AddJob(Source(), Target());
    m_params->LogFile = LogPath();
    row.arrange(Root(), *m_params);
    Run();
    const QStringList errors = MessagesOfKind(MessageKind::Error);
    const QStringList expected = row.expected(*m_params);
    EXPECT_EQ(errors.size(), expected.size()) << errors.join(u'|').toStdString();
    for (const QString &text : expected)
        EXPECT_TRUE(EndsWithText(errors, text)) << text.toStdString();
    // Each failing record file adds to the run's error count, and a.txt is still copied, so these
    // failures do not stop the copy.
    EXPECT_EQ(m_runErrors, expected.size()) << "every such line counts as an error of the run";
    EXPECT_EQ(ReadFile(Target() + QStringLiteral("/a.txt")), QByteArray("Inhalt"));
}

// Rows are named by index because gtest test names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RecordFiles, RecordFileFailures, ::testing::ValuesIn(kFailingRecordFiles),
                         [](const auto &info) { return std::to_string(info.index); });

// Lines the temporary file does not take stay in memory, so the final file still gets all.
TEST_F(RecordFilesTest, LinesSurviveATemporaryFileThatStopsTakingThem)
{
    CProtokolldatei list;
    ASSERT_TRUE(list.OpenTemp());
    QStringList lines;
    // Distinct zero-padded lines make any lost, doubled or reordered line show up in the
    // comparison.
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("/quelle/datei-%1.txt|/ziel/datei-%1.txt").arg(i, 5, 10, QChar(u'0'));
    {
        // The armed fault makes writes to the temporary file fail with ENOSPC; WriteLine must
        // still report success because the lines are kept in memory.
        platform::fault::Arm(platform::fault::Operation::Write, 1, ENOSPC);
        for (const QString &line : lines)
            EXPECT_TRUE(list.WriteLine(line));
        platform::fault::Disarm();
    }
    const QString temp = list.TempPath();
    // After Disarm the append writes all 3000 lines to the final file and removes the temporary
    // one.
    const platform::Result<> appended = list.AppendTo(CopiedPath());
    ASSERT_TRUE(appended) << (appended ? std::string() : platform::Describe(appended.error()).toStdString());
    EXPECT_EQ(RecordLines(CopiedPath()), lines);
    EXPECT_FALSE(Exists(temp));
}

TEST_F(RecordFilesTest, BlocksOfTwoJobsFollowEachOtherInTheFinalFile)
{
    CProtokolldatei first;
    CProtokolldatei second;
    ASSERT_TRUE(first.OpenTemp());
    ASSERT_TRUE(second.OpenTemp());
    // Their temporary files lose their names at once, so a kill cannot leave them behind.
    EXPECT_TRUE(first.TempPath().isEmpty());
    EXPECT_TRUE(second.TempPath().isEmpty());
    EXPECT_TRUE(LeftoverTempFiles().isEmpty());
    // A line that already ends in CR LF still yields one line, and the block appended first comes
    // first, even though it belongs to the second list.
    first.WriteLine(QStringLiteral("eins\r\n"));
    second.WriteLine(QStringLiteral("zwei"));
    ASSERT_TRUE(second.AppendTo(LogPath()));
    ASSERT_TRUE(first.AppendTo(LogPath()));
    EXPECT_EQ(RecordLines(LogPath()), (QStringList{QStringLiteral("zwei"), QStringLiteral("eins")}));
    EXPECT_TRUE(LeftoverTempFiles().isEmpty());
}

// ---- the temporary folder ----

TEST_F(RecordFilesTest, AnUnsafeTemporaryFolderStopsTheRunBeforeAnythingHappens)
{
    Put(QStringLiteral("a.txt"));
    AddJob(Source(), Target());
    m_params->LogFile = LogPath();
    const QByteArray previous = RecordBytes({QStringLiteral("/alt|/ziel/alt")});
    walktest::WriteFile(RetryPath(), previous);
    MakeDirectory(ProgramTemp());
    // Mode 0777 opens the program's temporary folder to others, and the run refuses this before
    // any job starts.
    ASSERT_EQ(::chmod(Encoded(ProgramTemp()).constData(), 0777), 0);

    Run();

    const QStringList errors = MessagesOfKind(MessageKind::Error);
    // There is only one error line, counted once; it puts the reason, which names the folder with
    // a trailing slash, inside the not-started message.
    ASSERT_EQ(errors.size(), 1) << errors.join(u'|').toStdString();
    const QString reason = FormatStr(TextId::TempDirOpenToOthers, {ProgramTemp() + u'/'});
    EXPECT_TRUE(errors[0].endsWith(FormatStr(TextId::RunNotStarted, {QString(), reason})))
        << errors[0].toStdString();
    EXPECT_EQ(m_runErrors, 1);
    // Nothing else happens: no job starts, no target folder is made, the retry list from the last
    // run is unchanged and there is no log, yet the done message still appears.
    EXPECT_FALSE(Observer().MessageTexts().contains(FormatStr(TextId::JobStarting, {qint64(0)}))) << "no job starts";
    EXPECT_FALSE(Exists(Target()));
    EXPECT_EQ(ReadFile(RetryPath()), previous) << "the last run's list stays";
    EXPECT_FALSE(Exists(LogPath()));
    EXPECT_TRUE(Observer().MessageTexts().contains(LoadStr(TextId::RunDone)));
}

// ---- list files are deleted only when they are record files ----

struct ListFileCase {
    const char *name;
    std::function<void(const QString &path, const QString &root)> make;
    ListFileDeletion expected;
};

// 2000 lines make the file larger than the start that LooksLikeRecordFile examines, so that start
// ends inside a line and must still pass.
QByteArray LargeRecordFile()
{
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("/quelle/eine/längere/zeile/%1.txt").arg(i);
    return RecordBytes(lines);
}

const ListFileCase kListFiles[] = {
    {"record file", [](const QString &p, const QString &) { walktest::WriteFile(p, RecordBytes({QStringLiteral("/a|/b")})); },
     ListFileDeletion::Deleted},
    {"record file larger than the examined start", [](const QString &p, const QString &) { walktest::WriteFile(p, LargeRecordFile()); },
     ListFileDeletion::Deleted},
    {"record file with byte-order mark",
     [](const QString &p, const QString &) { walktest::WriteFile(p, "\xff\xfe" + RecordBytes({QStringLiteral("x")})); },
     ListFileDeletion::Deleted},
    {"empty file", [](const QString &p, const QString &) { walktest::WriteFile(p, QByteArray()); }, ListFileDeletion::Deleted},
    {"read-only record file", [](const QString &p, const QString &) { walktest::WriteFile(p, RecordBytes({QStringLiteral("x")}), 0444); },
     ListFileDeletion::Deleted},
    {"missing", [](const QString &, const QString &) {}, ListFileDeletion::Missing},
    {"symbolic link to a record file",
     [](const QString &p, const QString &root) {
         // The link's target is a real record file; the link itself must still be kept, and the
         // target stays untouched.
         walktest::WriteFile(root + QStringLiteral("/echt.txt"), RecordBytes({QStringLiteral("x")}));
         ASSERT_EQ(::symlink(Encoded(root + QStringLiteral("/echt.txt")).constData(), Encoded(p).constData()), 0);
     },
     ListFileDeletion::NotARecordFile},
    {"dangling symbolic link",
     [](const QString &p, const QString &root) {
         ASSERT_EQ(::symlink(Encoded(root + QStringLiteral("/nichts")).constData(), Encoded(p).constData()), 0);
     },
     ListFileDeletion::NotARecordFile},
    {"UTF-8 text", [](const QString &p, const QString &) { walktest::WriteFile(p, "Einkaufsliste\r\nÄpfel\r\n"); },
     ListFileDeletion::NotARecordFile},
    {"UTF-8 text of even length", [](const QString &p, const QString &) { walktest::WriteFile(p, "ab\r\n"); },
     ListFileDeletion::NotARecordFile},
    {"binary file", [](const QString &p, const QString &) { walktest::WriteFile(p, QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\r\0\n\0", 14)); },
     ListFileDeletion::NotARecordFile},
    {"UTF-16 text without a line end",
     [](const QString &p, const QString &) { walktest::WriteFile(p, RecordBytes({QStringLiteral("x")}).chopped(4)); },
     ListFileDeletion::NotARecordFile},
    {"UTF-16 text whose last line is unfinished",
     [](const QString &p, const QString &) { walktest::WriteFile(p, RecordBytes({QStringLiteral("x")}) + QByteArray("y\0", 2)); },
     ListFileDeletion::NotARecordFile},
    {"directory", [](const QString &p, const QString &) { MakeDirectory(p); }, ListFileDeletion::NotARecordFile},
    {"FIFO without a writer",
     [](const QString &p, const QString &) { ASSERT_EQ(::mkfifo(Encoded(p).constData(), 0644), 0); },
     ListFileDeletion::NotARecordFile},
};

TEST_F(RecordFilesTest, OnlyRecordFilesAreDeleted)
{
    for (const ListFileCase &row : kListFiles) {
        SCOPED_TRACE(row.name);
        // The row name becomes the file name, so each case has its own path under lists.
        const QString path = Root() + QStringLiteral("/lists/") + QString::fromUtf8(row.name);
        row.make(path, Root());
        const bool existed = Exists(path);
        EXPECT_EQ(DeleteListFile(path), row.expected);
        // A path exists afterwards only if it existed and was kept as not a record file; a missing
        // one stays missing.
        EXPECT_EQ(Exists(path), existed && row.expected == ListFileDeletion::NotARecordFile);
    }
    EXPECT_TRUE(Exists(Root() + QStringLiteral("/echt.txt"))) << "a link's target is never touched";
}

TEST(LooksLikeRecordFile, ExaminesOnlyTheGivenStart)
{
    // Each line is UTF-16 with CR LF: "eine Zeile" takes 20 bytes plus 4, so 26 bytes end 2 bytes
    // into the second line, 25 bytes is odd and 10 bytes hold no line end.
    const QByteArray record = RecordBytes({QStringLiteral("eine Zeile"), QStringLiteral("noch eine")});
    EXPECT_TRUE(LooksLikeRecordFile(record, true));
    // With the flag set the bytes must end on a line end; with it clear, a start cut inside a line
    // passes if it holds at least one line end.
    EXPECT_TRUE(LooksLikeRecordFile(record.left(26), false)) << "a start that ends inside a line";
    EXPECT_FALSE(LooksLikeRecordFile(record.left(26), true));
    EXPECT_FALSE(LooksLikeRecordFile(record.left(10), false)) << "no line end in the start";
    EXPECT_FALSE(LooksLikeRecordFile(record.left(25), false)) << "odd length";
    // A lone byte-order mark and empty bytes pass; a NUL code unit fails.
    EXPECT_TRUE(LooksLikeRecordFile(QByteArray("\xff\xfe", 2), true));
    EXPECT_TRUE(LooksLikeRecordFile(QByteArray(), true));
    EXPECT_FALSE(LooksLikeRecordFile(QByteArray("\0\0\r\0\n\0", 6), true)) << "a NUL code unit";
}

// Run start: a record file is deleted, anything else stays and an information line names it.
TEST_F(RecordFilesTest, RunStartKeepsAndNamesAForeignListFile)
{
    Put(QStringLiteral("a.txt"));
    AddJob(Source(), Target());
    // The copied list holds plain notes and is kept; the skipped list is a record file and goes
    // without an information line.
    const QByteArray notes = "Wichtige Notizen\n";
    walktest::WriteFile(CopiedPath(), notes);
    walktest::WriteFile(SkippedPath(), RecordBytes({QStringLiteral("alter Eintrag")}));

    Run();

    const QStringList infos = MessagesOfKind(MessageKind::Information);
    EXPECT_TRUE(EndsWithText(infos, FormatStr(TextId::ListFileKept, {QString(), CopiedPath()})))
        << infos.join(u'|').toStdString();
    EXPECT_FALSE(EndsWithText(infos, FormatStr(TextId::ListFileKept, {QString(), SkippedPath()})));
    // The run may write after the notes, but the notes stay at the start.
    EXPECT_TRUE(ReadFile(CopiedPath()).startsWith(notes));
    EXPECT_TRUE(RecordLines(SkippedPath()).isEmpty()) << "the old entry went with the file";
    EXPECT_EQ(m_runErrors, 0);
}

} // namespace
