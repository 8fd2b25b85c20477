/*
 * Builds the text lines for a job's block in the log and for the run summary, each one a resource
 * text filled by FormatStr. The helpers in the anonymous namespace each make one value (a span, a
 * duration, a byte pair) or one group of lines (options, run mode, totals). RunSummaryLines stacks
 * those groups in a fixed order between a heading of '#' and a closing row of '#'. Spans go
 * through RoundedSpanMs, so times are rounded to whole seconds before they are split. Nothing is
 * kept between calls.
 */
#include "engine/SummaryLines.h"

#include "engine/CProgressData.h"
#include "engine/CUtil.h"
#include "engine/PaneRules.h"
#include "engine/TimeFormat.h"
#include "model/CViewData.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <algorithm>

namespace {

// The heading text receives this row twice, one on each side of its words; kClosingHashes is the
// whole closing line on its own.
constexpr int kHeadHashes = 32;
constexpr int kClosingHashes = 81;

// The parts of one rounded span: hours, minutes and seconds are for display, and totalSeconds is
// kept unwrapped for arithmetic.
struct Span {
    qint64 hours = 0; // modulo 24, as the summaries show them
    qint64 minutes = 0;
    qint64 seconds = 0;
    qint64 totalSeconds = 0;
};

// A clock set back during the run would give a negative span; it is shown as no time.
Span roundedSpan(const QDateTime &from, const QDateTime &to)
{
    // Example: 90 061 499 ms rounds to 90 061 s, giving hours 25 % 24 = 1, minutes 1501 % 60 = 1,
    // seconds 1, with totalSeconds still 90 061.
    const qint64 total = std::max<qint64>(0, RoundedSpanMs(from, to) / 1000);
    return Span{(total / 3600) % 24, (total / 60) % 60, total % 60, total};
}

QString durationLine(const Span &span)
{
    // The ElapsedTime text takes the three parts in the order hours, minutes, seconds.
    return FormatStr(TextId::ElapsedTime, {span.hours, span.minutes, span.seconds});
}

QString dateTimeText(const QDateTime &when)
{
    return FormatDateTime(LoadStr(TextId::DateTimeFormat), when);
}

QString bytesLine(int id, qint64 bytes, qint64 bytesCopied)
{
    // The text gets four arguments: each count twice, once as a raw number and once through
    // FormatFileSize.
    return FormatStr(id, {bytes, CUtil::FormatFileSize(bytes), bytesCopied, CUtil::FormatFileSize(bytesCopied)});
}

QStringList optionLines(const CViewDataOptions &p)
{
    // Each option already arrives as a finished text, and their order in this list is the order of
    // the lines in the summary.
    QStringList lines{p.OnlyArchiveBitText, p.ResetArchiveBitText, p.CompareAfterCopyText,
                      p.AppendDateToTargetText, p.DeleteTargetOnErrorText, p.DeleteSourceAfterCopyText,
                      p.StartMinimizedText, p.ExitAfterCopyText, p.ScanOnlyText,
                      p.OnlyExistingInTargetText, p.OnlyMissingInTargetText, p.ShutdownAfterCopyText,
                      p.RebootAfterShutdownText, p.AutostartText, p.ChecksumEnabledText,
                      p.CopyDirectoryRightsText, p.DirectoriesOnlyText, p.LongFileNamesText,
                      p.ShowStatusAtNextStartText, p.DeleteEmptyTargetDirsText, p.IncludeRootDirText};
    // The check file is the only option formatted here from its raw value.
    lines << FormatStr(TextId::SummaryCheckFile, {p.CheckFile});
    lines << p.FileIncludeText << p.FileExcludeText << p.DirIncludeText << p.DirExcludeText
          << p.CompressFilesText << p.VerifyCompressedText << p.CompressExcludeText
          << p.CompressSizeText << p.DecompressFilesText;
    return lines;
}

QStringList runModeLines(const CViewDataOptions &p, bool userIsAdmin)
{
    QStringList lines;
    // The batch line and the retry-list line appear only when their option is set, so this group
    // has one to three lines.
    if (p.BatchStart)
        lines << LoadStr(TextId::BatchModeLine);
    if (p.RetryRun)
        lines << FormatStr(TextId::SummaryRetryList, {p.RetryRunFile});
    // The administrator line is always present and always last in this group.
    lines << LoadStr(userIsAdmin ? TextId::UserIsAdministrator : TextId::UserIsNoAdministrator);
    return lines;
}

QStringList totalsLines(const CViewDataOptions &p, const CZusammenfassung::Totals &t)
{
    QStringList lines;
    lines << FormatStr(TextId::SummaryDirectories, {qint64(t.Directories), qint64(t.DirectoriesCreated)});
    lines << FormatStr(TextId::SummaryFiles, {qint64(t.Files), qint64(t.FilesCopied)});
    lines << bytesLine(TextId::SummaryBytes, t.Bytes, t.BytesCopied);
    // The compression lines are left out entirely when compression is off, so the number of
    // summary lines depends on this option.
    if (p.CompressFiles) {
        lines << FormatStr(TextId::SummaryCompressedBytes, {t.CompressedBytes, CUtil::FormatFileSize(t.CompressedBytes)});
        lines << FormatStr(TextId::SummaryUncompressedFiles, {qint64(t.UncompressedFiles)});
    }
    lines << FormatStr(TextId::SkipCountsLine, {qint64(t.SkippedFiles), qint64(t.SkippedDirectories)});
    lines << FormatStr(TextId::SummaryErrors, {qint64(t.Errors)});
    return lines;
}

} // namespace

