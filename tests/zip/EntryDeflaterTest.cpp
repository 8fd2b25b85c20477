/*
 * Drives EntryDeflater with a 64 KiB limit over a table of sizes, write-piece lengths and levels.
 * Its output is collected through the sink lambda, and the test checks that raw inflation gives
 * back the data as one finished stream. The rows sit at and across the limit, including a crossing
 * inside a single write and a level-0 case.
 */
#include "zip/EntryDeflater.h"

#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// The limit given to each deflater; the table's sizes are built from it.
constexpr size_t kLimit = 64 * 1024;

struct DeflaterCase {
    const char *label;
    qsizetype size;
    qsizetype piece; // how much each Write hands over
    int level;
};

class EntryDeflaterRows : public ::testing::TestWithParam<DeflaterCase> {};

// Whether an entry stays below the limit and is deflated in one call or passes it half-way
// through a write and streams on, zlib reads back exactly the data.
TEST_P(EntryDeflaterRows, GivesOneStreamThatInflatesToTheData)
{
    const DeflaterCase &row = GetParam();
    const QByteArray data = ZipTest::SampleData(row.size, 7);
    QByteArray stream;
    EntryDeflater deflater(row.level, [&](const uint8_t *bytes, size_t count) {
        stream.append(reinterpret_cast<const char *>(bytes), qsizetype(count));
    }, kLimit);
    for (qsizetype at = 0; at < data.size(); at += row.piece) {
        const qsizetype count = std::min(row.piece, data.size() - at);
        ASSERT_EQ(deflater.Write(reinterpret_cast<const uint8_t *>(data.constData() + at), size_t(count)), Z_OK);
    }
    ASSERT_EQ(deflater.Finish(), Z_OK);

    bool complete = false;
    EXPECT_EQ(ZipTest::Inflate(stream, &complete), data);
    EXPECT_TRUE(complete);
    // Only compressing levels on more than 1000 bytes are required to shrink the data. Level 0 and
    // tiny inputs may grow.
    if (row.level > 0 && row.size > 1000) {
        EXPECT_LT(stream.size(), data.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EntryDeflaterRows,
    ::testing::Values(DeflaterCase{"empty", 0, 1, 6}, DeflaterCase{"one_byte", 1, 1, 6},
                      DeflaterCase{"exactly_the_limit", qsizetype(kLimit), 1000, 6},
                      DeflaterCase{"one_byte_over_the_limit", qsizetype(kLimit) + 1, 1000, 6},
                      DeflaterCase{"over_the_limit_within_one_write", qsizetype(kLimit) * 5, qsizetype(kLimit) * 3, 6},
                      DeflaterCase{"many_blocks", qsizetype(kLimit) * 20, 640000, 9},
                      DeflaterCase{"stored_level", 5000, 700, 0}),
    [](const ::testing::TestParamInfo<DeflaterCase> &info) { return std::string(info.param.label); });

} // namespace
