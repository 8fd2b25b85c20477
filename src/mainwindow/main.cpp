#include "controls/DesktopPrompts.h"
#include "mainwindow/CZelvaronApp.h"
#include "mainwindow/QtTexts.h"
#include "platform/StopSignals.h"

#include <QApplication>
#include <QTranslator>

namespace {

// The status of a program that SIGINT, SIGTERM or SIGHUP ended, as zelvaron-cli reports it.
constexpr int kExitStoppedBySignal = 4;

// Leaves the event loop from the signal watch's thread. The run window, destroyed with the
// main window after the loop, cancels a run still in progress and waits for its end, so the
// run writes its records and check file as a cancelled one does.
void leaveEventLoop(QApplication &app)
{
    QMetaObject::invokeMethod(&app, [] { QCoreApplication::exit(kExitStoppedBySignal); }, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvaron"));
    QApplication::setDesktopFileName(QStringLiteral("zelvaron"));
    QTranslator qtTexts;
    InstallQtGermanTexts(app, qtTexts); // without them Qt's own texts stay English

    // Made before the main window, so that it outlives the run's end in the window's destructor.
    const platform::StopSignalWatch stop([&app] { leaveEventLoop(app); });
    DesktopPrompts prompts;
    CZelvaronApp zelvaron(prompts);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (zelvaron.InitInstance(arguments) != CZelvaronApp::StartResult::MainWindow)
        return 0;
    const int result = QApplication::exec();
    zelvaron.ExitInstance();
    return result;
}
