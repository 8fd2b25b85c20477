/*
 * Builds a plain-text report of which source and target directories of the active jobs do not
 * exist, one section for each, with CR LF line ends.
 */
#include "mainwindow/DirectoryTest.h"

#include "engine/CUtil.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString section(const QStringList &missing, int missingHeading, int allExist)
{
    if (missing.isEmpty())
        return LoadStr(allExist);
    QString text = LoadStr(missingHeading);
    for (const QString &path : missing)
        text += (path.isEmpty() ? LoadStr(TextId::DirectoryNotGiven) : path) + kLineEnd;
    return text;
}

} // namespace

QString DirectoryTestReport(const QList<CListData> &jobs)
{
    QStringList sources;
    QStringList targets;
    for (const CListData &job : jobs) {
        if (job.Active == 0)
            continue;
        if (!CUtil::PathExists(job.SourceDir))
            sources.append(job.SourceDir);
        if (!CUtil::PathExists(job.TargetDir))
            targets.append(job.TargetDir);
    }
    return section(sources, TextId::MissingSources, TextId::AllSourcesExist) + kLineEnd
        + section(targets, TextId::MissingTargets, TextId::AllTargetsExist);
}
