#include "model/RetryListReader.h"

#include "platform/ReadWholeFile.h"

#include <QByteArray>

#include <cerrno>

namespace model {

QString DecodeUtf16Le(const QByteArray &bytes)
{
    qsizetype pos = 0;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE)
        pos = 2;
    QString text;
    text.reserve((bytes.size() - pos) / 2);
    for (; pos + 1 < bytes.size(); pos += 2)
        text.append(QChar(char16_t(uchar(bytes[pos]) | (uchar(bytes[pos + 1]) << 8))));
    return text;
}

RetryList ParseRetryList(const QString &text)
{
    RetryList list;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype cr = line.indexOf(u'\r');
        if (cr >= 0)
            line.truncate(cr);
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0)
            continue;
        const QStringView rest = line.mid(bar + 1);
        const qsizetype nextBar = rest.indexOf(u'|');
        list.Sources.append(line.left(bar).toString());
        list.Targets.append((nextBar < 0 ? rest : rest.left(nextBar)).toString());
    }
    return list;
}

namespace {

bool hasNonBlankText(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return true;
    }
    return false;
}

bool anyContainsNul(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (path.contains(QChar(u'\0')))
            return true;
    }
    return false;
}

} // namespace

std::optional<FileError> ReadRetryList(const QString &path, RetryList &list)
{
    const platform::Result<QByteArray> read = platform::ReadWholeFile(path);
    if (!read)
        return FileError{path, read.error().Code};
    const QByteArray &bytes = *read;
    const QString text = DecodeUtf16Le(bytes);
    RetryList pairs = ParseRetryList(text);
    // Text in UTF-8 or a single-byte encoding has no zero bytes, so read as UTF-16LE none of
    // its characters is a "|": it would give no pair and a retry run that "succeeds" without
    // copying anything. A NUL in a path would let the system cut the path short and reach
    // another file.
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    const bool textWithoutPairs = pairs.Sources.isEmpty() && hasNonBlankText(text);
    if (utf8Mark || textWithoutPairs || anyContainsNul(pairs.Sources) || anyContainsNul(pairs.Targets))
        return FileError{path, EILSEQ};
    list = std::move(pairs);
    return std::nullopt;
}

} // namespace model