QString ProgramVersionText()
{
    // The four version numbers are joined by commas through a printf-style pattern.
    return FormatText(QStringLiteral("%d,%d,%d,%d"),
                      {qint64(ZELVARON_VERSION_MAJOR), qint64(ZELVARON_VERSION_MINOR),
                       qint64(ZELVARON_VERSION_PATCH), qint64(ZELVARON_VERSION_TWEAK)});
}

QStringList JobSummaryLines(const CProgressData &r, const QDateTime &jobStart, const QDateTime &jobEnd)
{
    // Job spans are rounded the same way as run spans, so a job shorter than half a second shows
    // as 00:00:00.
    const Span span = roundedSpan(jobStart, jobEnd);
    // The speed divides by the whole duration; the shown hours wrap at 24, the bytes do not.
    return QStringList{
        QString(),
        FormatStr(TextId::JobEndTime, {dateTimeText(jobEnd)}),
        durationLine(span),
        FormatStr(TextId::JobFiles, {qint64(r.SelectedFiles), qint64(r.FilesDone)}),
        FormatStr(TextId::JobDirectories, {qint64(r.DirectoryCount), qint64(r.DirectoriesDone)}),
        bytesLine(TextId::JobBytes, r.TotalBytes, r.BytesDone),
        FormatStr(TextId::JobSpeed, {SpeedText(r.BytesDone, span.totalSeconds)}),
        FormatStr(TextId::JobErrors, {qint64(r.ErrorCount)}),
    };
}

QStringList RunSummaryLines(const CViewDataOptions &params, const CZusammenfassung::Totals &totals,
                            const RunSummaryFacts &facts)
{
    const QString hashes(kHeadHashes, u'#');
    QStringList lines;
    // The same string is passed for both placeholders of the heading.
    lines << FormatStr(TextId::SummaryHeading, {hashes, hashes});
    lines << FormatStr(TextId::SummaryVersion, {facts.Version});
    lines << optionLines(params);
    lines << runModeLines(params, facts.UserIsAdmin);
    // An empty line separates the options and run mode from the times and totals.
    lines << QString();
    lines << FormatStr(TextId::RunStartTime, {dateTimeText(facts.RunStart)});
    lines << FormatStr(TextId::RunEndTime, {dateTimeText(facts.RunEnd)});
    lines << durationLine(roundedSpan(facts.RunStart, facts.RunEnd));
    // The job count comes from facts, while the thread count comes from the parameters.
    lines << FormatStr(TextId::SummaryJobCount, {qint64(facts.ActiveJobCount)});
    lines << FormatStr(TextId::SummaryThreadCount, {qint64(params.ThreadCount)});
    lines << totalsLines(params, totals);
    lines << QString(kClosingHashes, u'#');
    lines << QString();
    return lines;
}

QString RunTotalsLine(const CZusammenfassung::Totals &totals, int errors)
{
    // The copied size is formatted as a file size, and the other values are passed as plain
    // numbers.
    return FormatStr(TextId::RunTotals,
                     {qint64(totals.FilesCopied), qint64(totals.DirectoriesCreated),
                      CUtil::FormatFileSize(totals.BytesCopied), qint64(errors)});
}
