/*
 * Turns the bytes of a record file into text, choosing the encoding from a byte-order mark and
 * from whether any zero byte occurs. ReadRecordFile reads the whole file through ReadWholeFile and
 * then decodes it.
 */
#include "model/RecordFileText.h"

#include "model/RetryListReader.h"
#include "platform/FileName.h"
#include "platform/ReadWholeFile.h"

namespace model {

namespace {

bool startsWithUtf8Mark(const QByteArray &bytes)
{
    // The three-byte UTF-8 mark, which is cut off before decoding.
    return bytes.startsWith("\xEF\xBB\xBF");
}

bool startsWithUtf16Mark(const QByteArray &bytes)
{
    return bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE;
}

} // namespace

QString DecodeRecordFile(const QByteArray &bytes)
{
    if (startsWithUtf8Mark(bytes))
        return platform::DecodeFileName(QByteArrayView(bytes).sliced(3));
    // A single zero byte is enough to decode as UTF-16LE, since every ASCII character in UTF-16LE
    // has a zero high byte.
    if (!startsWithUtf16Mark(bytes) && !bytes.contains('\0'))
        return platform::DecodeFileName(bytes);
    return DecodeUtf16Le(bytes);
}

std::optional<FileError> ReadRecordFile(const QString &path, QString &text)
{
    const platform::Result<QByteArray> bytes = platform::ReadWholeFile(path);
    // On a read error `text` is left as it was.
    if (!bytes)
        return FileError{path, bytes.error().Code};
    text = DecodeRecordFile(*bytes);
    return std::nullopt;
}

} // namespace model
