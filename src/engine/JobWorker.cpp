#include "engine/JobWorker.h"

#include "engine/JobContext.h"
#include "engine/JobSteps.h"
#include "engine/RetryListRestore.h"
#include "engine/RunContext.h"
#include "engine/TemporaryFiles.h"
#include "engine/TimeFormat.h"
#include "model/CViewData.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace {

// A record file that cannot be made is an error line of its own, so that a run whose
// failures are recorded nowhere never ends as a clean one.
void openRecordFile(JobContext &job, CProtokolldatei &file, const QString &path)
{
    if (path.isEmpty())
        return;
    if (const platform::Result<> opened = file.OpenTemp(); !opened)
        job.ErrorLogged(FormatStr(TextId::TempFileMissing, {TimeStamp(), path, opened.error().Message}));
}

void openRecordFiles(JobContext &job, const CViewData &params)
{
    openRecordFile(job, job.Log, params.LogFile);
    if (job.Log.IsOpen()) {
        job.Info(FormatStr(TextId::JobLogCreated, {qint64(job.JobIndex)}));
        job.Log.WriteLine(QString(81, u'*'));
        job.Log.WriteLine(FormatStr(TextId::JobLogHeading, {qint64(job.JobIndex),
                                          FormatDateTime(LoadStr(TextId::DateTimeFormat), job.JobStart)}));
    }
    openRecordFile(job, job.CopiedList, params.CopiedListFile);
    // A retry run reports a missing new Kopierdatei itself, together with what becomes of
    // its pairs (text 5002).
    if (!params.RetryRun)
        openRecordFile(job, job.RetryList, params.RetryListFile);
    else if (!params.RetryListFile.isEmpty())
        (void)job.RetryList.OpenTemp(); // runRetryPairs tells the failure and keeps the pairs
    openRecordFile(job, job.SkippedList, params.SkippedListFile);
}

// Without a temporary file for the new retry list, the pairs that fail again would be lost
// along with the list the run deleted at its start; the pairs are then not run and go back
// into the list unchanged.
void runRetryPairs(JobContext &job, const CViewData &params)
{
    if (params.RetryListFile.isEmpty() || job.RetryList.IsOpen()) {
        RetryRunWorker(job);
        job.MovedSources.Flush(job);
        return;
    }
    job.ErrorLogged(FormatStr(TextId::RetryListTempFailed, {TimeStamp(), params.RetryListFile}));
    if (const platform::Result<> restored = RestoreRetryPairs(params); !restored)
        job.ErrorLogged(FormatStr(TextId::RetryListNotRestored,
                                  {TimeStamp(), params.RetryListFile, restored.error().Message}));
}

void runJobBody(JobContext &job, const CViewData &params)
{
    if (params.RetryRun) {
        runRetryPairs(job, params);
        return;
    }
    RunJob(job);
    job.MovedSources.Flush(job);
    DeleteEmptyTargetStage(job);
    job.TargetDirectoryTimes.Apply(job);
    DeleteEmptySourceStage(job);
}

void appendRecordFile(JobContext &job, CProtokolldatei &file, const QString &path)
{
    if (!file.IsOpen())
        return;
    if (const platform::Result<> appended = file.AppendTo(path); !appended)
        job.Error(FormatStr(TextId::AppendFailed, {TimeStamp(), path, appended.error().Message}));
}

void finishRecordFiles(JobContext &job, const CViewData &params)
{
    if (job.Log.IsOpen()) {
        WriteJobSummary(job);
        appendRecordFile(job, job.Log, params.LogFile);
    }
    appendRecordFile(job, job.CopiedList, params.CopiedListFile);
    appendRecordFile(job, job.RetryList, params.RetryListFile);
    appendRecordFile(job, job.SkippedList, params.SkippedListFile);
}

} // namespace

void JobWorker(RunContext &run, const CListData *jobData, int jobIndex, int pane)
{
    const CViewData &params = run.Params();
    JobContext job(run, jobData, jobIndex, pane);
    job.Info(FormatStr(TextId::JobStarting, {qint64(jobIndex)}));
    openRecordFiles(job, params);

    runJobBody(job, params);
    RemoveLeftoverTemporaryFiles(job);

    if (run.IsCancelled()) {
        job.Error(LoadStr(TextId::CancelledByUserError));
        job.Log.WriteLine(LoadStr(TextId::CancelledByUserLog));
    }
    run.Summary().AccumulateJob(jobIndex, job.Record);
    job.Pane(UPD_ACT_DONE);
    if (!params.RetryRun)
        run.SendJobStatus(jobIndex, FormatText(QStringLiteral("Fertig: %d Fehler"),
                                               {qint64(job.Record.ErrorCount)}));
    job.Info(FormatStr(TextId::JobEnding, {qint64(jobIndex), qint64(job.Record.ErrorCount)}));
    finishRecordFiles(job, params);
}
