/*
 * Applies one string replacement across a project: the job list's source and target columns, three
 * option paths, and the content of the check file and Kopierdatei. ReplaceInProject runs these
 * steps in a fixed order and gathers every change into a report, while InitialRequest proposes
 * which parts to touch.
 */
#include "engine/ProjectReplacement.h"

#include "engine/CUtil.h"

#include <algorithm>

namespace replacement {

namespace {

// An empty path never counts as existing, so it is not passed to PathExists.
bool ExistingFile(const QString &path)
{
    return !path.isEmpty() && CUtil::PathExists(path);
}

// Counts jobs, not replacements: a job changed in both columns counts once.
int ReplaceInJobs(model::CProjectData &project, const ProjectReplacementRequest &request)
{
    int changed = 0;
    for (CListData &job : project.Jobs) {
        bool jobChanged = false;
        if (request.SourceColumn)
            jobChanged |= ReplaceInText(job.SourceDir, request.Old, request.New, request.Rule);
        if (request.TargetColumn)
            jobChanged |= ReplaceInText(job.TargetDir, request.Old, request.New, request.Rule);
        changed += jobChanged ? 1 : 0;
    }
    return changed;
}

// The old value is kept so the report can show it next to the new one.
void ReplaceInPath(QString &path, OptionPath which, bool wanted, const ProjectReplacementRequest &request,
                   ProjectReplacementReport &report)
{
    if (!wanted || path.isEmpty())
        return;
    const QString before = path;
    if (ReplaceInText(path, request.Old, request.New, request.Rule))
        report.Paths.append({which, before, path});
}

// A file that does not exist is skipped without notifying the observer; otherwise its outcome,
// failure included, goes into the report.
void ReplaceInContent(ContentFile which, const QString &path, const ProjectReplacementRequest &request,
                      const ReplacementObserver &observer, ProjectReplacementReport &report)
{
    if (!ExistingFile(path))
        return;
    if (observer.FileStarts)
        observer.FileStarts(which);
    report.Contents.append({which, path, ReplaceInFile(path, request.Old, request.New, request.Rule, observer.Progress)});
}

} // namespace

ProjectReplacementRequest InitialRequest(const model::CProjectData &project)
{
    ProjectReplacementRequest request;
    // Takes a pointer to a member so the same test serves both directory columns.
    const auto any = [&](QString CListData::*column) {
        return std::any_of(project.Jobs.begin(), project.Jobs.end(),
                           [&](const CListData &job) { return !(job.*column).isEmpty(); });
    };
    request.SourceColumn = any(&CListData::SourceDir);
    request.TargetColumn = any(&CListData::TargetDir);
    request.RetryListPath = !project.Dateien.RetryListFile.isEmpty();
    request.LogFilePath = !project.Option.LogFile.isEmpty();
    request.CheckFilePath = !project.Pruefdatei.CheckFile.isEmpty();
    if (ExistingFile(project.Pruefdatei.CheckFile))
        request.CheckFileContent = project.Pruefdatei.CheckFile;
    if (ExistingFile(project.Dateien.RetryListFile))
        request.RetryListContent = project.Dateien.RetryListFile;
    return request;
}

ProjectReplacementReport ReplaceInProject(model::CProjectData &project, const ProjectReplacementRequest &request,
                                          const ReplacementObserver &observer)
{
    ProjectReplacementReport report;
    // An empty old string returns an empty report and leaves the project untouched.
    if (request.Old.isEmpty())
        return report;
    report.ChangedJobs = ReplaceInJobs(project, request);
    ReplaceInPath(project.Dateien.RetryListFile, OptionPath::RetryList, request.RetryListPath, request, report);
    ReplaceInPath(project.Option.LogFile, OptionPath::LogFile, request.LogFilePath, request, report);
    ReplaceInPath(project.Pruefdatei.CheckFile, OptionPath::CheckFile, request.CheckFilePath, request, report);
    // Only job and path changes mark the project modified; rewriting the content files does not
    // change the project itself.
    if (report.ChangedJobs > 0 || !report.Paths.isEmpty())
        project.Modified = true;
    ReplaceInContent(ContentFile::CheckFile, request.CheckFileContent, request, observer, report);
    ReplaceInContent(ContentFile::RetryList, request.RetryListContent, request, observer, report);
    return report;
}

} // namespace replacement
