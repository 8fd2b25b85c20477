/*
 * Encodes and decodes the fixed-size start record and the length-prefixed frames exchanged with
 * the update program. Building and parsing the start record both walk the same kFields table of
 * member, offset and size, so the two directions cannot drift apart. FrameUpdateMessage builds a
 * whole frame at once. TakeUpdateMessage is called again and again as bytes arrive, and the caller
 * keeps any leftover bytes in the same buffer between calls.
 */
#include "model/UpdateRecords.h"

#include <QDir>
#include <QtEndian>

#include <array>

namespace model {

namespace {

// One fixed-width UTF-16LE text field of the start record: the member it fills, its byte offset
// and its byte length.
struct Field {
    QString UpdateStartFields::*Member;
    int Offset;
    int Size;
};

// The first field starts at offset 4, so bytes 0 to 3 stay zero when building and are ignored when
// parsing. The last field ends at 1844 + 520 = 2364, which is UpdateStartRecordSize.
constexpr std::array<Field, 7> kFields = {{
    {&UpdateStartFields::Title, 4, 200},
    {&UpdateStartFields::RestartCommand, 204, 520},
    {&UpdateStartFields::Version, 724, 200},
    {&UpdateStartFields::ProgramName, 924, 200},
    {&UpdateStartFields::ProgramName2, 1124, 200},
    {&UpdateStartFields::TempFolder, 1324, 520},
    {&UpdateStartFields::ProgramPath, 1844, 520},
}};

// The kind and then the data length, 4 bytes each.
constexpr int kHeaderSize = 8;

// Cut to the field, leaving the last code unit for the terminating zero.
void writeText(QByteArray &record, const Field &field, const QString &text)
{
    // For example, Title has 200 bytes, so at most 99 code units are written and the 100th stays
    // zero from the zero-filled record.
    const int units = std::min<int>(text.size(), field.Size / 2 - 1);
    char *out = record.data() + field.Offset;
    for (int i = 0; i < units; ++i)
        qToLittleEndian<quint16>(text[i].unicode(), out + 2 * i);
}

QString readText(const char *data, int size)
{
    QString text;
    // The `i + 1 < size` test drops a trailing odd byte. Without a zero unit, the whole field is
    // read.
    for (int i = 0; i + 1 < size; i += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(data + i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

} // namespace

QByteArray BuildUpdateStartRecord(const UpdateStartFields &fields)
{
    QByteArray record(UpdateStartRecordSize, '\0');
    for (const Field &field : kFields)
        writeText(record, field, fields.*field.Member);
    return record;
}

std::optional<UpdateStartFields> ParseUpdateStartRecord(const QByteArray &record)
{
    if (record.size() != UpdateStartRecordSize)
        return std::nullopt;
    UpdateStartFields fields;
    for (const Field &field : kFields)
        fields.*field.Member = readText(record.constData() + field.Offset, field.Size);
    return fields;
}

QByteArray FrameUpdateMessage(UpdateMessageKind kind, const QByteArray &data)
{
    QByteArray frame(kHeaderSize, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(kind), frame.data());
    qToLittleEndian<quint32>(static_cast<quint32>(data.size()), frame.data() + 4);
    return frame + data;
}

UpdateFrameState TakeUpdateMessage(QByteArray &buffer, UpdateMessage &message)
{
    if (buffer.size() < kHeaderSize)
        return UpdateFrameState::Incomplete;
    // The length is checked before any data is awaited, so a too-large claim is reported as soon
    // as the 8 header bytes arrive rather than after buffering it.
    const quint32 length = qFromLittleEndian<quint32>(buffer.constData() + 4);
    if (length > quint32(UpdateMessageMaxData))
        return UpdateFrameState::Oversized;
    if (buffer.size() < kHeaderSize + qsizetype(length))
        return UpdateFrameState::Incomplete;
    message.Kind = qFromLittleEndian<quint32>(buffer.constData());
    message.Data = buffer.mid(kHeaderSize, length);
    // Only the consumed frame is removed, so bytes of a following frame stay for the next call.
    buffer.remove(0, kHeaderSize + length);
    return UpdateFrameState::Complete;
}

QString UpdateSocketPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("zelvaron-update.socket"));
}

QByteArray PathMessageData(const QString &path)
{
    // The one extra code unit stays zero and is the terminator that PathFromMessageData stops at.
    QByteArray data((path.size() + 1) * 2, '\0');
    for (int i = 0; i < path.size(); ++i)
        qToLittleEndian<quint16>(path[i].unicode(), data.data() + 2 * i);
    return data;
}

QString PathFromMessageData(const QByteArray &data)
{
    return readText(data.constData(), int(data.size()));
}

} // namespace model
