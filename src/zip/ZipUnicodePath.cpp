/*
 * Writes and reads the Unicode path extra field: a version byte, the CRC-32 of the name as stored
 * in the header, then the UTF-8 name. WithUnicodePath copies every other well-formed field and,
 * for a non-ASCII name, appends a fresh Unicode field when it fits. Find returns the name from the
 * first field whose version and CRC match the stored name; a field whose CRC does not match is
 * passed over.
 */
#include "zip/ZipUnicodePath.h"

#include "zip/ZipByteOrder.h"
#include "zip/ZipConstants.h"

#include "platform/FileName.h"

#include <functional>
#include <zlib.h>

namespace {

constexpr uint8_t kFieldVersion = 1;
// Each field starts with a 16-bit id and a 16-bit data size.
constexpr qsizetype kFieldHeaderSize = 4;
// One version byte followed by four CRC bytes, ahead of the UTF-8 name.
constexpr qsizetype kVersionAndCrcSize = 5;

bool isPlainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

uint32_t crcOf(const QByteArray &bytes)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), static_cast<uInt>(bytes.size())));
}

// Calls `visit` with the id and data of every well-formed field; stops at a malformed one.
void forEachField(const QByteArray &extra, const std::function<void(uint16_t, const QByteArray &)> &visit)
{
    qsizetype offset = 0;
    while (offset + kFieldHeaderSize <= extra.size()) {
        const uint16_t id = ZipBytes::Get16(extra, offset);
        const uint16_t size = ZipBytes::Get16(extra, offset + 2);
        // In 10 bytes of extra data, a field declaring 6 data bytes fits exactly (4 + 6). One
        // declaring 7 would run past the end, so the walk stops, dropping that field and
        // everything after it.
        if (offset + kFieldHeaderSize + size > extra.size())
            return;
        visit(id, extra.mid(offset + kFieldHeaderSize, size));
        offset += kFieldHeaderSize + size;
    }
}

} // namespace

QByteArray ZipUnicodePath::WithUnicodePath(const QByteArray &extra, const QByteArray &storedName,
                                           const QString &name)
{
    QByteArray result;
    forEachField(extra, [&](uint16_t id, const QByteArray &data) {
        // Any existing Unicode path field is dropped, so the result holds at most the fresh one;
        // an ASCII name therefore ends up with none.
        if (id == ZipConst::UnicodePathExtraId)
            return;
        ZipBytes::Append16(result, id);
        ZipBytes::Append16(result, static_cast<uint16_t>(data.size()));
        result.append(data);
    });
    if (isPlainAscii(name))
        return result;
    // A name holding NUL names no file and gets no field.
    const QByteArray utf8 = platform::EncodeFileName(name);
    if (utf8.isEmpty())
        return result;
    const qsizetype fieldSize = kVersionAndCrcSize + utf8.size();
    // The field is left out if it would push the extra block past ZipConst::MaxFieldLength; it
    // takes 4 header bytes, plus 5, plus the UTF-8 length.
    if (result.size() + kFieldHeaderSize + fieldSize > static_cast<qsizetype>(ZipConst::MaxFieldLength))
        return result;
    ZipBytes::Append16(result, ZipConst::UnicodePathExtraId);
    ZipBytes::Append16(result, static_cast<uint16_t>(fieldSize));
    result.append(static_cast<char>(kFieldVersion));
    // The CRC is taken over the stored name bytes, not the UTF-8 name, so Find can tell whether
    // the field still matches that stored name.
    ZipBytes::Append32(result, crcOf(storedName));
    result.append(utf8);
    return result;
}

std::optional<QString> ZipUnicodePath::Find(const QByteArray &extra, const QByteArray &storedName)
{
    std::optional<QString> found;
    forEachField(extra, [&](uint16_t id, const QByteArray &data) {
        // Once a name is found, later fields are skipped, so the first match wins; data shorter
        // than 5 bytes cannot hold the version and CRC.
        if (found || id != ZipConst::UnicodePathExtraId || data.size() < kVersionAndCrcSize)
            return;
        if (static_cast<uint8_t>(data.at(0)) != kFieldVersion || ZipBytes::Get32(data, 1) != crcOf(storedName))
            return;
        found = platform::DecodeFileName(data.mid(kVersionAndCrcSize));
    });
    return found;
}
