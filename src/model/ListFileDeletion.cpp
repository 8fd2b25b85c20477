/*
 * Deletes a named list file only after its content shows the record format: readPrefix opens it
 * without following links and reads at most 64 KiB plus one byte, LooksLikeRecordFile judges that
 * prefix, and only then DeleteListFile removes it. A file that cannot be opened for another reason
 * than being absent, or cannot be read, is kept as not a record file.
 */
#include "model/ListFileDeletion.h"

#include "platform/FileHandle.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <QByteArray>

#include <cerrno>

namespace {

constexpr qint64 kPrefixLimit = 64 * 1024;

char16_t unitAt(QByteArrayView bytes, qsizetype index)
{
    return char16_t(quint8(bytes[index]) | (quint8(bytes[index + 1]) << 8));
}

bool isMissing(int err)
{
    return err == ENOENT || err == ENOTDIR;
}

enum class PrefixRead { Read, Missing, Refused };

// Reads at most kPrefixLimit bytes; `wholeFile` tells whether the file ended within them.
PrefixRead readPrefix(const QString &path, QByteArray *prefix, bool *wholeFile)
{
    platform::FileHandle file;
    if (!file.Open(path, platform::OpenMode::ReadNoFollow))
        return isMissing(platform::LastError()) ? PrefixRead::Missing : PrefixRead::Refused;
    // One byte past the limit tells a file of exactly 64 KiB (65536 filled, whole) from a longer
    // one (65537 filled, cut to 65536).
    prefix->resize(kPrefixLimit + 1);
    qint64 filled = 0;
    while (filled < prefix->size()) {
        const qint64 got = file.Read(prefix->data() + filled, prefix->size() - filled);
        if (got < 0)
            return PrefixRead::Refused;
        if (got == 0)
            break;
        filled += got;
    }
    *wholeFile = filled <= kPrefixLimit;
    prefix->truncate(qMin(filled, kPrefixLimit));
    return PrefixRead::Read;
}

} // namespace

bool LooksLikeRecordFile(QByteArrayView prefix, bool wholeFile)
{
    if (prefix.isEmpty())
        return wholeFile;
    // An odd size cannot be UTF-16, and rejecting it keeps unitAt's second byte inside the view.
    if (prefix.size() % 2 != 0)
        return false;
    qsizetype start = 0;
    if (unitAt(prefix, 0) == 0xFEFF)
        start = 2;
    // A file that holds only the byte-order mark counts like an empty one.
    if (wholeFile && start == prefix.size())
        return true;
    bool lineEnd = false;
    char16_t previous = 0;
    for (qsizetype i = start; i < prefix.size(); i += 2) {
        const char16_t unit = unitAt(prefix, i);
        if (unit == 0)
            return false;
        lineEnd = lineEnd || (previous == u'\r' && unit == u'\n');
        previous = unit;
    }
    // A cut prefix may end in the middle of a line, so only a whole file must end in CR LF.
    const bool endsWithLineBreak = prefix.size() - start >= 4
        && unitAt(prefix, prefix.size() - 4) == u'\r' && unitAt(prefix, prefix.size() - 2) == u'\n';
    return lineEnd && (!wholeFile || endsWithLineBreak);
}

ListFileDeletion DeleteListFile(const QString &path)
{
    QByteArray prefix;
    bool wholeFile = false;
    switch (readPrefix(path, &prefix, &wholeFile)) {
    case PrefixRead::Missing:
        return ListFileDeletion::Missing;
    case PrefixRead::Refused:
        return ListFileDeletion::NotARecordFile;
    case PrefixRead::Read:
        break;
    }
    if (!LooksLikeRecordFile(prefix, wholeFile))
        return ListFileDeletion::NotARecordFile;
    const platform::Result<bool> removed = platform::RemoveFileForced(path);
    // The error code goes to LastError for the caller; a false result is reported as Missing.
    if (!removed) {
        platform::SetLastError(removed.error().Code);
        return ListFileDeletion::Failed;
    }
    return *removed ? ListFileDeletion::Deleted : ListFileDeletion::Missing;
}
