#pragma once

#include <QStringList>

// The program and arguments that the "Exec" line of the desktop entry at `entryPath` starts,
// read as a launcher must read them: first the escapes of a string value, then the quoting of
// the arguments, then the field codes. A rule the entry breaks fails the calling test.
QStringList DesktopEntryArguments(const QString &entryPath);
