/*
 * Applies one progress record to a pane's view. The record's Mask says which parts to update, and
 * ApplyPaneEvent applies action, bars, percents, paths, counts, size and times in that order, so a
 * later step overwrites an earlier one where both set the same field. It returns an estimated end
 * time, given only when one thread runs, for the caller to show. The remaining free functions
 * format percent, speed, message box and skip texts.
 */
#include "engine/PaneRules.h"

#include "engine/CUtil.h"
#include "engine/TimeFormat.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <algorithm>
#include <array>

namespace {

struct ActionText {
    quint64 bit;
    int stringId;
};

// The first bit of this list that is set decides the action line.
constexpr std::array<ActionText, 10> kActionTexts{{
    {UPD_ACT_SCAN, TextId::ActionListing},
    {UPD_ACT_COPY, TextId::ActionCopying},
    {UPD_ACT_COMPARE, TextId::ActionComparing},
    {UPD_ACT_DONE, TextId::ActionDone},
    {UPD_ACT_COMPRESS, TextId::ActionCompressing},
    {UPD_ACT_DECOMPRESS, TextId::ActionUnpacking},
    {UPD_ACT_MKDIR, TextId::ActionCreatingDirectory},
    {UPD_ACT_DEL_TARGET, TextId::ActionDeletingEmptyTargetDirectories},
    {UPD_ACT_DEL_SOURCE, TextId::ActionDeletingEmptySourceDirectories},
    {UPD_ACT_WORKING, TextId::ActionWorking},
}};

bool has(const CProgressData &r, quint64 bit)
{
    return (r.Mask & bit) != 0;
}

int percentOf(qint64 done, qint64 total)
{
    // Integer division truncates: 1 of 3 gives 33; a total of 0 or less gives 0.
    return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

qint64 currentFileSize(const CProgressData &r)
{
    // A compressed file's progress is measured against the archive size, not the original size.
    return r.Compressed ? r.CompressedSize : r.FileSize;
}

void applyAction(PaneView &pane, const CProgressData &r)
{
    // Only the first set bit in list order counts; with no action bit set, the line keeps its old
    // text.
    for (const ActionText &a : kActionTexts) {
        if (has(r, a.bit)) {
            pane.Action = LoadStr(a.stringId);
            return;
        }
    }
}

// Resets come before the updates, so a record that both resets and sets a bar ends with the new
// value.
void applyBars(PaneView &pane, const CProgressData &r)
{
    if (has(r, UPD_BAR1_RESET)) {
        pane.Bar1 = 0;
        pane.Percent1 = QStringLiteral("0 %");
    }
    // A zero total leaves the bar as it was rather than dividing by zero.
    if (has(r, UPD_BAR1_BYTES) && r.TotalBytes > 0)
        pane.Bar1 = percentOf(r.BytesDone, r.TotalBytes);
    if (has(r, UPD_BAR1_DIRS) && r.DirectoryCount > 0)
        pane.Bar1 = percentOf(r.DirectoriesDone, r.DirectoryCount);
    if (has(r, UPD_BAR1_STEP))
        ++pane.Bar1Steps;
    if (has(r, UPD_BAR2_RESET)) {
        pane.Bar2 = 0;
        pane.Percent2 = QStringLiteral("0 %");
    }
    if (has(r, UPD_BAR2_FILE) && currentFileSize(r) > 0)
        pane.Bar2 = percentOf(r.FileBytesDone, currentFileSize(r));
}

// When both first-line bits are set, the directory percent, applied second, wins.
void applyPercents(PaneView &pane, const CProgressData &r)
{
    if (has(r, UPD_PCT1_BYTES))
        pane.Percent1 = PercentText(r.BytesDone, r.TotalBytes);
    if (has(r, UPD_PCT1_DIRS))
        pane.Percent1 = PercentText(r.DirectoriesDone, r.DirectoryCount);
    if (has(r, UPD_PCT2_FILE))
        pane.Percent2 = PercentText(r.FileBytesDone, currentFileSize(r));
}

// The Alt flags are applied last and override the ordinary source and target texts.
void applyPaths(PaneView &pane, const CProgressData &r)
{
    if (has(r, UPD_SOURCE))
        pane.Source = r.ShownSource.isEmpty() ? r.SourcePath : r.ShownSource;
    if (has(r, UPD_TARGET))
        pane.Target = r.ShownTarget.isEmpty() ? r.TargetPath : r.ShownTarget;
    if (has(r, UPD_SOURCE_ALT))
        pane.Source = r.AltSourceText;
    if (has(r, UPD_TARGET_ALT))
        pane.Target = r.AltTargetText;
}

void applyFileCount(PaneView &pane, const CProgressData &r)
{
    if (has(r, UPD_COUNT_FILES)) {
        pane.Count = FormatStr(TextId::PaneFileCount, {qint64(r.SelectedFiles)});
    } else if (has(r, UPD_COUNT_FILE_OF)) {
        // The file being copied is done+1, capped at the selection: with 10 of 10 done, the pane
        // shows 10 of 10, not 11.
        const qint64 current = std::min(r.FilesDone + 1, r.SelectedFiles);
        pane.Count = FormatStr(TextId::PaneFileProgress, {current, qint64(r.SelectedFiles)});
    }
}

void applyDirectoryCount(PaneView &pane, const CProgressData &r)
{
    // Searched wins over deleted, and deleted wins over directories; the searched case also
    // overrides the first bar and percent set by applyBars.
    if (has(r, UPD_COUNT_SEARCHED)) {
        const qint64 searched = std::min(r.StageSearchedCount, r.DirectoriesDone);
        pane.Count = FormatStr(TextId::PaneDirectoryProgress, {searched, qint64(r.DirectoriesDone)});
        if (r.DirectoriesDone > 0) {
            pane.Bar1 = percentOf(searched, r.DirectoriesDone);
            pane.Percent1 = PercentText(searched, r.DirectoriesDone);
        }
    } else if (has(r, UPD_COUNT_DELETED)) {
        const qint64 deleted = std::min(r.StageDeletedCount, r.StageSearchedCount);
        pane.Count = FormatStr(TextId::PaneDirectoryProgress, {deleted, qint64(r.StageSearchedCount)});
    } else if (has(r, UPD_COUNT_DIRS)) {
        const qint64 done = std::min(r.DirectoriesDone, r.DirectoryCount);
        pane.Count = FormatStr(TextId::PaneDirectoryProgress, {done, qint64(r.DirectoryCount)});
    }
}

QString endTimeText(const PaneEventContext &context, qint64 remainingMs)
{
    return FormatDateTime(LoadStr(TextId::TimeFormat), context.Now.addMSecs(remainingMs));
}

// An estimate scales the time spent so far by what is left. After a few milliseconds (the
// first file of a job always refreshes) that scale is chance: one small file done in 2 ms of a
// run of 1.5 GB promised 25 minutes for a run of seconds. So, like the speed, the estimate is
// shown only once two whole seconds have passed.
constexpr qint64 kFirstEstimateMs = 2000;

std::optional<QString> applyRemaining(PaneView &pane, qint64 left, qint64 done, qint64 elapsedMs,
                                      const PaneEventContext &context)
{
    if (elapsedMs < kFirstEstimateMs)
        return std::nullopt;
    // Scales elapsed time by what is left over what is done: 100 MB left after 50 MB in 4000 ms
    // gives 8000 ms. Both callers ensure done is above 0.
    const qint64 remainingMs = left * elapsedMs / done;
    pane.Remaining = FormatDuration(remainingMs, HourWrap::NoWrap);
    // An end time is given only for a single thread.
    if (context.ThreadCount == 1)
        return endTimeText(context, remainingMs);
    return std::nullopt;
}

std::optional<QString> applyTimes(PaneView &pane, const CProgressData &r,
                                  const PaneEventContext &context)
{
    std::optional<QString> endTime;
    // Taking the difference as quint32 keeps it correct when a 32-bit tick counter wraps.
    const qint64 elapsedMs = static_cast<quint32>(context.NowTick - r.StartTick);
    if (has(r, UPD_TIME_BYTES)) {
        pane.Remaining.clear();
        pane.Speed.clear();
        if (r.BytesDone > 0 && r.TotalBytes > 0) {
            endTime = applyRemaining(pane, r.TotalBytes - r.BytesDone, r.BytesDone, elapsedMs, context);
            // Elapsed time is passed in whole seconds, and SpeedText stays blank up to 1 second.
            pane.Speed = SpeedText(r.BytesDone, elapsedMs / 1000);
        }
    }
    // If both time bits are set, the directory estimate replaces the byte estimate.
    if (has(r, UPD_TIME_DIRS)) {
        pane.Remaining.clear();
        pane.Speed.clear();
        if (r.DirectoriesDone > 0 && r.DirectoryCount > 0) {
            endTime = applyRemaining(pane, r.DirectoryCount - r.DirectoriesDone, r.DirectoriesDone,
                                     elapsedMs, context);
        }
    }
    return endTime;
}

} // namespace

// Only panes 0 to 2 exist; any other index yields nullopt.
std::optional<int> PaneIndex(const CProgressData &record)
{
    if (record.Pane < 0 || record.Pane > 2)
        return std::nullopt;
    return record.Pane;
}

std::optional<QString> ApplyPaneEvent(PaneView &pane, const CProgressData &record,
                                      const PaneEventContext &context)
{
    applyAction(pane, record);
    applyBars(pane, record);
    applyPercents(pane, record);
    applyPaths(pane, record);
    applyFileCount(pane, record);
    applyDirectoryCount(pane, record);
    if (has(record, UPD_SIZE))
        pane.Size = CUtil::FormatFileSize(record.TotalBytes);
    std::optional<QString> endTime = applyTimes(pane, record, context);
    // The error line is rewritten on every event, whatever the mask.
    pane.ErrorLine = FormatStr(TextId::PaneErrorCount, {qint64(record.ErrorCount)});
    pane.ErrorLineRed = record.ErrorCount >= 1;
    return endTime;
}

// For example, 1 of 3 gives "33 %"; a total of 0 or less gives an empty text.
QString PercentText(qint64 done, qint64 total)
{
    if (total <= 0)
        return QString();
    return FormatText(QStringLiteral("%I64d %%"), {done * 100 / total});
}

// A megabyte here is 1048576 bytes: 10485760 bytes in 2 seconds gives "5.00 MB/Sek".
QString SpeedText(qint64 bytes, qint64 seconds)
{
    if (seconds <= 1)
        return QString();
    return FormatText(QStringLiteral("%0.2f MB/Sek"), {double(bytes) / 1048576.0 / double(seconds)});
}

// Trailing CR and LF characters are stripped and exactly one CRLF is added: "abc\n\n" becomes
// "abc\r\n"; an empty text stays empty.
QString MessageBoxLine(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u'\r' || text[end - 1] == u'\n'))
        --end;
    if (text.isEmpty())
        return QString();
    return text.left(end) + QStringLiteral("\r\n");
}

QString SkipFieldText(int skippedFiles, int skippedDirectories)
{
    return FormatText(QStringLiteral("%d / %d"), {qint64(skippedFiles), qint64(skippedDirectories)});
}
