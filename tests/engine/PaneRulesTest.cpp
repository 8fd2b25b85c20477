/*
 * Unit tests for the pane rules: each builds a CProgressData for pane 0 with chosen mask bits and
 * applies it to a PaneView through ApplyPaneEvent. The context gives the current tick, the thread
 * count and the wall clock, and the test then checks the shown lines, the bars and the optional
 * end time that is returned. The worked numbers pin down rounding, time formatting, tick wrap and
 * the waits before an estimate or a speed is shown; MessageBoxLine and PaneIndex are checked on
 * their own.
 */
#include "engine/PaneRules.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kGB = 1024ll * 1024 * 1024;

// The wall clock is fixed at 10:00:00, so end times are plain sums: 200 s left gives 10:03:20.
PaneEventContext contextAt(quint32 tick, int threadCount = 1)
{
    return PaneEventContext{tick, threadCount, QDateTime(QDate(2026, 12, 11), QTime(10, 0, 0))};
}

CProgressData recordFor(quint64 mask)
{
    CProgressData r;
    r.Pane = 0;
    r.Mask = mask;
    return r;
}

} // namespace

TEST(PaneRules, OnlyPanesZeroToTwoAreAddressed)
{
    // Panes below 0 and above 2 are not addressed; 0 and 2 bound the accepted range.
    const struct { int pane; bool addressed; } rows[] = {{-1, false}, {0, true}, {2, true}, {3, false}};
    for (const auto &row : rows) {
        CProgressData r;
        r.Pane = row.pane;
        EXPECT_EQ(PaneIndex(r).has_value(), row.addressed) << row.pane;
    }
}

TEST(PaneRules, FirstActionBitInListOrderWins)
{
    // Each row sets two action bits, and the expected text belongs to the bit that comes earlier
    // in the rule list, whatever the bits' numeric order; a lone bit picks its own text.
    const struct { quint64 mask; int stringId; } rows[] = {
        {UPD_ACT_COPY | UPD_ACT_DONE, 203},
        {UPD_ACT_DONE | UPD_ACT_COMPRESS, 205},
        {UPD_ACT_COMPRESS | UPD_ACT_DECOMPRESS, 213},
        {UPD_ACT_WORKING | UPD_ACT_MKDIR, 216},
        {UPD_ACT_WORKING, 218},
    };
    for (const auto &row : rows) {
        PaneView pane;
        ApplyPaneEvent(pane, recordFor(row.mask), contextAt(0));
        EXPECT_EQ(pane.Action, LoadStr(row.stringId)) << row.mask;
    }
    EXPECT_EQ(LoadStr(TextId::ActionCopying), QStringLiteral("Kopiere Datei ..."));
}

TEST(PaneRules, ActionLineKeptWhenNoActionBitIsSet)
{
    PaneView pane;
    pane.Action = QStringLiteral("vorher");
    ApplyPaneEvent(pane, recordFor(UPD_SIZE), contextAt(0));
    EXPECT_EQ(pane.Action, QStringLiteral("vorher"));
}

TEST(PaneRules, BytesPercentRemainingTimeSpeedAndEndTime)
{
    CProgressData r = recordFor(UPD_BAR1_BYTES | UPD_PCT1_BYTES | UPD_TIME_BYTES);
    r.TotalBytes = 3 * kGB;
    r.BytesDone = kGB;
    r.StartTick = 1000;
    PaneView pane;
    const std::optional<QString> endTime = ApplyPaneEvent(pane, r, contextAt(101000));
    // 1 GB of 3 GB gives 33 after integer division; 100 s elapsed for 1 GB leaves 2 GB at the same
    // pace, 200 s or 00:03:20, and 10:00:00 plus that gives the end time 10:03:20.
    EXPECT_EQ(pane.Bar1, 33);
    EXPECT_EQ(pane.Percent1, QStringLiteral("33 %"));
    EXPECT_EQ(pane.Remaining, QStringLiteral("00:03:20"));
    // 1 GB over 100 s is 10.24 MB per second when a MB is 1024 × 1024 bytes.
    EXPECT_EQ(pane.Speed, QStringLiteral("10.24 MB/Sek"));
    ASSERT_TRUE(endTime.has_value());
    EXPECT_EQ(*endTime, QStringLiteral("10:03:20"));
}

TEST(PaneRules, EndTimeOnlyWithOneThread)
{
    CProgressData r = recordFor(UPD_TIME_BYTES);
    r.TotalBytes = 3 * kGB;
    r.BytesDone = kGB;
    // A fresh PaneView for each call keeps the two checks apart; only with one thread is an end
    // time returned.
    EXPECT_TRUE(ApplyPaneEvent(*std::make_unique<PaneView>(), r, contextAt(100000, 1)).has_value());
    EXPECT_FALSE(ApplyPaneEvent(*std::make_unique<PaneView>(), r, contextAt(100000, 2)).has_value());
}

