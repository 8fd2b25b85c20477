/*
 * Adds, lists and removes timed runs of a project as systemd user units: a service that runs this
 * program on the project and a timer that starts it. Adding loads the project to check it, refuses
 * values a unit file cannot hold or a calendar expression systemd rejects, writes both unit files,
 * then reloads systemd and enables and restarts the timer. Removal takes every step even after one
 * failed, and listing reads back the timer files found in the unit folder. The units live in
 * systemd/user under the user's configuration folder and are named after the project's absolute
 * path.
 */
#include "cli/CliOutput.h"
#include "cli/CommandArguments.h"
#include "cli/ExitStatus.h"
#include "cli/ScheduleUnits.h"
#include "cli/Subcommands.h"
#include "model/CProjectData.h"
#include "model/SettingsLocation.h"
#include "platform/DurableFile.h"
#include "platform/ErrorText.h"
#include "platform/UserServiceManager.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace cli {

namespace {

const QString kCommand = QStringLiteral("schedule");

QString unitFolder()
{
    const QString config = model::UserConfigFolder(model::SettingsEnvironment::FromProcess());
    // An unknown configuration folder gives an empty result, which ScheduleCommand refuses,
    // instead of a path starting at the root.
    return config.isEmpty() ? QString() : config + QStringLiteral("/systemd/user");
}

// Runs systemctl; a failure is printed and given back as false.
bool systemctl(const QStringList &arguments)
{
    const platform::Result<> done = platform::RunUserSystemctl(arguments);
    if (!done)
        PrintText(stderr, FormatStr(TextId::SystemctlFailed, {arguments.join(u' '), platform::Describe(done.error())}));
    return done.has_value();
}

bool writeUnit(const QString &path, const QByteArray &text)
{
    // A failed write is reported with the file path and the system's text for its error code.
    const platform::Result<> written = platform::WriteFileAtomically(path, text);
    if (!written)
        PrintText(stderr, FormatStr(TextId::CannotSaveFile, {path, platform::ErrorText(written.error().Code)}));
    return written.has_value();
}

// Deletes `path` where it exists (a dangling link included).
bool removeFile(const QString &path)
{
    // QFileInfo::exists follows links, so a link whose target is gone looks missing; the isSymLink
    // test catches it. A path that is absent already counts as removed.
    if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    PrintText(stderr, FormatStr(TextId::CannotDeleteFile, {path, file.errorString()}));
    return false;
}

bool fitsInUnitFiles(const QStringList &texts)
{
    for (const QString &text : texts) {
        if (!FitsInUnitFile(text)) {
            PrintText(stderr, FormatStr(TextId::NotForUnitFile, {text}));
            return false;
        }
    }
    return true;
}

int addSchedule(const QString &folder, const QString &project, const QString &when)
{
    // The absolute path is what the service runs and what names the unit, so the same project
    // given by another relative path maps to the same unit.
    const QString absolute = QFileInfo(project).absoluteFilePath();
    model::CProjectData data;
    if (const std::optional<int> failed = LoadProjectOrReport(absolute, data))
        return *failed;
    const QString cli = QCoreApplication::applicationFilePath();
    // The program's own path is checked too, as the service unit names it.
    if (!fitsInUnitFiles({absolute, when, cli}))
        return ExitCannotStart;
    if (const platform::Result<platform::CalendarCheck> check = platform::CheckCalendarExpression(when); !check) {
        PrintText(stderr, FormatStr(TextId::CalendarRefused, {when, platform::Describe(check.error())}));
        return ExitCannotStart;
    }
    // The unit name comes from the project path, so adding the same project again overwrites its
    // units instead of making a second pair.
    const ScheduledRun run{ScheduleUnitName(absolute), absolute, when};
    const QString base = folder + u'/' + run.UnitName;
    // The service first: a timer must never start a unit that does not exist yet.
    if (!QDir().mkpath(folder) || !writeUnit(base + QStringLiteral(".service"), ServiceUnitText(cli, absolute))
        || !writeUnit(base + QStringLiteral(".timer"), TimerUnitText(run)))
        return ExitCannotStart;
    // A timer already running for this project is started anew, so that a changed time
    // counts from now on.
    const QString timer = run.UnitName + QStringLiteral(".timer");
    // daemon-reload comes first so that systemd reads the files just written before enable and
    // restart use them; the first failing step ends the chain and leaves the written files in
    // place.
    if (!systemctl({QStringLiteral("daemon-reload")}) || !systemctl({QStringLiteral("enable"), timer})
        || !systemctl({QStringLiteral("restart"), timer}))
        return ExitCannotStart;
    PrintText(stdout, FormatStr(TextId::ScheduleAdded, {absolute, when, run.UnitName}));
    return ExitSuccess;
}

// Every step is tried even after one failed, so that as little as possible of the schedule
// stays behind; the status says whether all of it is gone.
int removeSchedule(const QString &folder, const QString &project)
{
    const QString absolute = QFileInfo(project).absoluteFilePath();
    const QString unit = ScheduleUnitName(absolute);
    const QString timer = folder + u'/' + unit + QStringLiteral(".timer");
    const QString service = folder + u'/' + unit + QStringLiteral(".service");
    // Finding neither unit file means the project was never scheduled, which is reported as an
    // error.
    if (!QFileInfo::exists(timer) && !QFileInfo::exists(service)) {
        PrintText(stderr, FormatStr(TextId::NoSchedule, {absolute}));
        return ExitCannotStart;
    }
    // Each helper prints its own failure; placing the call before && complete keeps a later step
    // from being skipped once complete is false.
    bool complete = systemctl({QStringLiteral("disable"), QStringLiteral("--now"), unit + QStringLiteral(".timer")});
    // Without a running manager, disabling fails and would leave the link that starts the
    // timer at the next log-in.
    complete = removeFile(folder + QStringLiteral("/timers.target.wants/") + unit + QStringLiteral(".timer")) && complete;
    complete = removeFile(timer) && complete;
    complete = removeFile(service) && complete;
    // The reload comes last so that systemd drops the units whose files are now gone.
    complete = systemctl({QStringLiteral("daemon-reload")}) && complete;
    if (complete)
        PrintText(stdout, FormatStr(TextId::ScheduleRemoved, {absolute, unit}));
    return complete ? ExitSuccess : ExitCannotStart;
}

std::vector<ScheduledRun> readSchedules(const QString &folder)
{
    std::vector<ScheduledRun> runs;
    // Only files matching the unit name pattern are read, sorted by name; one that cannot be
    // opened or that ReadTimerUnit rejects is skipped without a message.
    const QStringList timers = QDir(folder).entryList({QStringLiteral("zelvaron-run-*.timer")}, QDir::Files, QDir::Name);
    for (const QString &name : timers) {
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (std::optional<ScheduledRun> run = ReadTimerUnit(QFileInfo(name).completeBaseName(), file.readAll()))
            runs.push_back(std::move(*run));
    }
    return runs;
}

int listSchedules(const QString &folder)
{
    for (const ScheduledRun &run : readSchedules(folder))
        PrintText(stdout, run.When + u'\t' + run.Project + u'\t' + run.UnitName + QStringLiteral(".timer"));
    return ExitSuccess;
}

} // namespace

int ScheduleCommand(const QStringList &arguments)
{
    QStringList rest = arguments;
    const bool list = TakeSwitch(rest, QStringLiteral("--list"));
    const bool remove = TakeSwitch(rest, QStringLiteral("--remove"));
    // --list takes no operand, --remove takes the project, and adding takes the project and the
    // time.
    const int operands = list ? 0 : remove ? 1 : 2;
    const std::optional<QStringList> parsed = ParseOperands(kCommand, rest, operands, operands);
    // With both switches the operand count is zero and parsing can succeed, so the conflict gets
    // its own message here; a failed parse has printed its own already.
    if (!parsed || (list && remove)) {
        if (parsed)
            PrintText(stderr, FormatStr(TextId::InvalidArguments, {kCommand}));
        return ExitCannotStart;
    }
    const QString folder = unitFolder();
    if (folder.isEmpty()) {
        PrintText(stderr, LoadStr(TextId::UnitFolderUnknown));
        return ExitCannotStart;
    }
    if (list)
        return listSchedules(folder);
    if (remove)
        return removeSchedule(folder, parsed->front());
    return addSchedule(folder, parsed->front(), parsed->at(1));
}

} // namespace cli
