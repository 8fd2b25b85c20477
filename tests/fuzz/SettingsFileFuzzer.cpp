// The per-user settings file: every value the program reads, and a rewrite of the file.
#include "FuzzScratch.h"

#include "model/CSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    model::CSettings settings(WriteScratchFile(QStringLiteral("settings.ini"), data, size));
    for (const model::PlacementWindow window :
         {model::PlacementWindow::MainFrame, model::PlacementWindow::Help, model::PlacementWindow::StreamViewer})
        (void)settings.ReadPlacement(window);
    (void)settings.TempPath();
    (void)settings.ReadStreamViewer();
    (void)settings.ReadDirectoryRights();
    (void)settings.TitleBrush();
    (void)settings.TitleFont();
    (void)settings.PreviewPages();
    const QStringList recent = settings.RecentFiles();
    FuzzCheck(recent.size() <= model::CSettings::RecentFileCount, "too many recent files");

    // A rewrite keeps every other value and gives back what was written.
    const QString value = QStringLiteral("/tmp/ä b");
    if (settings.WriteTempPath(value)) {
        FuzzCheck(settings.TempPath() == value, "a written value read back differently");
        FuzzCheck(settings.RecentFiles() == recent, "a rewrite changed another value");
    }
    return 0;
}
