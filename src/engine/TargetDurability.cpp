/*
 * Syncs each file system that holds an active job's target root. A std::set of device ids, shared
 * across the loop, makes each device be flushed only once. The result is true only when every sync
 * that was attempted succeeded.
 */
#include "engine/TargetDurability.h"

#include "engine/JobRoots.h"
#include "model/CListData.h"
#include "model/CViewData.h"
#include "platform/DurableFile.h"
#include "platform/FileInfo.h"

#include <cerrno>
#include <set>

namespace {

bool flush(const QString &targetRoot, std::set<quint64> &flushedDevices)
{
    // Links are followed, so the device is the one the root resolves to; a root that cannot be
    // examined counts as durable.
    const platform::Result<platform::FileInfo> info = platform::GetFileInfo(targetRoot, platform::LinkMode::Follow);
    if (!info)
        return true;
    // insert reports false when this device has already been flushed.
    if (!flushedDevices.insert(info->device).second)
        return true;
    return platform::SyncFileSystemOf(targetRoot).has_value();
}

} // namespace

bool MakeTargetsDurable(const CViewData &params)
{
    std::set<quint64> flushedDevices;
    bool durable = true;
    for (const auto &job : params.Jobs) {
        if (!job->Active)
            continue;
        const JobRoots roots = ComputeJobRoots(*job, params);
        if (!roots.Target.isEmpty())
            durable = flush(roots.Target, flushedDevices) && durable;
    }
    return durable;
}
