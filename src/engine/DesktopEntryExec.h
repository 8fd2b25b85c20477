#pragma once

#include <QStringList>

// The value of a desktop entry's "Exec" key that starts `arguments` (the program first)
// exactly as given: every argument is quoted by the entry's rules, percent signs are doubled
// so that none reads as a field code, and the result is escaped as a string value. Arguments
// must not contain line breaks, which a value cannot hold.
QString DesktopEntryExec(const QStringList &arguments);

// `text` escaped as a string value of a desktop entry (backslash, tab, line breaks, a
// leading blank).
QString DesktopEntryString(const QString &text);
