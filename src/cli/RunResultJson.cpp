/*
 * Builds the JSON object a script reads after a run: start and end times, duration, exit status,
 * whether it was cancelled, counters per job and in total, and the paths of the record files. The
 * counters come from a summary's Totals, and each job entry takes its folders from the run
 * parameters by its index. The object is written indented, and Qt's writer ends it with a line
 * feed.
 */
#include "cli/RunResultJson.h"

#include "model/CViewData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

namespace {

QJsonObject countersJson(const CZusammenfassung::Totals &t)
{
    // Found counts add the skipped entries to the selected ones, e.g. 10 selected files and 3
    // skipped give FilesFound 13.
    return QJsonObject{
        {QStringLiteral("FilesFound"), t.Files + t.SkippedFiles},
        {QStringLiteral("FilesSelected"), t.Files},
        {QStringLiteral("FilesCopied"), t.FilesCopied},
        {QStringLiteral("FilesSkipped"), t.SkippedFiles},
        {QStringLiteral("DirectoriesFound"), t.Directories + t.SkippedDirectories},
        {QStringLiteral("DirectoriesSelected"), t.Directories},
        {QStringLiteral("DirectoriesCreated"), t.DirectoriesCreated},
        {QStringLiteral("DirectoriesSkipped"), t.SkippedDirectories},
        {QStringLiteral("Bytes"), t.Bytes},
        {QStringLiteral("BytesCopied"), t.BytesCopied},
        {QStringLiteral("BytesCompressed"), t.CompressedBytes},
        {QStringLiteral("Errors"), t.Errors},
    };
}

// With its offset from UTC, so that a script on another machine reads the same moment.
QString timeText(const QDateTime &time)
{
    // Converting to a fixed offset equal to its own keeps the clock time but makes the text carry
    // that offset, e.g. +02:00 for two hours east of UTC.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QJsonValue pathOrNull(const QString &path)
{
    return path.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(path);
}

QJsonObject jobJson(int index, const CZusammenfassung::Totals &totals, const CViewData &params)
{
    QJsonObject job = countersJson(totals);
    job.insert(QStringLiteral("Index"), index);
    // Folders are left out for a retry run and for an index outside the job list, so such an entry
    // carries only its counters and Index.
    if (!params.RetryRun && index >= 0 && size_t(index) < params.Jobs.size()) {
        job.insert(QStringLiteral("SourceDir"), params.Jobs[size_t(index)]->SourceDir);
        job.insert(QStringLiteral("TargetDir"), params.Jobs[size_t(index)]->TargetDir);
    }
    return job;
}

QJsonObject recordFilesJson(const CViewData &params)
{
    return QJsonObject{
        {QStringLiteral("LogFile"), pathOrNull(params.LogFile)},
        {QStringLiteral("CopiedListFile"), pathOrNull(params.CopiedListFile)},
        {QStringLiteral("RetryListFile"), pathOrNull(params.RetryListFile)},
        {QStringLiteral("SkippedListFile"), pathOrNull(params.SkippedListFile)},
        {QStringLiteral("CheckFile"), pathOrNull(params.CheckFile)},
    };
}

} // namespace

QByteArray RunResultJson(const RunResult &result, const CViewData &params)
{
    QJsonArray jobs;
    // The map is ordered by index, so jobs come out in ascending order.
    for (const auto &[index, totals] : result.Jobs)
        jobs.append(jobJson(index, totals, params));
    QJsonObject total = countersJson(result.Total);
    // ErrorLines is given only in the total, as it also counts lines outside any job.
    total.insert(QStringLiteral("ErrorLines"), result.ErrorLines);
    // The duration is the milliseconds between start and end divided by 1000, e.g. 1500 ms gives
    // 1.5.
    const QJsonObject object{
        {QStringLiteral("Start"), timeText(result.Start)},
        {QStringLiteral("End"), timeText(result.End)},
        {QStringLiteral("DurationSeconds"), double(result.Start.msecsTo(result.End)) / 1000.0},
        {QStringLiteral("ExitStatus"), result.ExitStatus},
        {QStringLiteral("Cancelled"), result.Cancelled},
        {QStringLiteral("RetryRun"), params.RetryRun},
        {QStringLiteral("Jobs"), jobs},
        {QStringLiteral("Total"), total},
        {QStringLiteral("RecordFiles"), recordFilesJson(params)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace cli
