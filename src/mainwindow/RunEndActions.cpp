#include "mainwindow/RunEndActions.h"

#include "controls/UserPrompts.h"
#include "engine/StatusAutostartEntry.h"
#include "resources/TextFormat.h"
#include "platform/DesktopNotification.h"
#include "platform/Logind.h"
#include "resources/Strings.h"
#include "unattended/CDlgAbbrechenShutDown.h"
#include "resources/TextIds.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

RunEndActions::RunEndActions(QWidget &mainWindow, IUserPrompts &prompts, std::function<void()> notShutDown)
    : m_mainWindow(mainWindow)
    , m_prompts(prompts)
    , m_notShutDown(std::move(notShutDown))
{
}

// A message box here could hold up the shutdown of an unattended run that follows, so a
// status that cannot be entered is reported on the program's error output only.
void RunEndActions::RegisterStatusMessage(int errorCount)
{
    const platform::Result<> written = StatusAutostartEntry::Write(errorCount, QCoreApplication::applicationFilePath());
    if (!written) {
        const QString text = FormatStr(TextId::StatusEntryFailed,
                                       {StatusAutostartEntry::UserPath(), platform::Describe(written.error())});
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
}

// The abort window comes first, as the user must be able to abort at once; should the
// system refuse, it goes again and nothing is pending.
void RunEndActions::StartShutdown(ShutdownKind kind, const QString &message)
{
    auto *window = new CDlgAbbrechenShutDown([this] { abortShutdown(); }, &m_mainWindow);
    window->show();
    const platform::Result<> scheduled
        = platform::Logind::ScheduleShutdown(kind, message, std::chrono::seconds(GracePeriodSeconds));
    if (scheduled)
        return;
    window->Dismiss();
    m_prompts.ShowMessage(&m_mainWindow, FormatStr(TextId::ShutdownRefused, {platform::Describe(scheduled.error())}),
                          MessageIcon::Stop);
    m_notShutDown();
}

// The system goes down if the abort fails, so the user is told; the program then stays as the
// shutdown will find it.
void RunEndActions::abortShutdown()
{
    const platform::Result<bool> cancelled = platform::Logind::CancelScheduledShutdown();
    if (!cancelled) {
        m_prompts.ShowMessage(&m_mainWindow,
                              FormatStr(TextId::ShutdownCancelFailed, {platform::Describe(cancelled.error())}),
                              MessageIcon::Stop);
        return;
    }
    m_notShutDown();
}

void RunEndActions::NotifyRunEnded(int errorCount)
{
    const QString body = errorCount < 1 ? LoadStr(TextId::RunEndedWithoutErrors)
                                        : FormatStr(TextId::RunEndedWithErrors, {qint64(errorCount)});
    const platform::Result<> sent = platform::SendDesktopNotification(
        QStringLiteral("Zelvaron"), QStringLiteral("zelvaron"), LoadStr(TextId::RunEndedSummary), body);
    // Where no notification service runs, the run's end is seen in its window alone.
    (void)sent;
}
