#include "engine/RunController.h"

#include "engine/CJobSlot.h"
#include "engine/CProtokolldatei.h"
#include "engine/CUtil.h"
#include "engine/JobSteps.h"
#include "engine/RetryListRestore.h"
#include "engine/RunContext.h"
#include "engine/SummaryLines.h"
#include "engine/TargetDurability.h"
#include "engine/TimeFormat.h"
#include "model/CViewData.h"
#include "model/ListFileDeletion.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr auto kDrawingPause = std::chrono::milliseconds(1000);

// A list file that is not a record file of this program stays; the line names it, since a
// project from elsewhere may name any file.
void deleteListFile(RunContext &run, const QString &path)
{
    if (path.isEmpty() || DeleteListFile(path) != ListFileDeletion::NotARecordFile)
        return;
    CProgressData record;
    run.SendMessage(record, MessageKind::Information,
                    FormatStr(TextId::ListFileKept, {TimeStamp(), path}));
}

} // namespace

RunController::RunController(RunContext &run)
    : m_run(run)
{
}

RunController::~RunController() = default;

void RunController::Run()
{
    m_started = begin();
    if (m_started) {
        startJobs();
        waitForWorkers();
    }
    finish();
}

// Without a usable temporary folder no job could keep its records, so none is started and
// the list files of the last run stay as they are.
bool RunController::begin()
{
    const CViewData &params = m_run.Params();
    m_run.MarkRunning(true);
    if (!params.StartMinimized && m_run.GetPresentation() == Presentation::Window)
        std::this_thread::sleep_for(kDrawingPause);
    m_runStart = QDateTime::currentDateTime();
    m_run.Observer().OnRunField(RunField::StartTime, FormatDateTime(LoadStr(TextId::TimeFormat), m_runStart));
    m_slots.clear();
    m_activeJobCount = 0;
    QString tempDirectory;
    QString refusal;
    if (!CUtil::PrepareTempDirectory(&tempDirectory, &refusal)) {
        CProgressData record;
        m_run.SendMessage(record, MessageKind::Error,
                          FormatStr(TextId::RunNotStarted, {TimeStamp(), refusal}));
        return false;
    }
    // Without the filter every file would be copied (and, for a move, deleted at its source).
    if (!params.UnreadDateFilter.isEmpty()) {
        CProgressData record;
        m_run.SendMessage(record, MessageKind::Error,
                          FormatStr(TextId::RunNotStarted,
                                    {TimeStamp(), FormatStr(TextId::DateFilterNotRead, {params.UnreadDateFilter})}));
        return false;
    }
    deleteListFile(m_run, params.CopiedListFile);
    deleteListFile(m_run, params.RetryListFile);
    deleteListFile(m_run, params.SkippedListFile);
    return true;
}

void RunController::startJobs()
{
    const CViewData &params = m_run.Params();
    if (params.RetryRun) {
        m_slots.push_back(std::make_unique<CJobSlot>(0));
        startWorker(*m_slots.back(), 0);
    }
    for (int i = 0; i < int(params.Jobs.size()); ++i) {
        if (!params.Jobs[i]->Active)
            continue;
        ++m_activeJobCount;
        CJobSlot *slot = acquireSlot();
        if (!slot)
            return;
        startWorker(*slot, i);
    }
}

// The first finished slot in array order, a new slot while fewer than ThreadCount exist,
// or none when the run was cancelled while every slot was busy.
CJobSlot *RunController::acquireSlot()
{
    const auto threadCount = size_t(std::clamp(int(m_run.Params().ThreadCount), 1, 3));
    CJobSlot *free = nullptr;
    if (m_slots.size() >= threadCount) {
        m_run.WaitUntil([&] {
            if (m_run.IsCancelled())
                return true;
            for (const auto &slot : m_slots) {
                if (slot->IsFinished()) {
                    free = slot.get();
                    return true;
                }
            }
            return false;
        });
    }
    if (m_run.IsCancelled())
        return nullptr;
    if (free)
        return free;
    m_slots.push_back(std::make_unique<CJobSlot>(int(m_slots.size())));
    return m_slots.back().get();
}

