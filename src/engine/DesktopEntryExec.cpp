/*
 * Builds the Exec value of a desktop entry from an argument list. Each argument is wrapped in
 * double quotes, with its special characters backslashed and its percent signs doubled. The quoted
 * arguments are joined by single blanks, and the whole line is then escaped once more as a string
 * value.
 */
#include "engine/DesktopEntryExec.h"

namespace {

// Inside the quotes of an Exec argument these four characters take a backslash.
bool needsQuoteEscape(QChar c)
{
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// Worked example: the argument a"b%c becomes "a\"b%%c" here, and DesktopEntryString then turns
// that backslash into two.
QString quotedArgument(const QString &argument)
{
    QString quoted(u'"');
    for (const QChar c : argument) {
        if (needsQuoteEscape(c))
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%';
    }
    return quoted + u'"';
}

} // namespace

QString DesktopEntryString(const QString &text)
{
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u' ' && i == 0)
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QString DesktopEntryExec(const QStringList &arguments)
{
    QStringList quoted;
    for (const QString &argument : arguments)
        quoted.append(quotedArgument(argument));
    return DesktopEntryString(quoted.join(u' '));
}
