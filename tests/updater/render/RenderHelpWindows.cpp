// Renders the windows of the "Hilfe" menu to PNG files, for looking at them without a display:
//   help_render <output directory>
// writes help-window.png, about-box.png and update-*.png (the update program's main states).

#include "controls/DesktopPrompts.h"
#include "engine/SummaryLines.h"
#include "mainwindow/CAboutDlg.h"
#include "mainwindow/CDlgHilfe.h"
#include "model/CSettings.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "updater/UpdateChannel.h"
#include "updater/UpdateCheck.h"
#include "updater/UpdateWindow.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Shows the window before grabbing it so that it is laid out and painted, prints the target path
// so a run lists every file it writes, and returns whether the PNG could be saved.
bool save(QWidget &window, const QDir &output, const char *name)
{
    window.show();
    const QString path = output.filePath(QString::fromLatin1(name));
    std::printf("%s\n", qPrintable(path));
    return window.grab().save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // With no argument the images go to the system's temporary directory.
    const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    QTemporaryDir scratch;
    // Points the XDG configuration directory into the scratch directory before InitAppSettings
    // runs, so that any settings looked up there come from an empty, throwaway place.
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toLocal8Bit());
    model::InitAppSettings();
    bool saved = true;

    CDlgHilfe help;
    help.resize(640, 520);
    // Calling save before the && keeps one failed image from skipping the windows after it; saved
    // only collects the outcome for the exit code.
    saved = save(help, output, "help-window.png") && saved;

    DesktopPrompts prompts;
    CAboutDlg about(prompts, QStringLiteral("/home/anna/Sicherung.zelv"), BuiltAboutLinks());
    saved = save(about, output, "about-box.png") && saved;

    UpdateChannel channel;
    // Builds a fresh UpdateCheck and UpdateWindow for each image, sharing only the channel, so no
    // state carries over; the lambda emits the signals that move the window into one state before
    // it is grabbed.
    const auto stateOf = [&](const char *name, const std::function<void(UpdateCheck &, UpdateWindow &)> &state) {
        UpdaterSettings settings;
        settings.DownloadFolder = scratch.path();
        UpdateCheck check(settings);
        UpdateWindow window(check, channel, ProgramVersionText());
        state(check, window);
        return save(window, output, name);
    };
    const QString notes = QStringLiteral("Neu in Version 1.1.0:\n- Schnelleres Komprimieren\n- Hilfe für zelvaron-cli");
    // No signal at all leaves the window in the state it starts in.
    saved = stateOf("update-checking.png", [](UpdateCheck &, UpdateWindow &) {}) && saved;
    saved = stateOf("update-no-source.png", [](UpdateCheck &check, UpdateWindow &) { emit check.NoSource(); }) && saved;
    saved = stateOf("update-up-to-date.png",
                    [](UpdateCheck &check, UpdateWindow &) { emit check.UpToDate(ProgramVersionText()); }) && saved;
    saved = stateOf("update-new-version.png", [&](UpdateCheck &check, UpdateWindow &) {
        emit check.NewVersion(QStringLiteral("1.1.0"), notes);
    }) && saved;
    // The download state needs the offer first, then the install click, then 4200 of 10000 bytes
    // reported, which is 42 percent.
    saved = stateOf("update-downloading.png", [&](UpdateCheck &check, UpdateWindow &window) {
        emit check.NewVersion(QStringLiteral("1.1.0"), notes);
        window.InstallButton().click();
        emit check.Progress(4200, 10000);
    }) && saved;
    saved = stateOf("update-checksum-failed.png", [&](UpdateCheck &check, UpdateWindow &) {
        emit check.NewVersion(QStringLiteral("1.1.0"), notes);
        emit check.Failed(LoadStr(TextId::UpdaterChecksum));
    }) && saved;
    // Exit code 1 if any image could not be saved.
    return saved ? 0 : 1;
}
