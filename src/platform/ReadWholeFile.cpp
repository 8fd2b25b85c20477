/*
 * Reads a file through FileHandle until a read returns zero bytes, reporting LastError for
 * whichever step failed.
 */
#include "platform/ReadWholeFile.h"

#include "platform/FileHandle.h"
#include "platform/LastError.h"

namespace platform {

Result<QByteArray> ReadWholeFile(const QString &path)
{
    FileHandle file;
    if (!file.Open(path, OpenMode::Read))
        return Fail(LastError());
    QByteArray bytes;
    // The chunk size only bounds each read; the result grows by as much as each read returns.
    char buffer[65536];
    for (;;) {
        const qint64 count = file.Read(buffer, sizeof buffer);
        if (count < 0)
            return Fail(LastError());
        if (count == 0)
            break;
        bytes.append(buffer, count);
    }
    return bytes;
}

} // namespace platform
