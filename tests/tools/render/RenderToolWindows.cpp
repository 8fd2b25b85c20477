// Renders the three tool windows to PNG files, for looking at them without a display:
//   tools_render <output directory>
// writes tool-streams.png (after a scan of a small sample tree), tool-rights.png (after a
// copy onto a new target) and tool-replace.png (after a replacement in a sample project).
// Settings and sample files live in a temporary folder that is removed afterwards.

#include "model/CSettings.h"
#include "tools/CDlgChangeString.h"
#include "tools/CDlgFilerechte.h"
#include "tools/CDlgStreams.h"

#include "mainwindow/render/RenderPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/xattr.h>

#include <cstdio>

namespace {

// Writes the content whole and, when an attribute name is given, sets that extended attribute on
// the file; returns false on any failed step, and with no attribute the write alone decides.
bool WriteSample(const QString &path, const QByteArray &content, const char *attribute = nullptr,
                 const QByteArray &value = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return !attribute
        || ::setxattr(QFile::encodeName(path).constData(), attribute, value.constData(), size_t(value.size()), 0) == 0;
}

// Shows the window and processes pending events so layout and painting are done before the grab;
// the path is printed whether or not the save succeeds.
bool Save(QWidget &window, const QString &path)
{
    window.show();
    QApplication::processEvents();
    const bool saved = window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    return saved;
}

bool RenderStreams(const QTemporaryDir &sample, IUserPrompts &prompts, const QDir &output)
{
    const QString tree = sample.filePath(QStringLiteral("Dokumente"));
    QDir().mkpath(tree + QStringLiteral("/Briefe"));
    // Each result is combined with "&& ok" placed last, so every sample is still written after an
    // earlier failure.
    bool ok = WriteSample(tree + QStringLiteral("/Bericht.txt"), "Quartalsbericht 2026\r\n", "user.xdg.origin.url",
                          "https://example.org/bericht");
    ok = WriteSample(tree + QStringLiteral("/Foto.jpg"), QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01", 12),
                     "user.xdg.comment", "Urlaub am See") && ok;
    ok = WriteSample(tree + QStringLiteral("/Briefe/Antwort.odt"), QByteArray(200, 'A'), "user.checksum",
                     QByteArray::fromHex("8d777f385d3dfec8815d20f7496026dc")) && ok;
    // Stores the tree as the viewer's path in the settings, so the window opens on it and Start
    // scans it before the grab.
    ok = model::AppSettings().WriteStreamViewer({tree, 1, 0}).has_value() && ok;
    CDlgStreams window(prompts);
    window.findChild<QPushButton *>(QStringLiteral("StartButton"))->click();
    return Save(window, output.filePath(QStringLiteral("tool-streams.png"))) && ok;
}

bool RenderRights(const QTemporaryDir &sample, IUserPrompts &prompts, const QDir &output)
{
    const QString source = sample.filePath(QStringLiteral("Projekte"));
    QDir().mkpath(source);
    // The target under "Sicherung" does not exist yet, so the Copy click creates it and the
    // picture shows that log.
    const bool ok
        = model::AppSettings().WriteDirectoryRights({source, sample.filePath(QStringLiteral("Sicherung/Projekte"))}).has_value();
    CDlgFilerechte window(prompts);
    window.findChild<QPushButton *>(QStringLiteral("CopyButton"))->click();
    return Save(window, output.filePath(QStringLiteral("tool-rights.png"))) && ok;
}

// Builds a project in memory whose paths all begin with "/media/alt" and replaces that prefix by
// "/media/neu" before the grab.
bool RenderReplace(IUserPrompts &prompts, const QDir &output)
{
    model::CProjectData project;
    CListData job;
    job.SourceDir = QStringLiteral("/media/alt/Dokumente");
    job.TargetDir = QStringLiteral("/media/sicherung/Dokumente");
    project.Jobs = {job};
    project.Option.LogFile = QStringLiteral("/media/alt/protokoll.txt");
    project.Pruefdatei.CheckFile = QStringLiteral("/media/alt/pruefdatei.txt");
    CDlgChangeString window(project, prompts);
    window.findChild<QLineEdit *>(QStringLiteral("OldEdit"))->setText(QStringLiteral("/media/alt"));
    window.findChild<QLineEdit *>(QStringLiteral("NewEdit"))->setText(QStringLiteral("/media/neu"));
    window.findChild<QPushButton *>(QStringLiteral("ReplaceButton"))->click();
    return Save(window, output.filePath(QStringLiteral("tool-replace.png")));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Without an argument the pictures go to the system's temporary folder.
    const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    QTemporaryDir sample;
    // XDG_CONFIG_HOME is set and U3_APP_DATA_PATH removed before InitAppSettings, in the same
    // order as in the tool tests' fixture.
    qputenv("XDG_CONFIG_HOME", sample.filePath(QStringLiteral("config")).toLocal8Bit());
    qunsetenv("U3_APP_DATA_PATH");
    model::InitAppSettings();
    RenderPrompts prompts;
    // All three windows are rendered even when one fails, and the exit code is 1 if any step did.
    bool ok = RenderStreams(sample, prompts, output);
    ok = RenderRights(sample, prompts, output) && ok;
    ok = RenderReplace(prompts, output) && ok;
    return ok ? 0 : 1;
}
