#include "cli/ScheduleUnits.h"

#include "platform/FileName.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringList>

namespace cli {

namespace {

const QString kProjectComment = QStringLiteral("# zelvaron-cli schedule: ");
const QString kCalendarKey = QStringLiteral("OnCalendar=");

// Unit files expand "%" specifiers everywhere and "$" variables on command lines.
QString withoutSpecifiers(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'%', QStringLiteral("%%"));
    return escaped;
}

// One word of ExecStart=, quoted so that blanks, quotes, backslashes, "%" and "$" in a path
// stay part of it.
QString commandWord(const QString &word)
{
    QString escaped = withoutSpecifiers(word);
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    escaped.replace(u'$', QStringLiteral("$$"));
    return u'"' + escaped + u'"';
}

QString nameLetters(const QString &absoluteProject)
{
    QString letters;
    for (const QChar c : QFileInfo(absoluteProject).completeBaseName()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        letters.append(plain ? c : u'_');
    }
    return letters.left(40);
}

} // namespace

QString ScheduleUnitName(const QString &absoluteProject)
{
    const QByteArray hash =
        QCryptographicHash::hash(platform::EncodeFileName(absoluteProject), QCryptographicHash::Sha256).toHex().left(10);
    return QStringLiteral("zelvaron-run-") + nameLetters(absoluteProject) + u'-' + QString::fromLatin1(hash);
}

bool FitsInUnitFile(const QString &text)
{
    // A backslash at the end of a line joins the next line to it.
    if (text.endsWith(u'\\'))
        return false;
    // A lone surrogate is a byte of a name that is not UTF-8 (platform/FileName.h).
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x20 || unit == 0x7F)
            return false;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(unit))
            return false;
    }
    return true;
}

QByteArray ServiceUnitText(const QString &cliPath, const QString &absoluteProject)
{
    const QStringList lines{
        kProjectComment + absoluteProject,
        QStringLiteral("[Unit]"),
        QStringLiteral("Description=Zelvaron: ") + withoutSpecifiers(QFileInfo(absoluteProject).fileName()),
        QString(),
        QStringLiteral("[Service]"),
        QStringLiteral("Type=oneshot"),
        QStringLiteral("ExecStart=") + commandWord(cliPath) + QStringLiteral(" run ") + commandWord(absoluteProject),
        // Stopping the unit sends SIGTERM to the program only; it ends the run like a
        // cancelled one and needs the time to write its records and the check file.
        QStringLiteral("KillMode=mixed"),
        QStringLiteral("TimeoutStopSec=10min"),
        QStringLiteral("Nice=10"),
    };
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QByteArray TimerUnitText(const ScheduledRun &run)
{
    const QStringList lines{
        kProjectComment + run.Project,
        QStringLiteral("[Unit]"),
        QStringLiteral("Description=Zelvaron: ") + withoutSpecifiers(QFileInfo(run.Project).fileName()),
        QString(),
        QStringLiteral("[Timer]"),
        kCalendarKey + run.When,
        QStringLiteral("Persistent=true"),
        QStringLiteral("Unit=") + run.UnitName + QStringLiteral(".service"),
        QString(),
        QStringLiteral("[Install]"),
        QStringLiteral("WantedBy=timers.target"),
    };
    return (lines.join(u'\n') + u'\n').toUtf8();
}

std::optional<ScheduledRun> ReadTimerUnit(const QString &unitName, const QByteArray &text)
{
    ScheduledRun run;
    run.UnitName = unitName;
    for (const QString &line : QString::fromUtf8(text).split(u'\n')) {
        if (line.startsWith(kProjectComment))
            run.Project = line.mid(kProjectComment.size());
        else if (line.startsWith(kCalendarKey))
            run.When = line.mid(kCalendarKey.size());
    }
    if (run.Project.isEmpty() || run.When.isEmpty())
        return std::nullopt;
    return run;
}

} // namespace cli
