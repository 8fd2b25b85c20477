/*
 * Handlers for the run engine's events, called on the window's thread through the window's
 * IRunObserver side. Most of them write into the controls that CreateProgressControls built, or
 * into the surroundings set between runs: the taskbar, the sound player and the host. Most
 * handlers that touch the window's controls first check that the window is open, because events
 * can still arrive after it has closed. Error and skip counts add up in members for the whole run,
 * so each record only carries its own increment.
 */
#include "progress/CDlgSichProgress.h"

#include "progress/CMessageEdit.h"
#include "progress/CTaskbarProgress.h"
#include "progress/IProgressHost.h"
#include "progress/PaneDisplay.h"
#include "progress/SoundPlayer.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The run window's handlers of the engine's events; all run on the window's thread.

void CDlgSichProgress::OnPaneEvent(const CProgressData &record)
{
    // Pane events are dropped while display is switched off, but message events below are not;
    // this keeps the error and skip counts complete.
    if (!m_display || !IsWindowOpen())
        return;
    // A record that maps to no pane, or to a pane this run did not create (fewer than three
    // panes), is ignored.
    const std::optional<int> index = PaneIndex(record);
    if (!index || *index >= m_controls.Panes.size())
        return;
    PaneView &view = m_paneViews[size_t(*index)];
    // The first bar's step count is taken before and after ApplyPaneEvent, so ShowPaneView
    // receives only the steps this one event added.
    const int stepsBefore = view.Bar1Steps;
    const PaneEventContext context{CurrentTick(), threadCount(), QDateTime::currentDateTime()};
    const std::optional<QString> endTime = ApplyPaneEvent(view, record, context);
    ShowPaneView(*m_controls.Panes[*index], view, record.Mask, view.Bar1Steps - stepsBefore);
    // ApplyPaneEvent returns an end time only for some events; otherwise the field keeps its last
    // text.
    if (endTime)
        m_controls.EndTime->setText(*endTime);
}

void CDlgSichProgress::OnMessageEvent(const CProgressData &record)
{
    if (!IsWindowOpen())
        return;
    // Each error record adds exactly one error, whatever its text says.
    if (record.Kind == MessageKind::Error) {
        ++m_errorCount;
        m_controls.ErrorCount->setText(QString::number(m_errorCount));
        showErrorColour();
    } else if (record.Kind == MessageKind::SkipCounters) {
        m_skippedFiles += record.SkippedFiles;
        m_skippedDirectories += record.SkippedDirectories;
        m_controls.Skipped->setText(SkipFieldText(m_skippedFiles, m_skippedDirectories));
    }
    // Every kind of record can also carry a line for the message box; an empty line appends
    // nothing.
    const QString line = MessageBoxLine(record.MessageText);
    if (!line.isEmpty())
        m_controls.MessageBox->AppendLine(line);
}

void CDlgSichProgress::OnJobStatus(int jobIndex, const QString &text)
{
    // Job status goes to the main window even when the run window is closed.
    m_host.ShowJobStatus(jobIndex, text);
}

void CDlgSichProgress::OnRunProgress(const RunProgress &progress)
{
    // The taskbar is updated first, and the minimised title is set only while the main window is
    // minimised. With a single thread the title shows the percentage; with several it shows the
    // error count instead.
    m_taskbar->Show(progress);
    if (!m_host.IsMainWindowMinimized())
        return;
    m_host.SetMinimizedTitle(threadCount() == 1
                                 ? FormatText(QStringLiteral("%I64d %%"), {qint64(progress.percent)})
                                 : FormatStr(TextId::PaneErrorCount, {qint64(m_errorCount)}));
}

void CDlgSichProgress::OnRunField(RunField field, const QString &text)
{
    if (!IsWindowOpen())
        return;
    switch (field) {
    case RunField::StartTime:
        m_controls.StartTime->setText(text);
        break;
    case RunField::EndTimeLabel:
        m_controls.EndTimeLabel->setText(text);
        break;
    case RunField::EndTime:
        m_controls.EndTime->setText(text);
        break;
    case RunField::Duration:
        m_controls.Duration->setText(text);
        break;
    case RunField::CancelButton:
        m_controls.CancelButton->setText(text);
        break;
    }
}

void CDlgSichProgress::OnPlaySound(RunSound sound)
{
    m_sound->Play(sound);
}

void CDlgSichProgress::OnRestoreWindows()
{
    // Noted before the restores below, because they clear the minimised state that noteOutOfSight
    // reads.
    noteOutOfSight();
    if (m_host.IsMainWindowMinimized())
        m_host.RestoreMainWindow();
    if (isMinimized())
        showNormal();
}

void CDlgSichProgress::OnCloseRequest()
{
    noteOutOfSight();
    // While the cancel question is open, a second Cancel would ask again, so the request is only
    // recorded.
    if (m_asking) {
        m_closeRequested = true;
        return;
    }
    Cancel();
}
