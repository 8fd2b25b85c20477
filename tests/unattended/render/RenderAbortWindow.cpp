// Renders the window that aborts a pending shutdown to PNG files, for looking at it without a
// display:
//   unattended_render <output directory>
// writes abort-window.png (the button at rest) and abort-window-pressed.png (held down).

#include "unattended/CDlgAbbrechenShutDown.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    auto *window = new CDlgAbbrechenShutDown({});
    window->show();
    const QString rest = output.filePath(QStringLiteral("abort-window.png"));
    const QString pressed = output.filePath(QStringLiteral("abort-window-pressed.png"));
    bool saved = window->grab().save(rest);
    window->Button().setDown(true);
    saved = window->Button().grab().save(pressed) && saved;
    window->Dismiss();
    std::printf("%s\n%s\n", qPrintable(rest), qPrintable(pressed));
    return saved ? 0 : 1;
}
