/*
 * Tests ParallelDeflate, which takes a level, a thread count and a sink, and must emit one raw
 * deflate stream however its BlockSize blocks are processed. Deflate feeds data in fixed pieces,
 * stops at the first code other than Z_OK, and calls Finish only after clean writes. DeflateAtOnce
 * gives the single-stream reference used for inputs of at most one block.
 */
#include "zip/ParallelDeflate.h"

#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <zlib.h>

namespace {

constexpr qsizetype kBlock = qsizetype(ParallelDeflate::BlockSize);

// What one zlib stream over the whole data gives.
QByteArray DeflateAtOnce(const QByteArray &data, int level)
{
    // Raw deflate (-15 window bits, no header or trailer) with memory level 8 and the default
    // strategy. deflateBound sizes the output so that one Z_FINISH call ends the stream.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.truncate(out.size() - qsizetype(stream.avail_out));
    deflateEnd(&stream);
    return out;
}

struct Result {
    int Code = Z_OK;
    QByteArray Stream;
};

Result Deflate(const QByteArray &data, int level, int threads, qsizetype piece)
{
    Result result;
    ParallelDeflate deflater(level, threads, [&](const uint8_t *bytes, size_t count) {
        result.Stream.append(reinterpret_cast<const char *>(bytes), qsizetype(count));
    });
    // Writing stops at the first failing Write, and Finish runs only when all writes returned
    // Z_OK, so Code holds the first failure.
    for (qsizetype at = 0; at < data.size() && result.Code == Z_OK; at += piece) {
        const qsizetype count = std::min(piece, data.size() - at);
        result.Code = deflater.Write(reinterpret_cast<const uint8_t *>(data.constData() + at), size_t(count));
    }
    if (result.Code == Z_OK)
        result.Code = deflater.Finish();
    return result;
}

} // namespace

TEST(ParallelDeflate, BlocksJoinIntoOneStreamThatInflatesToTheData)
{
    const struct {
        const char *what;
        qsizetype size;
    } sizes[] = {
        {"nothing", 0},
        {"one byte", 1},
        {"just under a block", kBlock - 1},
        {"exactly a block", kBlock},
        {"a block and a byte", kBlock + 1},
        {"several blocks and a rest", 3 * kBlock + 17},
    };
    for (const auto &size : sizes) {
        const QByteArray data = ZipTest::SampleData(size.size, 21);
        for (int level : {-1, 1, 9}) {
            for (int threads : {1, 2, 4}) {
                // Large pieces hand over a lot of data per Write, while 1000-byte pieces split
                // every block across many writes.
                for (qsizetype piece : {qsizetype(640000), qsizetype(1000)}) {
                    SCOPED_TRACE(testing::Message() << size.what << ", level " << level << ", " << threads
                                                    << " threads, pieces of " << piece);
                    const Result result = Deflate(data, level, threads, piece);
                    ASSERT_EQ(result.Code, Z_OK);
                    bool ok = false;
                    EXPECT_EQ(ZipTest::Inflate(result.Stream, &ok), data);
                    EXPECT_TRUE(ok) << "one complete stream, nothing after its end";
                    // Up to one block, the output must equal a single zlib stream byte for byte.
                    if (size.size <= kBlock) {
                        EXPECT_EQ(result.Stream, DeflateAtOnce(data, level)) << "one block is one plain stream";
                    }
                }
            }
        }
    }
}

// Each block sees the 32 KiB before it: a piece repeated across the whole data is stored once.
TEST(ParallelDeflate, BlocksReferToTheDataOfTheBlockBefore)
{
    // Random bytes barely compress, so only matches against earlier copies can shrink the output.
    // 4 * kBlock / 20000 copies span about four blocks. The bound of piece.size() plus 2000 bytes
    // per block leaves no room for a second literal copy of the 20000-byte piece.
    std::mt19937 random(5);
    QByteArray piece(20000, Qt::Uninitialized);
    for (char &c : piece)
        c = char(random());
    const QByteArray data = piece.repeated(4 * kBlock / piece.size());
    const Result result = Deflate(data, -1, 2, 640000);
    ASSERT_EQ(result.Code, Z_OK);
    bool ok = false;
    EXPECT_EQ(ZipTest::Inflate(result.Stream, &ok), data);
    EXPECT_TRUE(ok);
    // Without the dictionary every block would hold the random piece once more.
    EXPECT_LT(result.Stream.size(), piece.size() + 4 * 2000);
}

TEST(ParallelDeflate, ZlibErrorIsReturnedAndNothingFollowsIt)
{
    const QByteArray data = ZipTest::SampleData(3 * kBlock, 22);
    // Level 42 is outside zlib's range. Z_STREAM_ERROR must come back, and the sink must receive
    // nothing.
    const Result result = Deflate(data, 42, 2, 640000);
    EXPECT_EQ(result.Code, Z_STREAM_ERROR);
    EXPECT_TRUE(result.Stream.isEmpty());
}
