/*
 * Builds the real backup that BackupScene describes. Prepare writes the source tree under
 * Home/quelle and blocks one target by making a directory at ziel/kaputt.txt. It then saves a
 * project through RunCliProcess with the job, the exclude patterns and the five record files. The
 * name that is not UTF-8 is written by its raw bytes through POSIX open. The destructor unlinks
 * that name by the same bytes in both quelle and ziel, because a run copies the file to the
 * target.
 */
#include "BackupScene.h"

#include "CliProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <unistd.h>

const QByteArray BackupScene::kForeignName("caf\xE9-\xFF.txt");

namespace {

// Writes through QFile and truncates any existing file; true only when the file opened and every
// byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Takes the path as bytes, so a name that is not UTF-8 reaches the file system unchanged; the file
// is created or truncated with mode 0644.
bool writeFileWithRawName(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close runs even after a short write, so the descriptor is always released; both steps must
    // succeed.
    return ::close(fd) == 0 && written;
}

} // namespace

BackupScene::BackupScene(const QString &home)
    : Home(home)
{
}

BackupScene::~BackupScene()
{
    // unlink on a missing file only fails, so this also holds when Prepare stopped early or no run
    // copied the file.
    for (const QString &folder : {QStringLiteral("quelle/"), QStringLiteral("ziel/")})
        ::unlink((QFile::encodeName(Path(folder)) + kForeignName).constData());
}

QString BackupScene::Path(const QString &name) const
{
    return Home + u'/' + name;
}

bool BackupScene::Prepare() const
{
    // The && chain stops at the first failure, so nothing after a failed step is made. The
    // directory ziel/kaputt.txt/voll takes the target path of quelle/kaputt.txt, so that file's
    // copy fails.
    const bool tree = QDir().mkpath(Path(QStringLiteral("quelle/alt"))) && QDir().mkpath(Path(QStringLiteral("ziel/kaputt.txt/voll")))
        && writeFile(Path(QStringLiteral("quelle/a.txt")), "Inhalt A\n")
        && writeFile(Path(QStringLiteral("quelle/kaputt.txt")), "kommt nicht an\n")
        && writeFile(Path(QStringLiteral("quelle/entwurf.tmp")), "nicht sichern\n")
        && writeFile(Path(QStringLiteral("quelle/notiz.tmp")), "auch nicht\n")
        && writeFile(Path(QStringLiteral("quelle/alt/alt.txt")), "ausgeschlossen\n")
        && writeFileWithRawName(QFile::encodeName(Path(QStringLiteral("quelle/"))) + kForeignName, "fremd\n");
    if (!tree)
        return false;
    const QJsonObject job{{QStringLiteral("SourceDir"), Path(QStringLiteral("quelle"))},
                          {QStringLiteral("TargetDir"), Path(QStringLiteral("ziel"))}};
    const QJsonObject project{
        {QStringLiteral("Jobs"), QJsonArray{job}},
        {QStringLiteral("CPageOption"), QJsonObject{{QStringLiteral("LogFile"), Path(QStringLiteral("protokoll.txt"))}}},
        {QStringLiteral("CPageMuster"),
         QJsonObject{{QStringLiteral("FileExcludeEnabled"), true},
                     {QStringLiteral("FileExcludePatterns"), QStringLiteral("*.tmp")},
                     {QStringLiteral("DirExcludeEnabled"), true},
                     {QStringLiteral("DirExcludePatterns"), QStringLiteral("*/alt")}}},
        {QStringLiteral("CPageDateien"),
         QJsonObject{{QStringLiteral("CopiedListFile"), Path(QStringLiteral("kopiert.txt"))},
                     {QStringLiteral("RetryListFile"), Path(QStringLiteral("kopierdatei.txt"))},
                     {QStringLiteral("SkippedListFile"), Path(QStringLiteral("uebersprungen.txt"))}}},
        {QStringLiteral("CPagePruefdatei"),
         QJsonObject{{QStringLiteral("CheckFile"), Path(QStringLiteral("pruefdatei.txt"))},
                     {QStringLiteral("ChecksumEnabled"), true}}},
    };
    // The project JSON goes to the save command on stdin; exit code 0 is the only success.
    const CliProcessResult saved = RunCliProcess(Home, {QStringLiteral("save"), Path(QStringLiteral("p.zelv"))},
                                                 QJsonDocument(project).toJson());
    return saved.exitCode == 0;
}
