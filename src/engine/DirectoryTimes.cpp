#include "engine/DirectoryTimes.h"

#include "engine/CUtil.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/TimeFormat.h"
#include "platform/FileTime.h"
#include "platform/LastError.h"
#include "resources/TextFormat.h"

#include <cerrno>

namespace {

constexpr int kDirectoryTimesNotSet = 5614;

} // namespace

// A source directory whose times cannot be read leaves its copy with the time of its making;
// the walk reports what it could not read.
void DirectoryTimes::Remember(const QString &source, const QString &target)
{
    platform::FileTimes times;
    if (platform::GetFileTimes(source, &times))
        m_pending.push_back({target, times.lastAccess, times.lastWrite});
}

void DirectoryTimes::Apply(JobContext &job)
{
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        if (platform::SetFileTimes(it->Target, it->LastAccess, it->LastWrite) || platform::LastError() == ENOENT)
            continue;
        job.InfoLogged(FormatStr(kDirectoryTimesNotSet, {TimeStamp(), RecordPathText(it->Target),
                                                         CUtil::GetErrorText(platform::LastError())}));
    }
    m_pending.clear();
}
