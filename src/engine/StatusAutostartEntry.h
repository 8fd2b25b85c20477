#pragma once

#include "platform/Result.h"

#include <QDateTime>
#include <QStringList>

// The autostart entry "autostart/zelvaron-status.desktop" that shows the status of the last run
// at the next log-in. It is written in the running user's own configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), also for root: an entry in the system's folder would
// show every user the status and none of them could remove it.
namespace StatusAutostartEntry {

QString UserPath();
// The same entry in the system's folder (the first of $XDG_CONFIG_DIRS, else /etc/xdg): never
// written, but removed where found, as it would show the status to every user.
QString SystemPath();

// The status text of a run with `errorCount` errors that ended at `when` (three lines).
QString StatusText(int errorCount, const QDateTime &when);
// The whole entry: it starts `program` with "/msg_ok=" or "/msg_feh=" and the status text.
QString EntryText(int errorCount, const QDateTime &when, const QString &program);

// Writes the entry for a run that ended now with `errorCount` errors, replacing the entry of
// an earlier run; `program` is the desktop program that will show the status.
[[nodiscard]] platform::Result<> Write(int errorCount, const QString &program);

// Removes the entry from both places, so that the status is shown once. A place the user may
// not write keeps its entry; the paths of entries that are left are returned.
QStringList Remove();

} // namespace StatusAutostartEntry
