#pragma once

#include "engine/StringReplacement.h"
#include "model/CProjectData.h"

#include <QList>
#include <QString>

#include <optional>

// Replacing a string throughout an open project: in the job list's directory columns, in the
// paths of its log file, check file and Kopierdatei, and inside a check file and a Kopierdatei.

namespace replacement {

struct ProjectReplacementRequest {
    QString Old;
    QString New;
    CaseRule Rule = CaseRule::FoldAsciiLetters;
    bool SourceColumn = false;
    bool TargetColumn = false;
    bool RetryListPath = false;
    bool LogFilePath = false;
    bool CheckFilePath = false;
    // Files whose content is rewritten; empty for none.
    QString CheckFileContent;
    QString RetryListContent;
};

// The choices a replacement starts with for `project`: each column when some job has a
// directory there, each path that is set, and the content of the project's check file and
// Kopierdatei when they exist.
ProjectReplacementRequest InitialRequest(const model::CProjectData &project);

enum class OptionPath { RetryList, LogFile, CheckFile };

struct ChangedPath {
    OptionPath Which;
    QString Before;
    QString After;
};

enum class ContentFile { CheckFile, RetryList };

struct ContentOutcome {
    ContentFile Which;
    QString Path;
    platform::Result<FileRewrite> Result;
};

struct ProjectReplacementReport {
    int ChangedJobs = 0;
    QList<ChangedPath> Paths;
    QList<ContentOutcome> Contents; // only for files that exist
};

// Called before a content file is rewritten, and with its progress.
struct ReplacementObserver {
    std::function<void(ContentFile which)> FileStarts;
    RewriteProgress Progress;
};

// Applies `request` to `project` (marking it modified when a job or path changed) and to the
// content files, in the order: jobs, Kopierdatei path, log file path, check file path, check
// file content, Kopierdatei content. The content files are the ones the request names, not
// moved or renamed by the path changes; a missing one is skipped. An empty old string changes
// nothing.
ProjectReplacementReport ReplaceInProject(model::CProjectData &project, const ProjectReplacementRequest &request,
                                          const ReplacementObserver &observer = {});

} // namespace replacement
