#include "engine/DirectoryTimes.h"

#include "engine/CUtil.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/TimeFormat.h"
#include "platform/FileTime.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>

// A source directory whose times cannot be read leaves its copy with the time of its making;
// the walk reports what it could not read.
void DirectoryTimes::Remember(const QString &source, const QString &target)
{
    if (const auto times = platform::GetFileTimes(source))
        m_pending.push_back({target, times->lastAccess, times->lastWrite});
}

void DirectoryTimes::Apply(JobContext &job)
{
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        const auto set = platform::SetFileTimes(it->Target, it->LastAccess, it->LastWrite);
        // A copy removed as empty has no times to keep.
        if (set || set.error().Code == ENOENT)
            continue;
        job.InfoLogged(FormatStr(TextId::DirectoryTimesNotSet, {TimeStamp(), RecordPathText(it->Target),
                                                         CUtil::GetErrorText(set.error().Code)}));
    }
    m_pending.clear();
}
