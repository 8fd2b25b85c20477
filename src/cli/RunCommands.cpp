#include "cli/CliOutput.h"
#include "cli/CommandArguments.h"
#include "cli/ExitStatus.h"
#include "cli/RunResultJson.h"
#include "cli/Subcommands.h"
#include "cli/TerminalObserver.h"
#include "cli/UnattendedEnd.h"
#include "engine/CUtil.h"
#include "engine/RunContext.h"
#include "engine/RunController.h"
#include "resources/TextFormat.h"
#include "model/CViewData.h"
#include "model/RunParameterBuild.h"
#include "model/StartCheck.h"
#include "platform/StopSignals.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

namespace cli {

namespace {

// Whether the run's result is printed as JSON on stdout at its end; the message lines then go
// to stderr, so that stdout holds nothing but the object.
enum class ResultOutput { Messages, Json };

// A run from the command line ends as an unattended one in the desktop program does: the
// status entry and the shutdown follow it ("ExitAfterCopy" has nothing to close here). A run
// stopped by a signal schedules no shutdown: whoever stopped it is still there, or the system
// is going down already.
int executeRun(CViewData &params, ResultOutput output)
{
    std::FILE *messages = output == ResultOutput::Json ? stderr : stdout;
    TerminalObserver observer(messages, stderr, params.ThreadCount, TerminalObserver::StatusLines::Auto);
    RunContext run(params, observer, Presentation::Headless);
    // Ctrl-C, a service manager or a logout stop the run the way the cancel button does, so
    // that the records of what was copied and the check file are still written.
    const platform::StopSignalWatch stop([&run] { run.RequestCancel(); });
    platform::InhibitLock awake = HoldSleepLock();
    RunController(run).Run();
    awake.Release();
    int status = ExitStoppedBySignal;
    if (stop.Received()) {
        (void)FinishUnattendedRun(params, run.ErrorCount(), ShutdownChoice::Never, messages);
    } else {
        const platform::Result<> finished
            = FinishUnattendedRun(params, run.ErrorCount(), ShutdownChoice::AsProjectSays, messages);
        status = run.ErrorCount() != 0 ? ExitRunHadErrors : finished ? ExitSuccess : ExitShutdownRefused;
    }
    if (output == ResultOutput::Json) {
        const RunResult result{run.OpenedAt(), QDateTime::currentDateTime(), status, run.IsCancelled(),
                               run.ErrorCount(), run.Summary().Snapshot(), run.Summary().JobSnapshot()};
        const QByteArray json = RunResultJson(result, params);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fflush(stdout);
    }
    return status;
}

// Takes the result switch out of `arguments`.
ResultOutput takeResultOutput(QStringList &arguments)
{
    return TakeSwitch(arguments, QStringLiteral("--json")) ? ResultOutput::Json : ResultOutput::Messages;
}

std::optional<QString> rangeFailure(const model::CProjectData &project)
{
    std::optional<model::OptionRangeError> error = project.Option.Validate();
    if (!error)
        error = project.Zip.Validate();
    if (!error)
        return std::nullopt;
    return FormatStr(TextId::ValueOutOfRange, {error->Field, error->Value, error->Minimum, error->Maximum});
}

QString withoutLineBreaks(QString text)
{
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace

int RunCommand(const QStringList &arguments)
{
    QStringList rest = arguments;
    const ResultOutput output = takeResultOutput(rest);
    const std::optional<QStringList> operands = ParseOperands(QStringLiteral("run"), rest, 1, 1);
    if (!operands)
        return ExitCannotStart;
    model::CProjectData project;
    if (const std::optional<int> failed = LoadProjectOrReport(operands->front(), project))
        return *failed;
    std::optional<QString> problem = rangeFailure(project);
    if (!problem)
        problem = model::StartCheckFailure(project.Jobs);
    if (problem) {
        PrintText(stderr, *problem);
        return ExitCannotStart;
    }
    CViewData params;
    model::BuildRunParameters(project, model::StartKind::Countdown, params);
    return executeRun(params, output);
}

int CancelShutdownCommand(const QStringList &arguments)
{
    if (!ParseOperands(QStringLiteral("cancel-shutdown"), arguments, 0, 0))
        return ExitCannotStart;
    const platform::Result<bool> cancelled = platform::Logind::CancelScheduledShutdown();
    if (!cancelled) {
        PrintText(stderr, FormatStr(TextId::ShutdownCancelFailed, {platform::Describe(cancelled.error())}));
        return ExitShutdownRefused;
    }
    PrintText(stdout, LoadStr(*cancelled ? TextId::CliShutdownCancelled : TextId::CliNoShutdownPending));
    return ExitSuccess;
}

int RetryCommand(const QStringList &arguments)
{
    QStringList rest = arguments;
    const ResultOutput output = takeResultOutput(rest);
    const std::optional<QStringList> operands = ParseOperands(QStringLiteral("retry"), rest, 1, 2);
    if (!operands)
        return ExitCannotStart;
    model::CProjectData project;
    if (const std::optional<int> failed = LoadProjectOrReport(operands->front(), project))
        return *failed;
    const QString kopierdatei = operands->size() > 1 ? operands->at(1) : project.Dateien.RetryListFile;
    if (kopierdatei.isEmpty()) {
        PrintText(stderr, LoadStr(TextId::NoRetryList));
        return ExitCannotStart;
    }
    CViewData params;
    if (const std::optional<model::FileError> error = model::BuildRetryRunParameters(project, kopierdatei, params)) {
        PrintText(stderr, FormatStr(TextId::CannotOpenFile, {error->Path, withoutLineBreaks(CUtil::GetErrorText(error->ErrorCode))}));
        return ExitCannotStart;
    }
    return executeRun(params, output);
}

} // namespace cli
