/*
 * Checks the start precondition on a list of copy jobs: it passes only when at least one job has a
 * nonzero Active value and every such job's source directory exists. Each table row goes through
 * PassesStartCheck, StartCheckFailure and StartCheckExplanation. The test checks that a failure
 * message or an explanation appears exactly when the check does not pass.
 */
#include "model/StartCheck.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a job with only the three fields the start check reads. Active is an integer, and one row
// uses 7 beside 1, which shows that any nonzero value counts as active.
CListData job(qint32 active, const QString &source, const QString &target)
{
    CListData data;
    data.Active = active;
    data.SourceDir = source;
    data.TargetDir = target;
    return data;
}

} // namespace

TEST(StartCheck, NeedsAnActiveJobWhoseSourceExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.path();
    // A path inside the valid temporary directory that is never created, so it serves as a missing
    // source.
    const QString missing = dir.filePath(u"fehlt"_s);
    struct Row {
        const char *name;
        QList<CListData> jobs;
        bool passes;
    };
    const Row rows[] = {
        {"no job", {}, false},
        {"only inactive jobs", {job(0, present, present)}, false},
        {"active job with its source", {job(1, present, missing)}, true},
        {"active job without source", {job(1, missing, present)}, false},
        {"active job with an empty source", {job(1, QString(), present)}, false},
        {"inactive job with a missing source does not block", {job(0, missing, missing), job(1, present, present)}, true},
        {"one missing source among active jobs", {job(1, present, present), job(7, missing, present)}, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(model::PassesStartCheck(row.jobs), row.passes) << row.name;
        const std::optional<QString> failure = model::StartCheckFailure(row.jobs);
        EXPECT_EQ(failure.has_value(), !row.passes) << row.name;
        if (failure) {
            // Whatever the reason for failing, StartCheckFailure returns this one text resource,
            // unlike StartCheckExplanation, which names the job.
            EXPECT_EQ(*failure, LoadStr(TextId::StartCheckFailed)) << row.name;
        }
    }
}

TEST(StartCheck, MessageIsString314)
{
    // The message is compared with the literal itself, independent of the resource lookup used in
    // the test above.
    EXPECT_EQ(model::StartCheckFailure({}),
              u"Entweder kein aktiver Listeneintrag vorhanden\noder nicht alle Quellverzeichnisse der aktiven "
              u"Einträge vorhanden."_s);
}

TEST(StartCheck, ExplanationNamesTheJobAndWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.path();
    const QString missing = dir.filePath(u"fehlt"_s);
    const QString noActive = u"Kopieren nicht möglich: Kein Eintrag ist aktiv."_s;
    // Entries are numbered from 1, and the path is quoted as given, so an empty source is quoted
    // as empty.
    const auto sourceMissing = [](const QString &path, int row) {
        return u"Kopieren nicht möglich: Das Quellverzeichnis \"%1\" von Eintrag %2 ist nicht vorhanden."_s.arg(path).arg(row);
    };
    struct Row {
        const char *name;
        QList<CListData> jobs;
        std::optional<QString> explanation;
    };
    // In the fourth row the inactive entry 1 is ignored, and entry 3 is named rather than the
    // empty source of entry 4, because only the first missing source of an active job is reported.
    const Row rows[] = {
        {"no job", {}, noActive},
        {"only inactive jobs", {job(0, present, present)}, noActive},
        {"all sources present", {job(1, present, missing), job(0, missing, missing)}, std::nullopt},
        {"the first missing source of an active job is named",
         {job(0, missing, present), job(1, present, present), job(1, missing, present), job(1, QString(), present)},
         sourceMissing(missing, 3)},
        {"an empty source", {job(1, QString(), present)}, sourceMissing(QString(), 1)},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(model::StartCheckExplanation(row.jobs), row.explanation) << row.name;
        // Ties the two functions together: an explanation exists exactly when the start check
        // fails.
        EXPECT_EQ(model::StartCheckExplanation(row.jobs).has_value(), !model::PassesStartCheck(row.jobs)) << row.name;
    }
}
