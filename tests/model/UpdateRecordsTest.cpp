/*
 * Checks the fixed-size binary start record and the framed message stream of the update exchange
 * against bytes written out independently. BuildUpdateStartRecord turns UpdateStartFields into a
 * record, and ParseUpdateStartRecord reads it back. Messages are framed with FrameUpdateMessage
 * and taken from the front of a buffer with TakeUpdateMessage. Their path payloads are made with
 * PathMessageData and read with PathFromMessageData.
 */
#include "model/UpdateRecords.h"

#include <QList>
#include <QtEndian>

#include <utility>

#include <gtest/gtest.h>

namespace {

using namespace model;

// The expected bytes, written down field by field without the code under test.
QByteArray expectedRecord(const QList<std::pair<int, QString>> &fields)
{
    // Each text is laid down as UTF-16 little-endian code units, low byte first, into a
    // zero-filled 2364-byte record. No terminator needs writing because the zero fill provides it.
    QByteArray record(2364, '\0');
    for (const auto &[offset, text] : fields) {
        for (int i = 0; i < text.size(); ++i) {
            record[offset + 2 * i] = char(text[i].unicode() & 0xFF);
            record[offset + 2 * i + 1] = char(text[i].unicode() >> 8);
        }
    }
    return record;
}

UpdateStartFields sampleFields()
{
    return {QStringLiteral("Software - Update"), QStringLiteral("\"/usr/bin/zelvaron\" /BATCH ä.zelv"),
            QStringLiteral("1,0,0,0"), QStringLiteral("zelvaron"), QStringLiteral("zelvaron"),
            QStringLiteral("/tmp/12345/"), QStringLiteral("/usr/bin/zelvaron")};
}

TEST(UpdateRecords, StartRecordPutsEachTextAtItsOffsetInUtf16LeZeroFilled)
{
    const UpdateStartFields fields = sampleFields();
    const QByteArray record = BuildUpdateStartRecord(fields);
    ASSERT_EQ(record.size(), 2364);
    // The offsets step by each field's size: 4 + 200 = 204, then 204 + 520 = 724. Three 200-byte
    // fields follow at 724, 924 and 1124, then two 520-byte fields at 1324 and 1844, and 1844 +
    // 520 ends the record at 2364.
    EXPECT_EQ(record, expectedRecord({{4, fields.Title}, {204, fields.RestartCommand}, {724, fields.Version},
                                      {924, fields.ProgramName}, {1124, fields.ProgramName2},
                                      {1324, fields.TempFolder}, {1844, fields.ProgramPath}}));
    EXPECT_EQ(record.left(4), QByteArray(4, '\0'));
    EXPECT_EQ(ParseUpdateStartRecord(record), fields);
}

TEST(UpdateRecords, LongTextsAreCutToLeaveTheirTerminatingZero)
{
    struct Case {
        QString UpdateStartFields::*member;
        int offset;
        int size;
    };
    const Case cases[] = {{&UpdateStartFields::Title, 4, 200},
                          {&UpdateStartFields::RestartCommand, 204, 520},
                          {&UpdateStartFields::TempFolder, 1324, 520},
                          {&UpdateStartFields::ProgramPath, 1844, 520}};
    for (const Case &c : cases) {
        UpdateStartFields fields;
        fields.*c.member = QString(400, u'x');
        const QByteArray record = BuildUpdateStartRecord(fields);
        ASSERT_EQ(record.size(), 2364);
        // A field of c.size bytes holds c.size / 2 code units, one of them the terminator. So the
        // 200-byte title keeps 99 of the 400 characters, and a 520-byte field keeps 259.
        const QString kept(c.size / 2 - 1, u'x');
        EXPECT_EQ(record, expectedRecord({{c.offset, kept}})) << c.offset;
        EXPECT_EQ(record.mid(c.offset + c.size - 2, 2), QByteArray(2, '\0')) << c.offset;
        EXPECT_EQ((*ParseUpdateStartRecord(record)).*c.member, kept);
    }
}

TEST(UpdateRecords, RecordOfAnotherSizeIsNoStartRecord)
{
    EXPECT_FALSE(ParseUpdateStartRecord(QByteArray(2363, '\0')));
    EXPECT_FALSE(ParseUpdateStartRecord(QByteArray(2365, '\0')));
}

TEST(UpdateRecords, MessagesAreFramedAndTakenWhole)
{
    const QByteArray data = PathMessageData(QStringLiteral("/tmp/1/zelvaron-update"));
    // 22 characters plus a terminating zero, two bytes each, give 46 bytes.
    EXPECT_EQ(data.size(), (22 + 1) * 2);
    EXPECT_EQ(data.right(2), QByteArray(2, '\0'));
    QByteArray stream = FrameUpdateMessage(UpdateMessageKind::DeleteProgram, data)
                      + FrameUpdateMessage(UpdateMessageKind::CloseProgram);
    // Each frame starts with a little-endian 32-bit kind (2 here for DeleteProgram), followed by a
    // 32-bit payload length.
    EXPECT_EQ(qFromLittleEndian<quint32>(stream.constData()), 2u);
    EXPECT_EQ(qFromLittleEndian<quint32>(stream.constData() + 4), quint32(data.size()));

    // Ten bytes cover the 8-byte header but only 2 of the 46 payload bytes, so the message must
    // stay in the buffer.
    QByteArray partial = stream.left(10);
    UpdateMessage message;
    EXPECT_EQ(TakeUpdateMessage(partial, message), UpdateFrameState::Incomplete);
    EXPECT_EQ(partial.size(), 10) << "nothing taken from an incomplete message";

    ASSERT_EQ(TakeUpdateMessage(stream, message), UpdateFrameState::Complete);
    EXPECT_EQ(message.Kind, 2u);
    EXPECT_EQ(PathFromMessageData(message.Data), QStringLiteral("/tmp/1/zelvaron-update"));
    ASSERT_EQ(TakeUpdateMessage(stream, message), UpdateFrameState::Complete);
    EXPECT_EQ(message.Kind, 3u);
    EXPECT_TRUE(message.Data.isEmpty());
    EXPECT_TRUE(stream.isEmpty());

    QByteArray huge = FrameUpdateMessage(UpdateMessageKind::DeleteProgram).left(4);
    huge += QByteArray::fromHex("01000100"); // 65537 bytes announced
    // The length is judged from the header alone and reported as Oversized, with no payload
    // present.
    EXPECT_EQ(TakeUpdateMessage(huge, message), UpdateFrameState::Oversized);
}

TEST(UpdateRecords, PathEndsAtTheFirstZero)
{
    QByteArray data = PathMessageData(QStringLiteral("/a"));
    data += PathMessageData(QStringLiteral("/b"));
    EXPECT_EQ(PathFromMessageData(data), QStringLiteral("/a"));
    EXPECT_EQ(PathFromMessageData(QByteArray("/\0", 2)), QStringLiteral("/"));
    // Payload bytes are read in pairs up to the first zero unit. A lone trailing byte forms no
    // unit and gives an empty string.
    EXPECT_EQ(PathFromMessageData(QByteArray("/", 1)), QString()) << "an odd byte is no code unit";
}

} // namespace
