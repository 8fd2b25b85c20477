/*
 * Builds a socket path per user and display: in XDG_RUNTIME_DIR when it is an absolute path, else
 * in the temporary folder with the user id added to the name.
 */
#include "platform/SessionSocket.h"

#include "platform/FileName.h"

#include <QDir>

#include <unistd.h>

namespace platform {

namespace {

QString displayName()
{
    QString display = DecodeFileName(qgetenv("WAYLAND_DISPLAY"));
    if (display.isEmpty())
        display = DecodeFileName(qgetenv("DISPLAY"));
    QString safe;
    // Each character that is not an ASCII letter or digit becomes an underscore, so ":0" gives
    // "_0" and "wayland-0" gives "wayland_0".
    for (const QChar c : display)
        safe.append(c.isLetterOrNumber() && c.unicode() < 0x80 ? c : u'_');
    return safe;
}

} // namespace

QString SessionSocketPath(const QString &name)
{
    const QString runtime = DecodeFileName(qgetenv("XDG_RUNTIME_DIR"));
    // A relative or empty runtime folder is ignored in favour of the temporary folder.
    const bool privateFolder = !runtime.isEmpty() && QDir::isAbsolutePath(runtime);
    QString file = name;
    if (!privateFolder)
        file += u'-' + QString::number(::getuid());
    if (const QString display = displayName(); !display.isEmpty())
        file += u'-' + display;
    file += QStringLiteral(".socket");
    return (privateFolder ? runtime : QDir::tempPath()) + u'/' + file;
}

} // namespace platform
