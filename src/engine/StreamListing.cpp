/*
 * Lists each file's content, user extended attributes and ACL attributes as stream records with a
 * short preview, and scans a tree for them. ScanStreams first lists the tree's files through
 * EnumerateDirectory, with a stop flag shared by its callbacks, then calls ListFileStreams for
 * each file. That reads the content head with ReadHead and the attributes with
 * AppendAttributeStreams, building each record through MakeRecord.
 */
#include "engine/StreamListing.h"

#include "platform/FileHandle.h"
#include "platform/FileName.h"
#include "platform/UserXattrs.h"
#include "resources/TextFormat.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace streams {

namespace {

// 2^32 bytes; from this size on, a stream is never read for a preview.
constexpr qint64 kNoPreviewFrom = qint64(1) << 32;

struct ReadBytes {
    QByteArray Bytes;
    bool Ok = false;
};

StreamRecord MakeRecord(const QString &path, quint32 id, const QString &name, qint64 size, QByteArrayView head)
{
    StreamRecord record{path, name, size, {}, id};
    // An empty head, from an empty stream or a failed read, leaves the preview empty.
    if (size < kNoPreviewFrom && !head.isEmpty())
        record.Preview = FormatPreview(head);
    return record;
}

// The first bytes of the content, read through `file`.
ReadBytes ReadHead(platform::FileHandle &file, qint64 size)
{
    ReadBytes head;
    // At most kPreviewBytes are asked for: a 10-byte file reads 10 bytes, a 1 MiB file reads 64.
    head.Bytes.resize(int(std::min<qint64>(size, kPreviewBytes)));
    qint64 got = 0;
    while (got < head.Bytes.size()) {
        const qint64 n = file.Read(head.Bytes.data() + got, head.Bytes.size() - got);
        // A read error drops what was read: Ok stays false, so no preview is made.
        if (n < 0)
            return head;
        if (n == 0)
            break;
        got += n;
    }
    // The file may have shrunk since fstat, so only the bytes actually read are kept.
    head.Bytes.truncate(int(got));
    head.Ok = true;
    return head;
}

// One record per attribute; false when one could not be read, which ends the listing.
bool AppendAttributeStreams(int fd, const QString &path, quint32 id, const QList<QByteArray> &names,
                            QList<StreamRecord> *records)
{
    // The attribute value stands for the stream's content, with its length as the size and its
    // bytes as the preview; the first unreadable attribute stops the loop, keeping the earlier
    // records.
    for (const QByteArray &name : names) {
        const platform::Result<QByteArray> value = platform::ReadXattr(fd, name);
        if (!value)
            return false;
        records->append(MakeRecord(path, id, platform::DecodeFileName(name), value->size(), *value));
    }
    return true;
}

QString JoinPath(const QString &directory, const QString &name)
{
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

int CompareFolded(const QString &a, const QString &b)
{
    // Only ASCII A–Z are lowered; other units compare by UTF-16 value, and a prefix sorts first:
    // "abc" against "ABD" gives -1 at the third unit, and "ab" against "AbC" gives -1 by length.
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template<typename T>
int CompareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

QString StreamIdText(quint32 id)
{
    static const std::array<const char *, 10> names{
        "INVALID", "DATA", "EA_DATA", "SECURITY_DATA", "ALTERNATE_DATA",
        "LINK", "PROPERTY_DATA", "OBJECT_ID", "REPARSE_DATA", "SPARSE_BLOCK",
    };
    const QString name = id < names.size() ? QString::fromLatin1(names[id]) : QStringLiteral("?");
    return FormatText(QStringLiteral("%d  (%s)"), {qint64(id), name});
}

QString FormatPreview(QByteArrayView bytes)
{
    const QByteArrayView shown = bytes.first(std::min<qsizetype>(bytes.size(), kPreviewBytes));
    QString text = QStringLiteral("0x") + QString::fromLatin1(shown.toByteArray().toHex());
    text += QStringLiteral("   \"");
    for (const char byte : shown) {
        const auto code = static_cast<unsigned char>(byte);
        // Bytes below 32 become "."; every other byte becomes the code point of equal value.
        text += code < 32 ? QChar(u'.') : QChar(char16_t(code));
    }
    text += u'"';
    return text;
}

platform::Result<> ListFileStreams(const QString &path, QList<StreamRecord> *records)
{
    platform::FileHandle file;
    if (!file.Open(path, platform::OpenMode::Read))
        return platform::FailWithErrno();
    struct stat st{};
    if (fstat(file.Descriptor(), &st) != 0)
        return platform::FailWithErrno();
    const qint64 size = st.st_size;
    ReadBytes head;
    if (size < kNoPreviewFrom)
        head = ReadHead(file, size);
    // The content record comes first for each file and stays even when listing the attributes
    // fails afterwards.
    records->append(MakeRecord(path, kDataStream, {}, size, head.Ok ? QByteArrayView(head.Bytes) : QByteArrayView()));
    const platform::Result<QList<QByteArray>> userNames = platform::ListUserXattrs(file.Descriptor());
    // A failure among the user attributes still returns success; the ACL attributes are then not
    // listed.
    if (!userNames || !AppendAttributeStreams(file.Descriptor(), path, kAlternateDataStream, *userNames, records))
        return {};
    // A failure among the ACL attributes is ignored.
    if (const platform::Result<QList<QByteArray>> aclNames = platform::ListAclXattrs(file.Descriptor()))
        (void)AppendAttributeStreams(file.Descriptor(), path, kSecurityStream, *aclNames, records);
    return {};
}

namespace {

// The files of the tree, listed so that a stop asked for while a large tree is listed ends
// the walk at once.
CDirStructArray ListTree(const QString &directory, Recursion recursion, const ListingProgress &listing, bool &stopped)
{
    CDirStructArray tree;
    EnumerationRequest request;
    request.Records = &tree;
    request.Recurse = recursion;
    // Once `listing` answers false, `stopped` stays set and `listing` is not asked again.
    request.Listed = [&](const QString &, const QList<DirEntry> &) {
        if (listing && !stopped)
            stopped = !listing();
    };
    // Cancelled and the callback both read `stopped`, so the enumeration ends at its next check.
    request.Cancelled = [&] { return stopped; };
    request.Callback = [&](const QString &, const DirEntry &entry, void *, CDirStruct *current) {
        if (stopped)
            return 1;
        // Only files are recorded, with their listed size and time, no flags and no checksum.
        if (entry.Kind == EntryKind::File && current)
            current->AddFile(entry.Name, entry.Info.size, entry.Info.lastWriteTime, 0, QString());
        return 0;
    };
    (void)EnumerateDirectory(directory, request);
    return tree;
}

} // namespace

QList<StreamRecord> ScanStreams(const QString &directory, Recursion recursion, const ScanProgress &progress,
                                const ListingProgress &listing)
{
    bool stopped = false;
    const CDirStructArray tree = ListTree(directory, recursion, listing, stopped);
    // A stop while listing discards the partial tree and returns no records.
    if (stopped)
        return {};
    int total = 0;
    for (const auto &record : tree)
        total += int(record->FileCount());
    QList<StreamRecord> records;
    if (progress && !progress(0, total))
        return records;
    int done = 0;
    for (const auto &record : tree) {
        for (qsizetype i = 0; i < record->FileCount(); ++i) {
            // A file that vanished or cannot be read since the listing is skipped silently.
            (void)ListFileStreams(JoinPath(record->Dir, record->NameAt(i).toString()), &records);
            ++done;
            // A stop during the scan keeps the records gathered so far.
            if (progress && !progress(done, total))
                return records;
        }
    }
    return records;
}

QList<StreamRecord> FilterStreams(const QList<StreamRecord> &records, StreamFilter filter)
{
    if (filter == StreamFilter::All)
        return records;
    QList<StreamRecord> shown;
    std::copy_if(records.begin(), records.end(), std::back_inserter(shown),
                 [](const StreamRecord &record) { return record.Id != kDataStream; });
    return shown;
}

int CompareStreams(const StreamRecord &a, const StreamRecord &b, StreamColumn column)
{
    switch (column) {
    case StreamColumn::FileName:
        return CompareFolded(a.FileName, b.FileName);
    case StreamColumn::StreamName:
        return CompareFolded(a.StreamName, b.StreamName);
    case StreamColumn::Id:
        return CompareValues(a.Id, b.Id);
    case StreamColumn::Size:
        return CompareValues(a.Size, b.Size);
    case StreamColumn::Preview:
        return CompareFolded(a.Preview, b.Preview);
    }
    return 0;
}

QStringList StreamRowTexts(const StreamRecord &record)
{
    return {record.FileName, record.StreamName, StreamIdText(record.Id), QString::number(record.Size),
            record.Preview};
}

} // namespace streams
