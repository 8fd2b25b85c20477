/*
 * Parses the arguments in one pass: each one is classified as a switch or a plain argument, and
 * parseSwitch fills the batch flag, the two status texts or the list of other switches. Status
 * texts travel as single arguments with U+2028 in place of CR LF and are restored here.
 */
#include "model/CMyCommandLineInfo.h"

#include "model/AsciiCase.h"

namespace model {

namespace {

const QString batchPrefix = QStringLiteral("batch");
const QString okPrefix = QStringLiteral("msg_ok=");
const QString errorPrefix = QStringLiteral("msg_feh=");
const QString crLf = QStringLiteral("\r\n");
constexpr QChar lineSeparator(0x2028);

QString decodeStatusText(QString text)
{
    // Every U+2028 becomes CR LF, including one the text contained by itself.
    return text.replace(lineSeparator, crLf);
}

// After a leading "/", only a known switch makes a switch; everything else is an absolute path.
// A slash after "batch" marks a path such as "/batch/project.zelv", while the status texts may
// contain any character.
bool isSlashSwitch(QStringView rest)
{
    // The status prefixes are checked first, so "/msg_ok=a/b" is a switch. "/batch" and "/batchx"
    // are switches, while "/batch/project.zelv" is a path.
    if (StartsWithIgnoringAsciiCase(rest, okPrefix) || StartsWithIgnoringAsciiCase(rest, errorPrefix))
        return true;
    return StartsWithIgnoringAsciiCase(rest, batchPrefix) && !rest.contains(u'/');
}

} // namespace

CMyCommandLineInfo CMyCommandLineInfo::Parse(const QStringList &arguments)
{
    CMyCommandLineInfo info;
    for (const QString &argument : arguments) {
        // Any argument starting with "-" is a switch; a lone "-" lands in OtherSwitches as an
        // empty text.
        const bool dashSwitch = argument.startsWith(u'-');
        const bool slashSwitch = argument.startsWith(u'/') && isSlashSwitch(QStringView(argument).mid(1));
        if (dashSwitch || slashSwitch) {
            info.parseSwitch(argument.mid(1));
            continue;
        }
        info.Plain.append(argument);
        // Only the first plain argument sets the file and the open command; later ones are kept
        // only in Plain.
        if (info.Plain.size() == 1) {
            info.FileName = argument;
            info.Command = ShellCommand::FileOpen;
        }
    }
    return info;
}

QString CMyCommandLineInfo::EncodeStatusText(const QString &text)
{
    return QString(text).replace(crLf, QString(lineSeparator));
}

void CMyCommandLineInfo::parseSwitch(const QString &text)
{
    // Prefix matching makes "batchmode" set Batch as well; a repeated status switch overwrites the
    // earlier text.
    if (StartsWithIgnoringAsciiCase(text, batchPrefix))
        Batch = true;
    else if (StartsWithIgnoringAsciiCase(text, okPrefix))
        OkText = decodeStatusText(text.mid(okPrefix.size()));
    else if (StartsWithIgnoringAsciiCase(text, errorPrefix))
        ErrorText = decodeStatusText(text.mid(errorPrefix.size()));
    else
        OtherSwitches.append(text);
}

CMyCommandLineInfo::StatusMode CMyCommandLineInfo::GetStatusMode() const
{
    if (!OkText.isEmpty())
        return StatusMode::Ok;
    return ErrorText.isEmpty() ? StatusMode::None : StatusMode::Error;
}

QString CMyCommandLineInfo::StatusText() const
{
    return OkText.isEmpty() ? ErrorText : OkText;
}

} // namespace model
