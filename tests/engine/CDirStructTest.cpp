#include "engine/CDirStruct.h"

#include <gtest/gtest.h>

namespace {

// The checksum column reaches only as far as the last file that has one; every row reads
// back what was added, wherever the checksums fall.
TEST(CDirStruct, ChecksumsReadBackWhereverTheyFall)
{
    const QStringList noneFirstLastAndMiddle[] = {
        {QString(), QString(), QString()},
        {QStringLiteral("aa"), QString(), QString()},
        {QString(), QString(), QStringLiteral("cc")},
        {QString(), QStringLiteral("bb"), QString()},
        {QStringLiteral("aa"), QString(), QStringLiteral("cc")},
    };
    for (const QStringList &checksums : noneFirstLastAndMiddle) {
        CDirStruct directory(QStringLiteral("/quelle"));
        for (qsizetype i = 0; i < checksums.size(); ++i)
            directory.AddFile(QStringLiteral("datei%1").arg(i), i, 100 + i, quint32(i), checksums[i]);
        directory.FinishListing();

        ASSERT_EQ(directory.FileCount(), checksums.size());
        for (qsizetype i = 0; i < checksums.size(); ++i) {
            EXPECT_EQ(directory.ExtraAt(i), checksums[i]) << checksums.join(u',').toStdString() << " row " << i;
            EXPECT_EQ(directory.NameAt(i), QStringLiteral("datei%1").arg(i));
            EXPECT_EQ(directory.Sizes[i], i);
            EXPECT_EQ(directory.Times[i], 100 + i);
            EXPECT_EQ(directory.Flags[i], quint32(i));
        }
    }
}

} // namespace
