#pragma once

#include "engine/DirectoryEnumeration.h"
#include "platform/Result.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

// The streams of files as the stream viewer lists them: a file's content is stream 1 "DATA"
// without a name, each user extended attribute a stream 4 "ALTERNATE_DATA" under the
// attribute's name, and the attributes holding its ACLs streams 3 "SECURITY_DATA".

namespace streams {

inline constexpr quint32 kDataStream = 1;
inline constexpr quint32 kSecurityStream = 3;
inline constexpr quint32 kAlternateDataStream = 4;

// At most this many leading bytes of a stream are read and shown.
inline constexpr int kPreviewBytes = 64;

// One stream of one file.
struct StreamRecord {
    QString FileName;   // the file's full path
    QString StreamName; // empty for the content
    qint64 Size = 0;    // bytes
    QString Preview;    // FormatPreview of the first bytes; empty when nothing was read
    quint32 Id = 0;

    bool operator==(const StreamRecord &) const = default;
};

// "%d  (%s)": the number and the name of a stream id ("?" for an unknown one).
QString StreamIdText(quint32 id);

// "0x" + two lower-case hex digits per byte, three blanks, then the bytes in double quotes as
// characters: "." below 32, Latin-1 from 128 on. Only the first kPreviewBytes bytes are used.
QString FormatPreview(QByteArrayView bytes);

// Appends one record per stream of the file at `path`. Fails, appending nothing, only when
// the file cannot be opened (a FIFO, socket or device is never opened). A stream of 4 GiB or
// more gets its size but no preview. A failure after the opening ends the file's listing and
// keeps the records made so far.
[[nodiscard]] platform::Result<> ListFileStreams(const QString &path, QList<StreamRecord> *records);

// Called after every file with the files done and the total; false stops the scan.
using ScanProgress = std::function<bool(int done, int total)>;

// Called once per directory while the tree is listed; false stops the scan before any file.
using ListingProgress = std::function<bool()>;

// Lists the files of `directory` (and its subdirectories when asked) first, then the streams
// of each file in the directories' pre-order; files that cannot be opened are skipped.
// `progress` is also called with (0, total) before the first file.
QList<StreamRecord> ScanStreams(const QString &directory, Recursion recursion, const ScanProgress &progress,
                                const ListingProgress &listing = {});

// The records a list shows: all, or without the content streams.
enum class StreamFilter {
    All,
    OnlyOtherStreams,
};
QList<StreamRecord> FilterStreams(const QList<StreamRecord> &records, StreamFilter filter);

// The columns: file name, stream name, id, size, preview.
enum class StreamColumn { FileName, StreamName, Id, Size, Preview };

// Negative, zero or positive as `a` sorts before, with or after `b` by `column`: texts
// folding only the ASCII letters, the id and the size as numbers.
int CompareStreams(const StreamRecord &a, const StreamRecord &b, StreamColumn column);

// The row's cell texts in column order.
QStringList StreamRowTexts(const StreamRecord &record);

} // namespace streams
