/*
 * Checks the listing that shows a file's content and its extended attributes as numbered stream
 * rows: the content as a data stream, user attributes as alternate data streams, and ACL
 * attributes as security streams. FormatPreview and StreamIdText are tested as plain text helpers.
 * ListFileStreams runs on real temporary files whose attributes are set through the test-file
 * helpers. ScanStreams walks a folder, reporting progress and asking whether to go on.
 * FilterStreams and CompareStreams are tested on records built by hand. Because the file system
 * lists attributes in an order of its own, rows are sorted on both sides before they are compared.
 */
#include "engine/StreamListing.h"

#include "platform/TestFiles.h"
#include "support/Capability.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace streams;
using namespace Qt::Literals::StringLiterals;

namespace {

// Gives the lowercase hex digits of the bytes, as FormatPreview shows them after "0x". It is used
// to build the expected preview for the 64-byte cut.
QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

struct PreviewRow {
    const char *name;
    QByteArray bytes;
    QString expected;
};

class PreviewTest : public ::testing::TestWithParam<PreviewRow> {};

TEST_P(PreviewTest, ShowsHexThenQuotedCharacters)
{
    EXPECT_EQ(FormatPreview(GetParam().bytes), GetParam().expected);
}

// A preview is "0x", the hex digits, three blanks, then the bytes in quotes. Bytes below 0x20 show
// as dots, while 0x20 stays a blank. Bytes from 0x80 show as their Latin-1 characters. Empty input
// still gives the frame, as 0x   "". Seventy bytes are cut to their first 64 in both the hex part
// and the quoted part.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PreviewTest,
    ::testing::Values(
        PreviewRow{"Text", "abc", QStringLiteral("0x616263   \"abc\"")},
        PreviewRow{"ControlBytes", QByteArray("\x00\x1f\x20\x0a", 4), QStringLiteral("0x001f200a   \".. .\"")},
        PreviewRow{"HighBytesAsLatin1", QByteArray("\x80\xe4\xff", 3), QStringLiteral("0x80e4ff   \"\u0080\u00e4\u00ff\"")},
        PreviewRow{"Empty", QByteArray(), QStringLiteral("0x   \"\"")},
        PreviewRow{"CutAt64", QByteArray(70, 'x'),
                   QStringLiteral("0x") + Hex(QByteArray(64, 'x')) + QStringLiteral("   \"") + QString(64, u'x')
                       + u'"'}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StreamIdTextTest, NumberTwoBlanksAndName)
{
    // Each id is followed by two blanks and a name in parentheses. An id with no name, such as 10,
    // gets a question mark.
    const std::pair<quint32, const char *> rows[] = {
        {0, "0  (INVALID)"},     {1, "1  (DATA)"},           {3, "3  (SECURITY_DATA)"},
        {4, "4  (ALTERNATE_DATA)"}, {9, "9  (SPARSE_BLOCK)"}, {10, "10  (?)"},
    };
    for (const auto &[id, text] : rows)
        EXPECT_EQ(StreamIdText(id), QString::fromLatin1(text)) << id;
}

class StreamListingTest : public ::testing::Test {
protected:
    // Writes the file in the temporary folder, then sets each attribute. EXPECT is used instead of
    // ASSERT so the path is still returned. A name with a slash needs its folder made first, as
    // the scan test does.
    QString MakeFile(const QString &name, const QByteArray &content,
                     const QList<std::pair<const char *, QByteArray>> &attributes = {})
    {
        const QString path = dir.path() + u'/' + name;
        EXPECT_TRUE(testfiles::WriteFile(path, content));
        for (const auto &[attribute, value] : attributes)
            EXPECT_TRUE(testfiles::SetXattr(path, attribute, value));
        return path;
    }