TEST(PaneRules, RemainingHoursAreNotWrapped)
{
    CProgressData r = recordFor(UPD_TIME_BYTES);
    r.TotalBytes = 2 * kGB;
    r.BytesDone = kGB;
    PaneView pane;
    // Half done after 30 hours leaves 30 more hours; the hours run past 24 instead of wrapping to
    // a day.
    ApplyPaneEvent(pane, r, contextAt(30u * 3600u * 1000u));
    EXPECT_EQ(pane.Remaining, QStringLiteral("30:00:00"));
}

TEST(PaneRules, SpeedStaysEmptyUntilMoreThanOneWholeSecond)
{
    // 1999 ms is one whole second and still shows nothing; the speed appears only from two whole
    // seconds.
    const struct { quint32 elapsedMs; bool shown; } rows[] = {
        {500, false}, {1000, false}, {1999, false}, {2000, true}};
    for (const auto &row : rows) {
        CProgressData r = recordFor(UPD_TIME_BYTES);
        r.TotalBytes = kGB;
        r.BytesDone = 1024 * 1024;
        PaneView pane;
        ApplyPaneEvent(pane, r, contextAt(row.elapsedMs));
        EXPECT_EQ(!pane.Speed.isEmpty(), row.shown) << row.elapsedMs;
    }
}

TEST(PaneRules, TickWrapKeepsElapsedTime)
{
    CProgressData r = recordFor(UPD_TIME_BYTES);
    r.TotalBytes = 3 * kGB;
    r.BytesDone = kGB;
    // The start lies 50000 ms before the wrap, so unsigned subtraction from tick 50000 gives
    // 100000 ms, the same 100 s as above and the same 00:03:20.
    r.StartTick = 0xFFFFFFFFu - 49999u;
    PaneView pane;
    ApplyPaneEvent(pane, r, contextAt(50000));
    EXPECT_EQ(pane.Remaining, QStringLiteral("00:03:20"));
}

TEST(PaneRules, CountLines)
{
    CProgressData r = recordFor(UPD_COUNT_FILE_OF);
    r.SelectedFiles = 5;
    r.FilesDone = 5;
    PaneView pane;
    ApplyPaneEvent(pane, r, contextAt(0));
    EXPECT_EQ(pane.Count, QStringLiteral("5 von 5 Datei(en)"));

    // With the directory bit set the line shows directories; DirectoriesDone 7, which is above
    // DirectoryCount 4, still reads 4 von 4.
    r.Mask = UPD_COUNT_FILE_OF | UPD_COUNT_DIRS;
    r.DirectoriesDone = 7;
    r.DirectoryCount = 4;
    ApplyPaneEvent(pane, r, contextAt(0));
    EXPECT_EQ(pane.Count, QStringLiteral("4 von 4 Verzeichn."));
}

TEST(PaneRules, SearchedCountMovesBarOne)
{
    CProgressData r = recordFor(UPD_COUNT_SEARCHED);
    r.StageSearchedCount = 1;
    r.DirectoriesDone = 4;
    PaneView pane;
    ApplyPaneEvent(pane, r, contextAt(0));
    // 1 searched of DirectoriesDone 4 gives 25 on bar 1.
    EXPECT_EQ(pane.Count, QStringLiteral("1 von 4 Verzeichn."));
    EXPECT_EQ(pane.Bar1, 25);
    EXPECT_EQ(pane.Percent1, QStringLiteral("25 %"));
}

TEST(PaneRules, FileBarUsesArchiveSizeWhenCompressed)
{
    CProgressData r = recordFor(UPD_BAR2_FILE | UPD_PCT2_FILE);
    r.FileSize = 1000;
    r.CompressedSize = 200;
    r.FileBytesDone = 100;
    r.Compressed = 1;
    PaneView pane;
    ApplyPaneEvent(pane, r, contextAt(0));
    // With Compressed set the file bar divides by CompressedSize: 100 of 200 is 50, where FileSize
    // 1000 would give 10.
    EXPECT_EQ(pane.Bar2, 50);
    EXPECT_EQ(pane.Percent2, QStringLiteral("50 %"));
}

TEST(PaneRules, ErrorLineAlwaysRefreshedAndRedFromOneError)
{
    CProgressData r = recordFor(0);
    PaneView pane;
    // A mask of 0 still rewrites the error line, and the line turns red from one error on.
    ApplyPaneEvent(pane, r, contextAt(0));
    EXPECT_EQ(pane.ErrorLine, QStringLiteral("0 Fehler"));
    EXPECT_FALSE(pane.ErrorLineRed);
    r.ErrorCount = 1;
    ApplyPaneEvent(pane, r, contextAt(0));
    EXPECT_EQ(pane.ErrorLine, QStringLiteral("1 Fehler"));
    EXPECT_TRUE(pane.ErrorLineRed);
}

