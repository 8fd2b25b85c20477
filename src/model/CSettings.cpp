/*
 * Reads and writes the program's per-user settings through one CIniFile, mapping each setting to a
 * fixed section and key and falling back to a default when a value is missing. Writes of settings
 * that belong together run one after another, and FirstFailure reports only the first failure.
 * InitAppSettings decides the file's location once and keeps it in a mutex-guarded global, and
 * AppSettings reads that global to build a fresh CSettings on every call.
 */
#include "model/CSettings.h"

#include "model/SettingsLocation.h"

#include <mutex>

namespace model {

namespace {

// These are the section names stored in the settings file; renaming one makes later reads miss the
// values written under the old name.
const QString keyPosition = QStringLiteral("Position");
const QString sectionGeneral = QStringLiteral("Allgemein");
const QString sectionStreams = QStringLiteral("Streams");
const QString sectionRights = QStringLiteral("Filerechte");
const QString sectionTitle = QStringLiteral("StaticTitelFarben");
const QString sectionRecent = QStringLiteral("Recent File List");
const QString sectionFramework = QStringLiteral("Settings");

// Settings written one after the other are all tried; the first failure is the one reported.
platform::Result<> FirstFailure(const platform::Result<> &earlier, const platform::Result<> &later)
{
    // Both arguments are evaluated before the call, so every write is attempted; a failed earlier
    // result wins, otherwise the later one is passed on.
    return earlier ? later : earlier;
}

QString placementSection(PlacementWindow window)
{
    switch (window) {
    case PlacementWindow::MainFrame:
        return QStringLiteral("Frame");
    case PlacementWindow::Help:
        return QStringLiteral("Hilfe");
    case PlacementWindow::StreamViewer:
        // The stream viewer's placement shares the "Streams" section with its inputs, and the key
        // Position keeps them apart.
        return sectionStreams;
    }
    return QString();
}

QString recentKey(int number)
{
    return QStringLiteral("File%1").arg(number);
}

std::mutex appSettingsLock;
std::optional<QString> appSettingsPath;

} // namespace

CSettings::CSettings(QString path)
    : m_file(std::move(path))
{
}

std::optional<WindowPlacement> CSettings::ReadPlacement(PlacementWindow window) const
{
    const std::optional<QByteArray> bytes = m_file.GetBinary(placementSection(window), keyPosition);
    if (!bytes)
        return std::nullopt;
    std::optional<WindowPlacement> placement = WindowPlacement::FromBytes(*bytes);
    if (placement && placement->ShowCommand == WindowPlacement::ShowMinimized)
        placement->ShowCommand = WindowPlacement::Show;
    return placement;
}

platform::Result<> CSettings::WritePlacement(PlacementWindow window, const WindowPlacement &placement)
{
    WindowPlacement record = placement;
    // The stored record always declares its own size, whatever the caller put in Length; the copy
    // leaves the caller's placement untouched.
    record.Length = WindowPlacement::RecordSize;
    return m_file.WriteBinary(placementSection(window), keyPosition, record.ToBytes());
}

QString CSettings::TempPath() const
{
    return m_file.GetString(sectionGeneral, QStringLiteral("TempPath"));
}

platform::Result<> CSettings::WriteTempPath(const QString &path)
{
    return m_file.WriteString(sectionGeneral, QStringLiteral("TempPath"), path);
}

StreamViewerSettings CSettings::ReadStreamViewer() const
{
    StreamViewerSettings values;
    values.Path = m_file.GetString(sectionStreams, QStringLiteral("Path"));
    // The defaults of StreamViewerSettings are passed as the fallback, so a missing key keeps 1.
    values.SubVerz = m_file.GetInt(sectionStreams, QStringLiteral("SubVerz"), values.SubVerz);
    values.OnlyStreams = m_file.GetInt(sectionStreams, QStringLiteral("OnlyStreams"), values.OnlyStreams);
    return values;
}

platform::Result<> CSettings::WriteStreamViewer(const StreamViewerSettings &values)
{
    platform::Result<> written = m_file.WriteString(sectionStreams, QStringLiteral("Path"), values.Path);
    written = FirstFailure(written, m_file.WriteInt(sectionStreams, QStringLiteral("SubVerz"), values.SubVerz));
    return FirstFailure(written, m_file.WriteInt(sectionStreams, QStringLiteral("OnlyStreams"), values.OnlyStreams));
}

DirectoryRightsSettings CSettings::ReadDirectoryRights() const
{
    return {m_file.GetString(sectionRights, QStringLiteral("QuellVerz")),
            m_file.GetString(sectionRights, QStringLiteral("ZielVerz"))};
}

platform::Result<> CSettings::WriteDirectoryRights(const DirectoryRightsSettings &values)
{
    const platform::Result<> source = m_file.WriteString(sectionRights, QStringLiteral("QuellVerz"), values.QuellVerz);
    return FirstFailure(source, m_file.WriteString(sectionRights, QStringLiteral("ZielVerz"), values.ZielVerz));
}

std::optional<QString> CSettings::TitleBrush() const
{
    return m_file.ReadString(sectionTitle, QStringLiteral("BrushBk"));
}

int CSettings::TitleFont() const
{
    return m_file.GetInt(sectionTitle, QStringLiteral("Schrift"), 0);
}

QStringList CSettings::RecentFiles() const
{
    QStringList files;
    // Only File1 to File16 are read; an empty one, say File3, is skipped and the later entries
    // move up.
    for (int number = 1; number <= RecentFileCount; ++number) {
        const QString file = m_file.GetString(sectionRecent, recentKey(number));
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

platform::Result<> CSettings::WriteRecentFiles(const QStringList &files)
{
    // The section is emptied first so that entries beyond the new list's length do not survive
    // from an earlier write; a failure here is still the one reported.
    platform::Result<> written = m_file.RemoveSection(sectionRecent);
    int number = 0;
    for (const QString &file : files) {
        // Empty entries take no number, and after the 16th the rest are skipped: ["a", "", "b"] is
        // written as File1=a and File2=b.
        if (file.isEmpty() || number == RecentFileCount)
            continue;
        written = FirstFailure(written, m_file.WriteString(sectionRecent, recentKey(++number), file));
    }
    return written;
}

int CSettings::PreviewPages() const
{
    return m_file.GetInt(sectionFramework, QStringLiteral("PreviewPages"), 0);
}

platform::Result<> CSettings::WritePreviewPages(int pages)
{
    // Zero leaves any stored value as it is and counts as success.
    if (pages == 0)
        return {};
    return m_file.WriteInt(sectionFramework, QStringLiteral("PreviewPages"), pages);
}

QStringList WithRecentFile(QStringList files, const QString &path)
{
    // Paths compare exactly, case included. Example: [a, b, c] with b gives [b, a, c]; a new path
    // on a full list of 16 pushes out the last one.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > CSettings::RecentFileCount)
        files.removeLast();
    return files;
}

void InitAppSettings()
{
    // The file is prepared outside the lock, so the lock is held only while the path is stored;
    // the last of several calls wins.
    const QString path = PrepareSettingsFile(SettingsEnvironment::FromProcess(),
                                             QString::fromUtf16(SettingsProgramName));
    std::lock_guard<std::mutex> guard(appSettingsLock);
    appSettingsPath = path;
}

CSettings AppSettings()
{
    std::lock_guard<std::mutex> guard(appSettingsLock);
    // The path is copied under the lock, and each call returns its own CSettings on that path.
    if (appSettingsPath)
        return CSettings(*appSettingsPath);
    // Not decided yet: the location follows the environment as it is now, and no folder is
    // created, since creating folders is the start-up's business.
    return CSettings(SettingsFilePath(SettingsEnvironment::FromProcess(), QString::fromUtf16(SettingsProgramName)));
}

} // namespace model
