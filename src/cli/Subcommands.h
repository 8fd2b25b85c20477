#pragma once

#include <QStringList>

namespace cli {

// The subcommands of zelvaron-cli. Each gets the arguments after its name and returns the
// exit status (ExitStatus.h); messages go to stdout, problems to stderr.

// Runs every active job of the project as an unattended run does.
int RunCommand(const QStringList &arguments);
// Cancels the shutdown or restart a run scheduled.
int CancelShutdownCommand(const QStringList &arguments);
// Runs the files of a Kopierdatei: the one given, or the project's.
int RetryCommand(const QStringList &arguments);
// Prints the project as JSON.
int ShowCommand(const QStringList &arguments);
// Reads the project as JSON from stdin and writes the project file.
int SaveCommand(const QStringList &arguments);
// Prints record files as UTF-8 with LF line ends.
int CatCommand(const QStringList &arguments);
// Writes, lists or removes the systemd user timer that runs a project.
int ScheduleCommand(const QStringList &arguments);

// Lists the streams of the files of a directory, one tab-separated row per stream.
int StreamsCommand(const QStringList &arguments);
// Copies the security settings of one directory onto another.
int CopyRightsCommand(const QStringList &arguments);
// Replaces a string in a project's jobs, record-file paths and record-file contents.
int ReplaceCommand(const QStringList &arguments);

// Picks the subcommand named by the first argument; an unknown one is a usage error. With
// "--help" among its arguments, the subcommand's own help is printed instead.
int RunSubcommand(const QStringList &arguments);

} // namespace cli
