#include "controls/DesktopPrompts.h"
#include "mainwindow/CZelvaronApp.h"
#include "platform/StopSignals.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The dialogs Qt itself draws (the file dialogs among them) speak German where Qt's own
// German texts are installed.
void loadQtTexts(QApplication &app, QTranslator &translator)
{
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}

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
    loadQtTexts(app, qtTexts);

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
