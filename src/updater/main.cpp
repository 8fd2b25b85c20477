// zelvaron-update: looks for a newer Zelvaron at the update source of the settings, downloads
// and checks its package and hands it to the system's installer. The program starts it from a
// copy in a private temporary folder and talks to it over a socket in that folder.

#include "engine/SummaryLines.h"
#include "model/CSettings.h"
#include "platform/StopSignals.h"
#include "updater/UpdateChannel.h"
#include "updater/UpdateCheck.h"
#include "updater/UpdateWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A logout or a service manager ends the update program as its window's close does, so that
// it still reports its end and the program deletes its copy.
void leaveEventLoop(QApplication &app)
{
    QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Watched before the socket listens: once the program has found the socket, a stop signal
    // takes this way.
    const platform::StopSignalWatch stop([&app] { leaveEventLoop(app); });
    model::InitAppSettings();
    const QString folder = QCoreApplication::applicationDirPath();
    // Started from where the package installed it (not by the program), the download goes to a
    // folder of its own.
    QTemporaryDir ownFolder;
    const QString downloads = QFileInfo(folder).isWritable() ? folder : ownFolder.path();

    UpdateChannel channel;
    channel.Listen(folder);
    UpdateCheck check(ReadUpdaterSettings(downloads));
    UpdateWindow window(check, channel, ProgramVersionText());
    window.show();
    check.Check(ProgramVersionText());
    const int status = app.exec();
    channel.ReportEnd(QCoreApplication::applicationFilePath());
    return status;
}
