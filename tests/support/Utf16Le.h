#pragma once

#include <QByteArray>
#include <QString>

// The program's record, list and check files are UTF-16LE; tests build and read such bytes
// by hand, so that the code under test is not used to check itself.
namespace testsupport {

// `text` as UTF-16LE code units, without a byte-order mark.
inline QByteArray Utf16Le(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// The same after the byte-order mark FF FE.
inline QByteArray Utf16LeWithMark(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + Utf16Le(text);
}

// The text of UTF-16LE bytes as QString::fromUtf16 reads them; an odd last byte is left out.
inline QString FromUtf16Le(const QByteArray &bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

} // namespace testsupport
