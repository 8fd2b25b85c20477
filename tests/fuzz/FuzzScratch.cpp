/*
 * Gives every fuzz target one temporary folder per process and a way to write an input into it as
 * a file. Any failed check, including a folder or file that cannot be made, ends the run through
 * abort.
 */
#include "FuzzScratch.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

QString FuzzScratchDir()
{
    // Made on the first call and shared by every later call in the process. If it could not be
    // created, the run stops before any path is handed out.
    static QTemporaryDir dir;
    if (!dir.isValid())
        FuzzCheck(false, "no scratch folder");
    return dir.path();
}

QString WriteScratchFile(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = FuzzScratchDir() + u'/' + name;
    QFile file(path);
    const qint64 length = qint64(size);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), length) != length)
        FuzzCheck(false, "scratch file not written");
    return path;
}

void FuzzCheck(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
