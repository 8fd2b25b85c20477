/*
 * Tests a table that stores a time, a size and a checksum for each path key. Set adds or changes
 * an entry and reports whether anything changed. Find and Remove look an entry up by its exact
 * key, Matches compares an entry with given values, and ForEach visits every live entry. Listing
 * copies the ForEach output into owned values, so a test can compare all entries at once. The
 * cases cover keys with any UTF-16 content, exact key matching, checksums compared without ASCII
 * case, and many insertions and removals.
 */
#include "model/CheckEntryTable.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// QStringView does not own its text, so Listing copies each key and checksum with toString before
// the callback returns.
struct Listed {
    QString Key;
    qint64 Time;
    qint64 Size;
    QString Checksum;
};

std::vector<Listed> Listing(const CheckEntryTable &table)
{
    std::vector<Listed> entries;
    table.ForEach([&](QStringView key, qint64 time, qint64 size, QStringView checksum) {
        entries.push_back({key.toString(), time, size, checksum.toString()});
    });
    return entries;
}

// Keys come back exactly as stored, whatever their characters: names that are not valid UTF-8
// reach the program as unpaired surrogates and must survive the compact form unchanged.
TEST(CheckEntryTable, KeysAndChecksumsComeBackUnchanged)
{
    const QString keys[] = {
        QStringLiteral("/ziel/brief.txt"),
        QStringLiteral("/ziel/Größe März.txt"),
        QString::fromUcs4(U"/ziel/\U0001F600.txt"),
        QStringLiteral("/ziel/") + QChar(0xDC80) + QStringLiteral("x"), // a lone low surrogate
        QStringLiteral("/ziel/") + QChar(0xD800),                       // a lone high surrogate at the end
        QString(),
    };
    CheckEntryTable table;
    // Key number n is stored with time n and size -n, so negative sizes are covered and each entry
    // can be told apart; the empty key gets a null checksum.
    qint64 n = 0;
    for (const QString &key : keys) {
        ++n;
        EXPECT_TRUE(table.Set(key, n, -n, key.isEmpty() ? QString() : QStringLiteral("AbC")));
    }

    const std::vector<Listed> listed = Listing(table);
    ASSERT_EQ(listed.size(), std::size(keys));
    for (size_t i = 0; i < listed.size(); ++i) {
        // Entry i of the listing holds key i, so ForEach is expected to visit entries in the order
        // they were set.
        EXPECT_EQ(listed[i].Key, keys[i]) << i;
        EXPECT_EQ(listed[i].Time, qint64(i + 1));
        EXPECT_EQ(listed[i].Size, -qint64(i + 1));
        const auto found = table.Find(keys[i]);
        ASSERT_TRUE(found.has_value()) << i;
        EXPECT_EQ(found->Checksum, keys[i].isEmpty() ? QString() : QStringLiteral("AbC"));
    }
}

TEST(CheckEntryTable, KeysMatchExactlyAndChecksumsWithoutAsciiCase)
{
    CheckEntryTable table;
    table.Set(u"/a/b.txt", 10, 20, u"0123abcdef");

    struct Row {
        const char *what;
        QString key;
        qint64 time;
        qint64 size;
        QString checksum;
        bool matches;
    };
    // The rows show the rule. The key must match exactly, in case and in length, and time and size
    // must be equal. The checksum is compared without ASCII case, and an empty checksum leaves it
    // out of the comparison.
    const Row rows[] = {
        {"the same entry", QStringLiteral("/a/b.txt"), 10, 20, QStringLiteral("0123abcdef"), true},
        {"no checksum asked", QStringLiteral("/a/b.txt"), 10, 20, QString(), true},
        {"checksum in capitals", QStringLiteral("/a/b.txt"), 10, 20, QStringLiteral("0123ABCDEF"), true},
        {"another checksum", QStringLiteral("/a/b.txt"), 10, 20, QStringLiteral("0123abcdee"), false},
        {"key in capitals", QStringLiteral("/A/B.TXT"), 10, 20, QString(), false},
        {"another time", QStringLiteral("/a/b.txt"), 11, 20, QString(), false},
        {"another size", QStringLiteral("/a/b.txt"), 10, 21, QString(), false},
        {"a key that is a prefix", QStringLiteral("/a/b.tx"), 10, 20, QString(), false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(table.Matches(row.key, row.time, row.size, row.checksum), row.matches) << row.what;
}

TEST(CheckEntryTable, SetReportsOnlyRealChanges)
{
    CheckEntryTable table;
    EXPECT_TRUE(table.Set(u"/k", 1, 2, u"cs"));
    // Set returns true only when a value differs: the same values give false, while a new size or
    // a longer checksum gives true, and the entry count stays 1.
    EXPECT_FALSE(table.Set(u"/k", 1, 2, u"cs")) << "the same values again";
    EXPECT_TRUE(table.Set(u"/k", 1, 3, u"cs"));
    EXPECT_TRUE(table.Set(u"/k", 1, 3, u"a much longer checksum than before"));
    EXPECT_EQ(table.Size(), 1);
    const std::vector<Listed> listed = Listing(table);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Size, 3);
    EXPECT_EQ(listed[0].Checksum, QStringLiteral("a much longer checksum than before"));
    EXPECT_TRUE(table.Remove(u"/k"));
    // A second Remove of the same key finds nothing and returns false.
    EXPECT_FALSE(table.Remove(u"/k"));
    EXPECT_FALSE(table.Find(u"/k").has_value());
    EXPECT_EQ(table.Size(), 0);
}

// Many entries, half of them removed and stored again: the index grows and is rebuilt while
// every live entry stays reachable. Their text (about 2 MiB) fills more than one block.
TEST(CheckEntryTable, EveryEntrySurvivesGrowthAndRemovals)
{
    CheckEntryTable table;
    constexpr int kEntries = 60000;
    const auto key = [](int i) { return QStringLiteral("/ziel/ordner %1/datei %2.txt").arg(i % 97).arg(i); };
    for (int i = 0; i < kEntries; ++i)
        table.Set(key(i), i, i * 2, QString());
    for (int i = 0; i < kEntries; i += 2)
        ASSERT_TRUE(table.Remove(key(i)));
    for (int i = 0; i < kEntries; i += 4)
        table.Set(key(i), -i, 7, QString());

    EXPECT_EQ(table.Size(), kEntries / 2 + kEntries / 4);
    // Keys divisible by 4 carry the reinserted time, other even keys are gone, and odd keys keep
    // their first size of 2*i.
    for (int i = 0; i < kEntries; ++i) {
        const auto found = table.Find(key(i));
        if (i % 4 == 0) {
            ASSERT_TRUE(found.has_value()) << i;
            EXPECT_EQ(found->Time, -i);
        } else if (i % 2 == 0) {
            EXPECT_FALSE(found.has_value()) << i;
        } else {
            ASSERT_TRUE(found.has_value()) << i;
            EXPECT_EQ(found->Size, i * 2);
        }
    }
    const auto listing = Listing(table);
    // The listing must have as many entries as Size reports, so removed entries are not visited.
    EXPECT_EQ(qsizetype(listing.size()), table.Size());
    for (const Listed &entry : listing) {
        const auto found = table.Find(entry.Key);
        ASSERT_TRUE(found.has_value()) << entry.Key.toStdString();
        EXPECT_EQ(found->Time, entry.Time);
        EXPECT_EQ(found->Size, entry.Size);
    }
}

} // namespace