    QTemporaryDir dir;
};

struct ListingRow {
    const char *name;
    QByteArray content;
    QList<std::pair<const char *, QByteArray>> attributes;
};

class StreamRowsTest : public StreamListingTest, public ::testing::WithParamInterface<ListingRow> {};

TEST_P(StreamRowsTest, ContentFirstThenOneRowPerUserAttribute)
{
    const ListingRow &row = GetParam();
    const QString path = MakeFile(QStringLiteral("f"), row.content, row.attributes);
    QList<StreamRecord> records;
    ASSERT_TRUE(ListFileStreams(path, &records));

    QList<StreamRecord> expected;
    // The content row has no stream name. Empty content gets an empty preview, not the frame that
    // FormatPreview gives for no bytes.
    expected.append({path, {}, row.content.size(),
                     row.content.isEmpty() ? QString() : FormatPreview(row.content), kDataStream});
    // Each attribute becomes its own row, named with the full attribute name including its "user."
    // prefix, and follows the same rule for an empty value.
    for (const auto &[attribute, value] : row.attributes)
        expected.append({path, QString::fromLatin1(attribute), value.size(),
                         value.isEmpty() ? QString() : FormatPreview(value), kAlternateDataStream});
    // The file system lists attributes in an order of its own.
    const auto byName = [](const StreamRecord &a, const StreamRecord &b) {
        // Sorting by id first keeps the content row and the attribute rows apart. Sorting by name
        // then fixes the order of the attributes.
        return a.Id != b.Id ? a.Id < b.Id : a.StreamName < b.StreamName;
    };
    std::sort(records.begin(), records.end(), byName);
    std::sort(expected.begin(), expected.end(), byName);
    EXPECT_EQ(records, expected);
}

// The rows reach the preview limit with 64 bytes and go past it with 65. The last row also
// includes an attribute with an empty value, which must still give a row of size 0.
INSTANTIATE_TEST_SUITE_P(
    Files, StreamRowsTest,
    ::testing::Values(
        ListingRow{"Empty", {}, {}},
        ListingRow{"ThreeBytesOneAttribute", "abc", {{"user.note", "xyz"}}},
        ListingRow{"SixtyFourBytes", QByteArray(64, 'a'), {{"user.a", QByteArray(64, '\x01')}}},
        ListingRow{"SixtyFiveBytesSeveralAttributes", QByteArray(65, 'b'),
                   {{"user.a", "1"}, {"user.b", QByteArray(65, '\xfe')}, {"user.empty", {}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StreamListingTest, PreviewOfLongStreamsHoldsExactly64Bytes)
{
    const QString path = MakeFile(QStringLiteral("long"), QByteArray(65, 'q'));
    QList<StreamRecord> records;
    ASSERT_TRUE(ListFileStreams(path, &records));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].Size, 65);
    // Size is the full length of 65, while the preview holds only the first 64 bytes.
    EXPECT_EQ(records[0].Preview, FormatPreview(QByteArray(64, 'q')));
}

TEST_F(StreamListingTest, StreamsOfFourGibibytesOrMoreShowTheirSizeWithoutPreview)
{
    // 2^32 bytes is 4294967296. One byte below it still gets a preview, and at that size the
    // preview is empty.
    constexpr qint64 kFourGiB = qint64(1) << 32;
    const struct {
        qint64 size;
        bool preview;
    } rows[] = {{kFourGiB - 1, true}, {kFourGiB, false}};
    for (const auto &row : rows) {
        // Sparse files: the size costs no disk space.
        const QString path = MakeFile(QStringLiteral("big"), {});
        // truncate extends the file without writing, so reading it gives zero bytes. That is why
        // the expected preview is kPreviewBytes zeros. Each pass rewrites the same "big" file.
        ASSERT_EQ(::truncate(testfiles::Bytes(path).constData(), row.size), 0);
        QList<StreamRecord> records;
        ASSERT_TRUE(ListFileStreams(path, &records));
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].Size, row.size);
        EXPECT_EQ(records[0].Preview, row.preview ? FormatPreview(QByteArray(kPreviewBytes, '\0')) : QString());
    }
}

TEST_F(StreamListingTest, AclAttributesAreSecurityStreams)
{
    const QString path = MakeFile(QStringLiteral("acl"), "x");
    // The named-user entry and the mask make this more than the mode bits can hold, so the file
    // system has to store it as the system.posix_acl_access attribute.
    acl_t acl = acl_from_text("u::rw-,u:4242:r--,g::r--,m::r--,o::---");
    ASSERT_NE(acl, nullptr);
    const int rc = acl_set_file(testfiles::Bytes(path).constData(), ACL_TYPE_ACCESS, acl);
    acl_free(acl);
    if (rc != 0)
        SKIP_WITHOUT_CAPABILITY("the temporary file system keeps no ACLs");
    QList<StreamRecord> records;
    ASSERT_TRUE(ListFileStreams(path, &records));
    // The content row plus the ACL row. This test reads index 1 without sorting, so it relies on
    // the content row coming first.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].Id, kSecurityStream);
    EXPECT_EQ(records[1].StreamName, QStringLiteral("system.posix_acl_access"));
    EXPECT_GT(records[1].Size, 0);
}

TEST_F(StreamListingTest, FilesThatCannotBeOpenedGiveNoRows)
{
    const QString fifo = dir.path() + QStringLiteral("/fifo");
    ASSERT_EQ(::mkfifo(testfiles::Bytes(fifo).constData(), 0600), 0);
    // A FIFO, a missing path and a folder must each give false and leave the list empty.
    for (const QString &path : {fifo, dir.path() + QStringLiteral("/missing"), dir.path()}) {
        QList<StreamRecord> records;
        EXPECT_FALSE(ListFileStreams(path, &records)) << path.toStdString();
        EXPECT_TRUE(records.isEmpty());
    }
}

TEST_F(StreamListingTest, ScanCountsFilesAndStopsWhenAsked)
{
    ASSERT_EQ(::mkdir(testfiles::Bytes(dir.path() + QStringLiteral("/sub")).constData(), 0755), 0);
    // Three files and one attribute give four rows: three content rows and one attribute row.
    MakeFile(QStringLiteral("a"), "1", {{"user.s", "v"}});
    MakeFile(QStringLiteral("sub/b"), "2");
    MakeFile(QStringLiteral("sub/c"), "3");

    QList<std::pair<int, int>> calls;
    // The progress callback gets files done and files in total, and returns true to go on.
    const auto record = [&](int done, int total) {
        calls.append({done, total});
        return true;
    };
    QList<StreamRecord> all = ScanStreams(dir.path(), Recursion::WithSubdirectories, record);
    EXPECT_EQ(all.size(), 4);
    // Progress is reported once with 0 before any file is read, then after each of the three
    // files.
    EXPECT_EQ(calls, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

    calls.clear();
    // Without subdirectories only "a" is scanned: its content row and its attribute row, with a
    // total of 1.
    EXPECT_EQ(ScanStreams(dir.path(), Recursion::TopLevelOnly, record).size(), 2);
    EXPECT_EQ(calls.last(), std::make_pair(1, 1));

    // A stop while the tree is listed ends the scan before any file is read.
    int listed = 0;
    calls.clear();
    // The fourth argument is asked once per listed folder and must return true to go on. Its first
    // answer here is false, so no file is read and progress is never reported.
    EXPECT_TRUE(ScanStreams(dir.path(), Recursion::WithSubdirectories, record, [&] { return ++listed < 1; }).isEmpty());
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(calls.isEmpty());
    listed = 0;
    // With every answer true, the root and "sub" are each asked once, and all four rows come back.
    EXPECT_EQ(ScanStreams(dir.path(), Recursion::WithSubdirectories, record, [&] { return ++listed > 0; }).size(), 4);
    EXPECT_EQ(listed, 2) << "once per directory";

    // A stop after the first file keeps the rows of that file.
    const QList<StreamRecord> stopped =
        ScanStreams(dir.path(), Recursion::WithSubdirectories, [](int done, int) { return done < 1; });
    ASSERT_FALSE(stopped.isEmpty());
    // Which file is read first is not fixed, so the test only checks that all kept rows share one
    // file name.
    EXPECT_TRUE(std::all_of(stopped.begin(), stopped.end(),
                            [&](const StreamRecord &r) { return r.FileName == stopped[0].FileName; }));
}

TEST(StreamFilterTest, OnlyOtherStreamsDropsContent)
{
    // Record fields in brace order are file name, stream name, size, preview and id.
    const QList<StreamRecord> records{{u"f"_s, {}, 3, {}, kDataStream}, {u"f"_s, u"user.a"_s, 1, {}, kAlternateDataStream}};
    EXPECT_EQ(FilterStreams(records, StreamFilter::All), records);
    // OnlyOtherStreams drops the data-stream row and keeps the attribute row.
    EXPECT_EQ(FilterStreams(records, StreamFilter::OnlyOtherStreams), QList<StreamRecord>{records[1]});
}

TEST(StreamCompareTest, ColumnsCompareByTheirKind)
{
    const StreamRecord a{u"/d/Apfel"_s, u"user.B"_s, 10, u"0x41"_s, 4};
    const StreamRecord b{u"/d/birne"_s, u"user.a"_s, 9, u"0x42"_s, 1};
    EXPECT_LT(CompareStreams(a, b, StreamColumn::FileName), 0); // "apfel" < "birne"
    // "user.B" sorts after "user.a" only when case is ignored, because 'B' comes before 'a' in
    // code order.
    EXPECT_GT(CompareStreams(a, b, StreamColumn::StreamName), 0);
    // Ids compare as numbers, 4 against 1.
    EXPECT_GT(CompareStreams(a, b, StreamColumn::Id), 0);
    EXPECT_GT(CompareStreams(a, b, StreamColumn::Size), 0); // 10 > 9 as numbers, not as texts
    EXPECT_LT(CompareStreams(a, b, StreamColumn::Preview), 0);
    // File names that differ only in case compare equal, whatever the other fields hold.
    EXPECT_EQ(CompareStreams(a, StreamRecord{u"/D/APFEL"_s, {}, 0, {}, 0}, StreamColumn::FileName), 0);
}

} // namespace
