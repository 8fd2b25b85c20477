/*
 * Stores check-file entries as UTF-8 bytes in 1 MiB blocks, with a Record per entry in a deque and
 * a linear-probing hash index of record numbers. Every public call first encodes its key into a
 * per-thread scratch string, hashes it and probes the index through slotOf. New bytes are only
 * ever written at the end of the last block. Removal only marks a record; its slot stays taken
 * until growIndex rebuilds the index from the live records.
 */
#include "model/CheckEntryTable.h"

#include <algorithm>
#include <limits>

namespace {

// Index sizes start at 64 and only double, so they stay powers of two and `hash & mask` picks a
// slot.
constexpr qsizetype kSmallestIndex = 64;
constexpr size_t kBlockBytes = size_t(1) << 20;

char FoldAscii(char c)
{
    // Only A to Z change; every byte of a multi-byte UTF-8 sequence is 0x80 or above and is never
    // folded.
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

void AppendUtf8(std::string &out, char32_t c)
{
    // One to four bytes by the size of the code point; for example U+1F600 becomes F0 9F 98 80.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-8 of `text`; an unpaired surrogate gets the three bytes of its own code point, which
// strict UTF-8 forbids but which decode back to exactly that code unit.
void AppendEncoded(std::string &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A high surrogate joins the following low surrogate into one code point; any other
        // surrogate is encoded alone.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        AppendUtf8(out, c);
    }
}

void Decode(std::string_view bytes, QString &out)
{
    out.clear();
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the sequence length and its payload bits, and each continuation byte
        // adds six bits; a sequence cut off at the end takes only the bytes there are.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; k < length && i + size_t(k) < bytes.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + size_t(k)]) & 0x3F);
        i += size_t(length);
        // Code points above U+FFFF become a surrogate pair again, so F0 9F 98 80 returns D83D
        // DE00; a lone surrogate stored as three bytes comes back as that single unit.
        if (c >= 0x10000) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
    }
}

// FNV-1a.
quint32 Hash(const std::string &bytes)
{
    quint64 hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // The 64-bit result is folded to the 32 bits a Record keeps by XOR of its halves.
    return quint32(hash ^ (hash >> 32));
}

bool EqualsFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

// One scratch per thread, so that a lookup allocates nothing once it has grown.
std::string &Encoded(QStringView text)
{
    // The returned reference is overwritten by the next Encoded call on the same thread, so a
    // caller must be done with one encoding before asking for the next.
    thread_local std::string scratch;
    scratch.clear();
    AppendEncoded(scratch, text);
    return scratch;
}

} // namespace

void CheckEntryTable::Reserve(qsizetype entries)
{
    qsizetype wanted = kSmallestIndex;
    // At least twice as many slots as entries: 100 entries give 64, 128, then 256 slots. A request
    // no larger than the current index changes nothing.
    while (wanted < entries * 2)
        wanted *= 2;
    if (wanted > qsizetype(m_index.size())) {
        m_index.assign(size_t(wanted), 0);
        m_used = 0;
        for (quint32 i = 0; i < m_records.size(); ++i) {
            if (m_records[i].Offset != kRemoved)
                insertIntoIndex(i);
        }
    }
}

bool CheckEntryTable::Set(QStringView key, qint64 time, qint64 size, QStringView checksum)
{
    const std::string &encoded = Encoded(key);
    const quint32 hash = Hash(encoded);
    const qsizetype slot = slotOf(encoded, hash);
    if (slot >= 0) {
        Record &record = m_records[m_index[size_t(slot)] - 1];
        std::string encodedChecksum;
        AppendEncoded(encodedChecksum, checksum);
        if (record.Time == time && record.Size == size && checksumOf(record) == encodedChecksum)
            return false;
        record.Time = time;
        record.Size = size;
        // With the same checksum the bytes stay where they are, and only the numbers in the record
        // change.
        if (checksumOf(record) == encodedChecksum)
            return true;
        // A new checksum cannot grow in place; the entry moves to the end.
        record.Offset = kRemoved;
        --m_live;
        append(encoded, hash, time, size, checksum);
        return true;
    }
    return append(encoded, hash, time, size, checksum);
}

bool CheckEntryTable::Remove(QStringView key)
{
    const std::string &encoded = Encoded(key);
    const qsizetype slot = slotOf(encoded, Hash(encoded));
    if (slot < 0)
        return false;
    // Only the record is marked; its slot keeps pointing at it, so probe chains through it stay
    // unbroken, and m_used is not lowered.
    m_records[m_index[size_t(slot)] - 1].Offset = kRemoved;
    --m_live;
    return true;
}

std::optional<CheckEntryTable::Values> CheckEntryTable::Find(QStringView key) const
{
    const std::string &encoded = Encoded(key);
    const qsizetype slot = slotOf(encoded, Hash(encoded));
    if (slot < 0)
        return std::nullopt;
    const Record &record = m_records[m_index[size_t(slot)] - 1];
    Values values{record.Time, record.Size, QString()};
    Decode(checksumOf(record), values.Checksum);
    return values;
}

bool CheckEntryTable::Matches(QStringView key, qint64 time, qint64 size, QStringView checksum) const
{
    const std::string &encoded = Encoded(key);
    const qsizetype slot = slotOf(encoded, Hash(encoded));
    if (slot < 0)
        return false;
    const Record &record = m_records[m_index[size_t(slot)] - 1];
    if (record.Time != time || record.Size != size)
        return false;
    // The key's encoding is no longer needed here, so the scratch can be reused for the checksum.
    return checksum.isEmpty() || EqualsFolded(Encoded(checksum), checksumOf(record));
}

