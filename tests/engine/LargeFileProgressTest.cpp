/*
 * Drives whole runs over a sparse file just above the size from which every chunk is reported and
 * records the observer's pane events. It then replays the pane-0 events into one PaneView to get
 * what the window would show after each one. FileBarByAction groups the file bar positions by
 * action line, and MovesThrough checks that an action's bar passed through an inner value and
 * reached 100. The tests cover copying with comparison, compression with verification, and a job
 * without a target.
 */
#include "engine/FileProgress.h"
#include "engine/PaneRules.h"
#include "engine/WalkFixture.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QFile>

#include <set>

using namespace walktest;

namespace {

// The pane as the window would show it after each event of the first pane.
struct ShownStep {
    QString action;
    int bar1;
    int bar2;
    QString source;
    QString target;
};

// Applies each pane-0 event to the same PaneView with a default context, so fields an event leaves
// alone keep their earlier value, as in the window; events for other panes are skipped.
std::vector<ShownStep> Replay(const RecordingObserver &observer)
{
    std::vector<ShownStep> steps;
    PaneView pane;
    for (const RecordingObserver::Pane &event : observer.Panes()) {
        if (event.pane != 0)
            continue;
        ApplyPaneEvent(pane, event.record, PaneEventContext{});
        steps.push_back({pane.Action, pane.Bar1, pane.Bar2, pane.Source, pane.Target});
    }
    return steps;
}

// The bar-2 positions shown while each action line was up.
std::map<QString, std::set<int>> FileBarByAction(const std::vector<ShownStep> &steps)
{
    std::map<QString, std::set<int>> positions;
    for (const ShownStep &step : steps)
        positions[step.action].insert(step.bar2);
    return positions;
}

bool MovesThrough(const std::set<int> &positions)
{
    // True only when 100 was shown and at least one value lies strictly between 0 and 100, so a
    // bar that jumps from 0 straight to 100 fails.
    return positions.count(100) == 1 && std::any_of(positions.begin(), positions.end(), [](int p) { return p > 0 && p < 100; });
}

// A file just above the size from which every chunk is reported; sparse, so the test writes
// almost nothing.
void PutLargeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing without writing makes the file sparse; the 9 MiB on top keep it above
    // kLargeFileBytes.
    ASSERT_TRUE(file.resize(kLargeFileBytes + 9 * 1024 * 1024));
}

class LargeFileProgress : public WalkTest {};

TEST_F(LargeFileProgress, FileBarFollowsCopyAndComparisonAndJobBarOnlyGrows)
{
    Put(QStringLiteral("klein.txt"), "abc");
    PutLargeFile(Source() + QStringLiteral("/gross.bin"));
    m_params->CompareAfterCopy = true;
    AddJob(Source(), Target());

    Run();

    const std::vector<ShownStep> steps = Replay(Observer());
    const auto bars = FileBarByAction(steps);
    EXPECT_TRUE(MovesThrough(bars.at(LoadStr(TextId::ActionCopying)))) << "Kopiere Datei ...";
    EXPECT_TRUE(MovesThrough(bars.at(LoadStr(TextId::ActionComparing)))) << "Vergleiche Datei ...";
    // The job bar may stand still between events but must never go back.
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i].bar1, steps[i - 1].bar1) << "event " << i;
    EXPECT_EQ(steps.back().bar1, 100);

    // Within the large file the estimate counts the bytes of the file copied so far.
    const auto panes = Observer().Panes();
    // Matches a mask that is exactly UPD_TIME_BYTES, not one that merely contains it; the first
    // such event must report some bytes and no more than the total.
    const auto estimate = std::find_if(panes.begin(), panes.end(), [](const RecordingObserver::Pane &p) {
        return p.mask == UPD_TIME_BYTES;
    });
    ASSERT_NE(estimate, panes.end());
    EXPECT_GT(estimate->record.BytesDone, 0);
    EXPECT_LE(estimate->record.BytesDone, estimate->record.TotalBytes);
}

TEST_F(LargeFileProgress, CompressedFileShowsEveryStepUnderTheUsersNames)
{
    PutLargeFile(Source() + QStringLiteral("/gross.bin"));
    m_params->CompressFiles = true;
    m_params->VerifyCompressed = true;
    AddJob(Source(), Target());

    Run();

    ASSERT_TRUE(Exists(Target() + QStringLiteral("/gross.bin.zip")));
    const std::vector<ShownStep> steps = Replay(Observer());
    const auto bars = FileBarByAction(steps);
    EXPECT_TRUE(MovesThrough(bars.at(LoadStr(TextId::ActionCompressing)))) << "Komprimiere Datei ...";
    EXPECT_TRUE(MovesThrough(bars.at(LoadStr(TextId::ActionUnpacking)))) << "Dekomprimiere Datei ...";
    const QString source = Source() + QStringLiteral("/gross.bin");
    // No step may show a path under the program's temporary folder; compressing and unpacking
    // steps must name the user's file and the archive beside the target.
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FALSE(steps[i].source.startsWith(ProgramTemp())) << i << ": " << steps[i].source.toStdString();
        EXPECT_FALSE(steps[i].target.startsWith(ProgramTemp())) << i << ": " << steps[i].target.toStdString();
        if (steps[i].action == LoadStr(TextId::ActionCompressing) || steps[i].action == LoadStr(TextId::ActionUnpacking)) {
            EXPECT_EQ(steps[i].source, source) << i;
            EXPECT_EQ(steps[i].target, Target() + QStringLiteral("/gross.bin.zip")) << i;
        }
        if (i > 0) {
            EXPECT_GE(steps[i].bar1, steps[i - 1].bar1) << "event " << i;
        }
    }
}

TEST_F(LargeFileProgress, JobWithoutTargetSaysItOnlyReads)
{
    PutLargeFile(Source() + QStringLiteral("/gross.bin"));
    AddJob(Source(), QString());

    Run();

    const std::vector<ShownStep> steps = Replay(Observer());
    const auto copying = std::find_if(steps.begin(), steps.end(),
                                      [](const ShownStep &s) { return s.action == LoadStr(TextId::ActionCopying); });
    ASSERT_NE(copying, steps.end());
    EXPECT_EQ(copying->source, Source() + QStringLiteral("/gross.bin"));
    // With no target, the copy step shows the read-only text in place of a target path.
    EXPECT_EQ(copying->target, LoadStr(TextId::ReadOnlyTarget));
}

} // namespace