void RunController::startWorker(CJobSlot &slot, int jobIndex)
{
    const CViewData &params = m_run.Params();
    const CListData *job = params.RetryRun ? nullptr : params.Jobs[jobIndex].get();
    if (slot.Start(m_run, job, jobIndex))
        return;
    CProgressData record;
    record.Pane = slot.SlotNumber();
    record.ErrorCount = 1;
    m_run.SendMessage(record, MessageKind::Error, FormatStr(TextId::JobNotStarted, {TimeStamp(), qint64(jobIndex)}));
    if (!params.RetryRun)
        return;
    if (const platform::Result<> restored = RestoreRetryPairs(params); !restored) {
        m_run.SendMessage(record, MessageKind::Error, FormatStr(TextId::RetryListNotRestored,
                                                                {TimeStamp(), params.RetryListFile, restored.error().Message}));
    }
}

void RunController::waitForWorkers()
{
    m_run.WaitUntil([&] {
        return std::all_of(m_slots.begin(), m_slots.end(),
                           [](const auto &slot) { return slot->IsFinished(); });
    });
    m_slots.clear();
}

void RunController::finish()
{
    const CViewData &params = m_run.Params();
    IRunObserver &observer = m_run.Observer();
    m_runEnd = QDateTime::currentDateTime();
    observer.OnRunField(RunField::EndTimeLabel, LoadStr(TextId::EndTimeLabel));
    observer.OnRunField(RunField::EndTime, FormatDateTime(LoadStr(TextId::TimeFormat), m_runEnd));
    observer.OnRunField(RunField::Duration,
                        FormatDuration(RoundedSpanMs(m_runStart, m_runEnd), HourWrap::Wrap24));
    if (!params.ExitAfterCopy)
        observer.OnRestoreWindows();
    if (m_started) {
        saveCheckFile();
        appendRunSummary();
    }
    CProgressData record;
    // The pane keeps showing the last job; this line speaks for the whole run.
    if (m_started)
        m_run.SendMessage(record, MessageKind::Information, RunTotalsLine(m_run.Summary().Snapshot(), m_run.ErrorCount()));
    m_run.SendMessage(record, MessageKind::Information, LoadStr(TextId::RunDone));
    observer.OnRunField(RunField::CancelButton, LoadStr(TextId::Close));
    m_run.MarkRunning(false);
    playEndSounds();
    if (params.ExitAfterCopy)
        observer.OnCloseRequest();
}

void RunController::saveCheckFile()
{
    const CViewData &params = m_run.Params();
    CPruefdatei &checkFile = m_run.CheckFile();
    if (!checkFile.IsEnabled())
        return;
    // A failed save keeps the previous check file intact; the next run simply copies more.
    // So does a target that may not be on the disk yet: an entry naming it would make every
    // later run skip a file that a power loss took back.
    if (MakeTargetsDurable(params))
        (void)checkFile.Save();
    checkFile.Clear();
}

void RunController::appendRunSummary()
{
    const CViewData &params = m_run.Params();
    if (params.LogFile.isEmpty())
        return;
    CProtokolldatei summary;
    CProgressData record;
    if (const platform::Result<> opened = summary.OpenTemp(); !opened) {
        m_run.SendMessage(record, MessageKind::Error,
                          FormatStr(TextId::TempFileMissing, {TimeStamp(), params.LogFile, opened.error().Message}));
        return;
    }
    WriteRunSummary(summary, m_run, m_activeJobCount, m_runStart, m_runEnd);
    if (const platform::Result<> appended = summary.AppendTo(params.LogFile); !appended) {
        m_run.SendMessage(record, MessageKind::Error,
                          FormatStr(TextId::AppendFailed, {TimeStamp(), params.LogFile, appended.error().Message}));
    }
}

void RunController::playEndSounds()
{
    IRunObserver &observer = m_run.Observer();
    observer.OnPlaySound(RunSound::RunEnded);
    observer.OnPlaySound(m_run.ErrorCount() == 0 ? RunSound::EndedWithoutErrors
                                                 : RunSound::EndedWithErrors);
}