void CheckEntryTable::Clear()
{
    // Swapping with empty containers releases their memory, which clear() alone would keep.
    std::vector<std::unique_ptr<char[]>>().swap(m_blocks);
    m_lastBlockUsed = 0;
    std::deque<Record>().swap(m_records);
    std::vector<quint32>().swap(m_index);
    m_used = 0;
    m_live = 0;
}

void CheckEntryTable::ForEach(const Visitor &visit) const
{
    QString key;
    QString checksum;
    for (const Record &record : m_records) {
        if (record.Offset == kRemoved)
            continue;
        // Key and checksum are decoded into two strings reused for every record, so the visitor's
        // views are valid only during its call.
        Decode(keyOf(record), key);
        Decode(checksumOf(record), checksum);
        visit(key, record.Time, record.Size, checksum);
    }
}

qsizetype CheckEntryTable::slotOf(const std::string &key, quint32 hash) const
{
    if (m_index.empty())
        return -1;
    const size_t mask = m_index.size() - 1;
    // The loop ends because append keeps the index at most half taken, so a free slot is always
    // reached.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const quint32 taken = m_index[slot];
        if (taken == 0)
            return -1;
        const Record &record = m_records[taken - 1];
        if (record.Hash == hash && keyEquals(record, key))
            return qsizetype(slot);
    }
}

bool CheckEntryTable::keyEquals(const Record &record, const std::string &key) const
{
    return record.Offset != kRemoved && keyOf(record) == key;
}

std::string_view CheckEntryTable::keyOf(const Record &record) const
{
    // Offset counts over all blocks: dividing by the block size selects the block, and the
    // remainder is the position in it.
    const char *block = m_blocks[record.Offset / kBlockBytes].get();
    return std::string_view(block + record.Offset % kBlockBytes, record.KeyBytes);
}

std::string_view CheckEntryTable::checksumOf(const Record &record) const
{
    const char *block = m_blocks[record.Offset / kBlockBytes].get();
    return std::string_view(block + record.Offset % kBlockBytes + record.KeyBytes, record.ChecksumBytes);
}

quint32 CheckEntryTable::placeFor(size_t bytes)
{
    if (bytes > kBlockBytes)
        return kRemoved;
    // An entry never spans two blocks; when it does not fit in the rest of the last block, a new
    // block is started and that rest stays unused.
    if (m_blocks.empty() || m_lastBlockUsed + bytes > kBlockBytes) {
        // Offsets must stay below kRemoved, which marks removed records, so at most 4095 blocks
        // are made.
        if ((m_blocks.size() + 1) * kBlockBytes >= kRemoved)
            return kRemoved;
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
        m_lastBlockUsed = 0;
    }
    const size_t offset = (m_blocks.size() - 1) * kBlockBytes + m_lastBlockUsed;
    m_lastBlockUsed += bytes;
    return quint32(offset);
}

void CheckEntryTable::insertIntoIndex(quint32 recordIndex)
{
    const size_t mask = m_index.size() - 1;
    size_t slot = m_records[recordIndex].Hash & mask;
    while (m_index[slot] != 0)
        slot = (slot + 1) & mask;
    m_index[slot] = recordIndex + 1;
    ++m_used;
}

// Removed entries leave their slots behind until the index is built anew, at twice the size
// the live entries need.
void CheckEntryTable::growIndex()
{
    qsizetype wanted = kSmallestIndex;
    // Four times the live entries plus one: 40 live entries give 64, 128, then 256 slots. This
    // leaves room before append's half-full limit is reached again.
    while (wanted < (m_live + 1) * 4)
        wanted *= 2;
    m_index.assign(size_t(wanted), 0);
    m_used = 0;
    for (quint32 i = 0; i < m_records.size(); ++i) {
        if (m_records[i].Offset != kRemoved)
            insertIntoIndex(i);
    }
}

// False when the table cannot take the entry (beyond 4 GiB of text, or an entry longer than
// a block, which no path is): it is then not kept, and its file counts as changed.
bool CheckEntryTable::append(const std::string &key, quint32 hash, qint64 time, qint64 size, QStringView checksum)
{
    thread_local std::string encodedChecksum;
    encodedChecksum.clear();
    AppendEncoded(encodedChecksum, checksum);
    // Keeps every record number plus one within a quint32 slot.
    if (m_records.size() >= kRemoved - 1)
        return false;
    const quint32 offset = placeFor(key.size() + encodedChecksum.size());
    if (offset == kRemoved)
        return false;
    // placeFor either used the last block or just pushed a new one, so back() is the block that
    // holds offset.
    char *place = m_blocks.back().get() + offset % kBlockBytes;
    std::copy(key.begin(), key.end(), place);
    std::copy(encodedChecksum.begin(), encodedChecksum.end(), place + key.size());
    Record record;
    record.Time = time;
    record.Size = size;
    record.Offset = offset;
    record.KeyBytes = quint32(key.size());
    record.ChecksumBytes = quint32(encodedChecksum.size());
    record.Hash = hash;
    // Slots of removed entries count too. The index is grown before the record is pushed, so
    // growIndex does not insert it and insertIntoIndex adds it once.
    if ((m_used + 1) * 2 > qsizetype(m_index.size()))
        growIndex();
    m_records.push_back(record);
    insertIntoIndex(quint32(m_records.size() - 1));
    ++m_live;
    return true;
}
