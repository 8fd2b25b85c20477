/*
 * Builds a desktop autostart entry whose Exec line starts a program with a run's status text,
 * writes it atomically into the user's configuration folder, and removes it from that folder and
 * from the system's. EntryText wraps StatusText into the entry, and Write is the only writer.
 */
#include "engine/StatusAutostartEntry.h"

#include "engine/DesktopEntryExec.h"
#include "engine/TimeFormat.h"
#include "model/CMyCommandLineInfo.h"
#include "platform/DurableFile.h"
#include "platform/FileSystem.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace StatusAutostartEntry {

namespace {

const QString kEntry = QStringLiteral("autostart/zelvaron-status.desktop");

// An empty or relative folder from the environment is ignored, as the XDG base directory rules
// ask, and the fallback is used instead.
QString absoluteOr(const QString &folder, const QString &fallback)
{
    return !folder.isEmpty() && QDir::isAbsolutePath(folder) ? folder : fallback;
}

// Zero and negative counts both choose the success switch.
QString statusSwitch(int errorCount)
{
    return errorCount < 1 ? QStringLiteral("/msg_ok=") : QStringLiteral("/msg_feh=");
}

} // namespace

QString UserPath()
{
    const QString config = absoluteOr(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath() + QStringLiteral("/.config"));
    return config + u'/' + kEntry;
}

QString SystemPath()
{
    // Only the first colon-separated folder counts; an unset variable gives an empty section and
    // so /etc/xdg.
    const QString first = qEnvironmentVariable("XDG_CONFIG_DIRS").section(u':', 0, 0);
    return absoluteOr(first, QStringLiteral("/etc/xdg")) + u'/' + kEntry;
}

QString StatusText(int errorCount, const QDateTime &when)
{
    const QString date = FormatDateTime(LoadStr(TextId::DateTimeFormat), when);
    const QString count = errorCount < 1 ? LoadStr(TextId::NoErrorsCount) : QString::number(errorCount);
    return FormatStr(TextId::StatusText, {date, count});
}

QString EntryText(int errorCount, const QDateTime &when, const QString &program)
{
    const QString argument
        = statusSwitch(errorCount) + model::CMyCommandLineInfo::EncodeStatusText(StatusText(errorCount, when));
    QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=") + DesktopEntryString(LoadStr(TextId::StatusEntryName)),
        QStringLiteral("Exec=") + DesktopEntryExec({program, argument}),
        QStringLiteral("NoDisplay=true"),
        QStringLiteral("Terminal=false"),
    };
    // The last line ends with a line feed too.
    return lines.join(u'\n') + u'\n';
}

platform::Result<> Write(int errorCount, const QString &program)
{
    const QString path = UserPath();
    // The parent folders are made first, as a fresh account may lack them.
    if (auto made = platform::CreateDirectoryTree(QFileInfo(path).path()); !made)
        return made;
    const QByteArray content = EntryText(errorCount, QDateTime::currentDateTime(), program).toUtf8();
    return platform::WriteFileAtomically(path, content);
}

QStringList Remove()
{
    QStringList left;
    // A missing entry counts as removed; only an existing one that cannot be removed is returned.
    for (const QString &path : {UserPath(), SystemPath()}) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            left.append(path);
    }
    return left;
}

} // namespace StatusAutostartEntry
