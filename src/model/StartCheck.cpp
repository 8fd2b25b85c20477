/*
 * Decides whether a run may start: at least one job must be active, and every active job's source
 * directory must exist, checked without following links. PassesStartCheck gives the yes or no,
 * StartCheckFailure a general message, and StartCheckExplanation the specific reason.
 */
#include "model/StartCheck.h"

#include "platform/FileInfo.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <algorithm>

namespace model {

bool PassesStartCheck(const QList<CListData> &jobs)
{
    const auto active = [](const CListData &job) { return job.Active != 0; };
    // An empty list, or one with no active job, fails.
    if (std::none_of(jobs.begin(), jobs.end(), active))
        return false;
    return std::all_of(jobs.begin(), jobs.end(), [&](const CListData &job) {
        // Inactive jobs pass whatever their source.
        return !active(job) || platform::Exists(job.SourceDir, platform::LinkMode::DoNotFollow);
    });
}

std::optional<QString> StartCheckFailure(const QList<CListData> &jobs)
{
    if (PassesStartCheck(jobs))
        return std::nullopt;
    return LoadStr(TextId::StartCheckFailed);
}

std::optional<QString> StartCheckExplanation(const QList<CListData> &jobs)
{
    const auto active = [](const CListData &job) { return job.Active != 0; };
    if (std::none_of(jobs.begin(), jobs.end(), active))
        return LoadStr(TextId::NoActiveJob);
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const CListData &job = jobs[i];
        // Reports the first active job whose source is missing, counted from 1, so the third job
        // in the list is reported as 3.
        if (active(job) && !platform::Exists(job.SourceDir, platform::LinkMode::DoNotFollow))
            return FormatStr(TextId::SourceMissing, {job.SourceDir, qint64(i + 1)});
    }
    return std::nullopt;
}

} // namespace model
