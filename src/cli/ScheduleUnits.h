#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cli {

// The systemd user units of a scheduled backup: a timer that starts a service at the calendar
// events of its schedule, and the service that runs "zelvaron-cli run PROJECT".

// A scheduled backup as its timer records it.
struct ScheduledRun {
    QString UnitName; // without ".timer" or ".service"
    QString Project;  // absolute path
    QString When;     // the OnCalendar= expression
};

// The unit name of a project's schedule: "zelvaron-run-" + the file name's letters and digits
// + a hash of the absolute path, so that two projects of the same name in different folders
// get their own timers and the same project always gets the same one.
QString ScheduleUnitName(const QString &absoluteProject);

// True when a unit file can hold `text` as one line: UTF-8 without control characters and
// without a backslash at its end, which would continue the line.
bool FitsInUnitFile(const QString &text);

// The service unit that runs the program at `cliPath` on `absoluteProject`.
QByteArray ServiceUnitText(const QString &cliPath, const QString &absoluteProject);

// The timer unit that starts the service at `when`; a missed start is made up at the next
// start of the user's service manager.
QByteArray TimerUnitText(const ScheduledRun &run);

// The schedule a timer file written by TimerUnitText holds; none for any other file.
std::optional<ScheduledRun> ReadTimerUnit(const QString &unitName, const QByteArray &text);

} // namespace cli
