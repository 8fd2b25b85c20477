#include "engine/TemporaryFiles.h"

#include "engine/CUtil.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/TextFormat.h"
#include "engine/TimeFormat.h"

#include <utility>

namespace {

constexpr int kTemporaryFileStays = 5613;

} // namespace

void RemoveTemporaryFile(JobContext &job, const QString &path)
{
    if (path.isEmpty())
        return;
    bool existed = false;
    if (!CUtil::DeleteFileForced(path, &existed) && existed)
        job.TemporaryLeftovers.append(path);
}

void RemoveLeftoverTemporaryFiles(JobContext &job)
{
    const QStringList leftovers = std::exchange(job.TemporaryLeftovers, QStringList());
    for (const QString &path : leftovers) {
        bool existed = false;
        if (!CUtil::DeleteFileForced(path, &existed) && existed)
            job.InfoLogged(FormatStr(kTemporaryFileStays, {TimeStamp(), RecordPathText(path),
                                                           CUtil::GetErrorText(CUtil::LastError())}));
    }
}
