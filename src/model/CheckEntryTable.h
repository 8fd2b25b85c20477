#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entries of a check file, held compactly for trees of hundreds of thousands of files:
// every key and checksum lies as UTF-8 in blocks of 1 MiB (the unpaired surrogates of names
// that are not valid UTF-8 in UTF-8's generalised form, so that they come back unchanged),
// with a 32-byte record per entry and an open-addressing index of 4-byte slots. Nothing is
// allocated per entry, and nothing is copied as the table grows: a growing single block
// would hold its old and its new copy at once, twice the entries' size at the peak. Keys are compared exactly as given (the check file folds the keys it
// looks up, not the keys it reads); checksums without regard to the case of ASCII letters.
// Not safe for use by several threads at once.
class CheckEntryTable {
public:
    struct Values {
        qint64 Time = 0;
        qint64 Size = 0;
        QString Checksum;
    };
    using Visitor = std::function<void(QStringView key, qint64 time, qint64 size, QStringView checksum)>;

    void Reserve(qsizetype entries);

    // Stores the values under `key`, replacing those of its entry. False when that entry held
    // exactly these values already.
    bool Set(QStringView key, qint64 time, qint64 size, QStringView checksum);
    // False when there was no such entry.
    bool Remove(QStringView key);

    std::optional<Values> Find(QStringView key) const;
    // True when the entry of `key` holds `time` and `size` and, unless `checksum` is empty, a
    // checksum that folds alike.
    bool Matches(QStringView key, qint64 time, qint64 size, QStringView checksum) const;

    qsizetype Size() const { return m_live; }
    void Clear();

    // Every entry, in the order stored.
    void ForEach(const Visitor &visit) const;

private:
    struct Record {
        qint64 Time = 0;
        qint64 Size = 0;
        quint32 Offset = 0; // of the key, over all blocks; the checksum follows it
        quint32 KeyBytes = 0;
        quint32 ChecksumBytes = 0;
        quint32 Hash = 0;
    };
    static constexpr quint32 kRemoved = 0xFFFFFFFFu;

    // The index slot of the entry of `key` (encoded in the scratch), or -1.
    qsizetype slotOf(const std::string &key, quint32 hash) const;
    bool keyEquals(const Record &record, const std::string &key) const;
    std::string_view keyOf(const Record &record) const;
    std::string_view checksumOf(const Record &record) const;
    // Where `bytes` more bytes go, in the last block or a new one; kRemoved when the table
    // cannot take them.
    quint32 placeFor(size_t bytes);
    void insertIntoIndex(quint32 recordIndex);
    void growIndex();
    bool append(const std::string &key, quint32 hash, qint64 time, qint64 size, QStringView checksum);

    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_lastBlockUsed = 0;
    std::deque<Record> m_records;
    std::vector<quint32> m_index; // record number + 1; 0 is a free slot
    qsizetype m_used = 0;         // index slots taken, removed entries included
    qsizetype m_live = 0;
};
