/*
 * Tests reading and showing record files, whose lines pair a source path and a target path
 * separated by '|' and end in CRLF. DecodeRecordFile must give the same text for UTF-16LE and
 * UTF-8 input, with or without a byte order mark. ReadRecordFile must report an errno code and
 * leave the output untouched for a missing path, a directory or a FIFO. OpenFileViewer opens a
 * read-only window titled with the path. For a missing file it returns null with no error; for an
 * existing path it cannot read, it returns null with an error.
 */
#include "PageTestSupport.h"

#include "mainwindow/PageFileViewer.h"
#include "model/RecordFileText.h"
#include "support/Utf16Le.h"
#include "support/gui/GuiTestApp.h"
#include "support/Child.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QString kRecord = QStringLiteral("/quelle/Bericht ä.txt|/ziel/Bericht ä.txt\r\n/quelle/b.txt|/ziel/b.txt\r\n");

TEST(PageFileViewer, RecordFilesAreDecodedWhateverTheyStartWith)
{
    const struct {
        const char *what;
        QByteArray bytes;
    } rows[] = {
        {"UTF-16LE", testsupport::Utf16Le(kRecord)},
        {"UTF-16LE with mark", QByteArray("\xFF\xFE", 2) + testsupport::Utf16Le(kRecord)},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + kRecord.toUtf8()},
        {"UTF-8", kRecord.toUtf8()},
    };
    for (const auto &row : rows)
        EXPECT_EQ(model::DecodeRecordFile(row.bytes), kRecord) << row.what;
    EXPECT_EQ(model::DecodeRecordFile(QByteArray()), QString());
}

TEST(PageFileViewer, ReadingRefusesWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // A FIFO exists but is no regular file; the row below expects EINVAL for it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        int error;
    } rows[] = {
        {dir.filePath(QStringLiteral("fehlt.txt")), ENOENT},
        {dir.path(), EISDIR},
        {fifo, EINVAL},
    };
    for (const auto &row : rows) {
        // Seeded so the test can see that a failed read leaves the text as it was.
        QString text = QStringLiteral("unverändert");
        const std::optional<model::FileError> error = model::ReadRecordFile(row.path, text);
        ASSERT_TRUE(error.has_value()) << row.path.toStdString();
        EXPECT_EQ(error->ErrorCode, row.error) << row.path.toStdString();
        EXPECT_EQ(text, QStringLiteral("unverändert"));
    }
}

TEST(PageFileViewer, TheViewerShowsTheFileReadOnlyWithItsPathAsTitle)
{
    GuiTestApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kopierdatei.txt"));
    ASSERT_TRUE(writeFile(path, QByteArray("\xFF\xFE", 2) + testsupport::Utf16Le(kRecord)));
    std::optional<model::FileError> error;
    // The parent is nullptr, so the test owns the window and deletes it at the end.
    ui::CFileViewer *viewer = ui::OpenFileViewer(nullptr, path, error);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(viewer->windowTitle(), path);
    EXPECT_TRUE(viewer->isVisible());
    auto *view = &test::Child<QPlainTextEdit>(*viewer, "FileViewerText");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isReadOnly());
    // The file's CRLF line ends come back as plain LF in the viewer text.
    EXPECT_EQ(viewer->Text(),
              QStringLiteral("/quelle/Bericht ä.txt|/ziel/Bericht ä.txt\n/quelle/b.txt|/ziel/b.txt\n"));
    delete viewer;
}

TEST(PageFileViewer, NothingHappensForAFileThatDoesNotExist)
{
    GuiTestApp();
    QTemporaryDir dir;
    std::optional<model::FileError> error;
    // A missing file is not reported: nothing opens and error stays empty, unlike the directory
    // case below.
    EXPECT_EQ(ui::OpenFileViewer(nullptr, dir.filePath(QStringLiteral("fehlt.txt")), error), nullptr);
    EXPECT_FALSE(error.has_value());
}

TEST(PageFileViewer, AnExistingFileThatCannotBeReadIsReported)
{
    GuiTestApp();
    QTemporaryDir dir;
    std::optional<model::FileError> error;
    EXPECT_EQ(ui::OpenFileViewer(nullptr, dir.path(), error), nullptr);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCode, EISDIR);
}

} // namespace
