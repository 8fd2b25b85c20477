/*
 * Reads the Exec line of a desktop entry and splits it into the program and arguments a launcher
 * would start. execValue finds the line, unescapeStringValue undoes the string escapes, splitExec
 * splits it on spaces and removes the quoting, and expandFieldCodes turns %% into %. Each rule the
 * entry breaks is reported through a non-fatal gtest expectation, so parsing goes on and the
 * calling test fails.
 */
#include "support/DesktopEntryArguments.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Reads a desktop entry's Exec value the way a launcher must: first the escapes of a string
// value, then the quoting of the arguments, then the field codes. A rule broken by the entry
// fails the test instead of guessing.
QString unescapeStringValue(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash as the very last character has nothing to escape and is kept as it stands.
        if (value.at(i) != u'\\' || i + 1 == value.size()) {
            text += value.at(i);
            continue;
        }
        const QChar next = value.at(++i);
        if (next == u's')
            text += u' ';
        else if (next == u'n')
            text += u'\n';
        else if (next == u't')
            text += u'\t';
        else if (next == u'r')
            text += u'\r';
        else if (next == u'\\')
            text += u'\\';
        else
            text += QString(u'\\') + next; // not a string escape: left for the quoting rules
    }
    return text;
}

QString expandFieldCodes(const QString &argument)
{
    QString expanded;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument.at(i) != u'%') {
            expanded += argument.at(i);
            continue;
        }
        // Only %% is accepted; any other field code, or a lone % at the end, fails the test, but a
        // % is appended and the next character skipped either way, so "100%%" gives "100%".
        EXPECT_TRUE(i + 1 < argument.size() && argument.at(i + 1) == u'%') << "a field code in " << argument.toStdString();
        expanded += u'%';
        ++i;
    }
    return expanded;
}

QStringList splitExec(const QString &exec)
{
    // A double quote starts quoting, so only the other characters here fail the test when they
    // appear outside quotes.
    const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // A run of spaces yields no empty arguments because inArgument is only set by a non-space
        // character, while a quoted "" does yield an empty one.
        if (c == u' ') {
            if (inArgument)
                arguments.append(expandFieldCodes(current));
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c != u'"') {
            EXPECT_FALSE(reserved.contains(c)) << "unquoted reserved character in " << exec.toStdString();
            current += c;
            continue;
        }
        // Inside quotes a backslash may escape only ", `, $ or a backslash, and the escaped
        // character is kept without its backslash, so "a\"b" gives a"b.
        for (++i; i < exec.size() && exec.at(i) != u'"'; ++i) {
            if (exec.at(i) == u'\\') {
                ++i;
                EXPECT_TRUE(i < exec.size() && QStringLiteral("\"`$\\").contains(exec.at(i))) << exec.toStdString();
            } else {
                EXPECT_FALSE(QStringLiteral("`$").contains(exec.at(i))) << "unescaped in quotes: " << exec.toStdString();
            }
            if (i < exec.size())
                current += exec.at(i);
        }
        // The loop stops on the closing quote, which the outer ++i then skips; reaching the end
        // instead means the quote was never closed.
        EXPECT_LT(i, exec.size()) << "unterminated quote in " << exec.toStdString();
    }
    if (inArgument)
        arguments.append(expandFieldCodes(current));
    return arguments;
}

QString execValue(const QString &entryPath)
{
    QFile file(entryPath);
    // A file that cannot be opened yields an empty Exec value and so no arguments, which leaves
    // the caller's checks to fail.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Lines are split on \n alone, so a carriage return in any line up to Exec shows a raw line
    // break written into the entry.
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(u'\r')) << "a raw line break in the entry";
        if (line.startsWith(QStringLiteral("Exec=")))
            return line.mid(5);
    }
    return {};
}

} // namespace

QStringList DesktopEntryArguments(const QString &entryPath)
{
    // Order matters: a doubled backslash in the file becomes one backslash, which the quoting
    // rules then read as an escape.
    return splitExec(unescapeStringValue(execValue(entryPath)));
}
