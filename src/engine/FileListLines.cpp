/*
 * Writes per-file lines to a job's copied list and retry list, each only when that list is open.
 */
#include "engine/FileListLines.h"

#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/TimeFormat.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace {

bool FitsRetryLine(const QString &path)
{
    return !path.contains(u'|') && !path.contains(u'\r') && !path.contains(u'\n');
}

} // namespace

void WriteCopiedLine(JobContext &job)
{
    if (job.CopiedList.IsOpen())
        job.CopiedList.WriteLine(FormatStr(TextId::CopiedListLine, {RecordPathText(job.Record.ListedSource)}));
}

void WriteRetryLine(JobContext &job)
{
    if (!job.RetryList.IsOpen())
        return;
    const QString &source = job.Record.ListedSource;
    const QString &target = job.Record.ListedTarget;
    // A path holding '|' or a line break cannot be written as a retry line, so both paths go into
    // an information line instead.
    if (FitsRetryLine(source) && FitsRetryLine(target)) {
        job.RetryList.WriteLine(FormatStr(TextId::RetryListLine, {source, target}));
        return;
    }
    job.InfoLogged(FormatStr(TextId::NameWithSeparator, {TimeStamp(), RecordPathText(source), RecordPathText(target)}));
}