TEST(PaneRules, MessageBoxLineKeepsOneLineBreak)
{
    // Trailing line breaks shrink to one CR LF, a lone LF becomes CR LF, a text without a break
    // gains one, and empty stays empty.
    const struct { const char16_t *text; const char16_t *line; } rows[] = {
        {u"a\r\n\r\n", u"a\r\n"},
        {u"a", u"a\r\n"},
        {u"a\r\nb\n", u"a\r\nb\r\n"},
        {u"", u""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(MessageBoxLine(QString::fromUtf16(row.text)), QString::fromUtf16(row.line));
}

TEST(PaneRules, EstimateWaitsForTwoWholeSecondsLikeTheSpeed)
{
    const struct { quint32 elapsedMs; bool shown; } rows[] = {{2, false}, {1999, false}, {2000, true}, {3000, true}};
    for (const auto &row : rows) {
        CProgressData r = recordFor(UPD_TIME_BYTES);
        r.TotalBytes = 1500 * 1024 * 1024;
        r.BytesDone = 4096;
        PaneView pane;
        // Remaining starts out non-empty, so the rows also check that an early event clears an old
        // estimate.
        pane.Remaining = QStringLiteral("alt");
        const std::optional<QString> endTime = ApplyPaneEvent(pane, r, contextAt(row.elapsedMs));
        EXPECT_EQ(!pane.Remaining.isEmpty(), row.shown) << row.elapsedMs;
        EXPECT_EQ(endTime.has_value(), row.shown) << row.elapsedMs;
    }
}

// A run of 1000 MB at a steady 50 MB/s, refreshed after its first file and then every 3 s as
// the job walk does, on a simulated clock: every estimate names the same end, 20 s after the
// start, and the speed is the steady one.
TEST(PaneRules, EstimatesOverASimulatedRunPointAtTheRealEnd)
{
    constexpr qint64 kMB = 1024 * 1024;
    constexpr qint64 kRate = 50 * kMB; // bytes per second
    const QDateTime start(QDate(2026, 12, 11), QTime(10, 0, 0));
    // The start lies 5000 ms before the tick wraps, so the rows from 6000 ms on measure their time
    // across the wrap.
    const quint32 startTick = 0xFFFFFFFFu - 5000u; // the tick count wraps during the run
    PaneView pane;
    struct Row { qint64 elapsedMs; const char *remaining; const char *speed; const char *end; };
    // At 4 ms nothing is estimated; at 3000 ms, 150 MB are done and the 850 MB left take 17 s at
    // 50 MB/s, ending at 10:00:20 like every later row.
    const Row rows[] = {
        {4, "", "", nullptr},
        {3000, "00:00:17", "50.00 MB/Sek", "10:00:20"},
        {6000, "00:00:14", "50.00 MB/Sek", "10:00:20"},
        {9000, "00:00:11", "50.00 MB/Sek", "10:00:20"},
        {18000, "00:00:02", "50.00 MB/Sek", "10:00:20"},
        {20000, "00:00:00", "50.00 MB/Sek", "10:00:20"},
    };
    for (const Row &row : rows) {
        CProgressData r = recordFor(UPD_COUNT_FILE_OF | UPD_TIME_BYTES | UPD_PCT1_BYTES | UPD_BAR1_BYTES);
        r.TotalBytes = 1000 * kMB;
        r.BytesDone = kRate * row.elapsedMs / 1000;
        r.StartTick = startTick;
        const PaneEventContext context{quint32(startTick + quint32(row.elapsedMs)), 1, start.addMSecs(row.elapsedMs)};
        const std::optional<QString> endTime = ApplyPaneEvent(pane, r, context);
        EXPECT_EQ(pane.Remaining, QString::fromLatin1(row.remaining)) << row.elapsedMs;
        EXPECT_EQ(pane.Speed, QString::fromLatin1(row.speed)) << row.elapsedMs;
        EXPECT_EQ(endTime.has_value(), row.end != nullptr) << row.elapsedMs;
        if (endTime && row.end) {
            EXPECT_EQ(*endTime, QString::fromLatin1(row.end)) << row.elapsedMs;
        }
        // Bar 1 is the truncated whole percentage of bytes done.
        EXPECT_EQ(pane.Bar1, int(r.BytesDone * 100 / r.TotalBytes)) << row.elapsedMs;
    }
}

TEST(PaneRules, PathLinesNameTheUsersFilesNotTemporaryOnes)
{
    // An empty shown path lets the real path through; a set one replaces the temporary path on
    // both lines.
    const struct { const char *path; const char *shown; const char *line; } rows[] = {
        {"/quelle/a.txt", "", "/quelle/a.txt"},
        {"/tmp/Zelvaron-0/~ab12CD.tmp", "/quelle/a.txt", "/quelle/a.txt"},
    };
    for (const auto &row : rows) {
        CProgressData r = recordFor(UPD_SOURCE | UPD_TARGET);
        r.SourcePath = QString::fromLatin1(row.path);
        r.ShownSource = QString::fromLatin1(row.shown);
        r.TargetPath = QString::fromLatin1(row.path);
        r.ShownTarget = QString::fromLatin1(row.shown);
        PaneView pane;
        ApplyPaneEvent(pane, r, contextAt(0));
        EXPECT_EQ(pane.Source, QString::fromLatin1(row.line)) << row.path;
        EXPECT_EQ(pane.Target, QString::fromLatin1(row.line)) << row.path;
    }
}
