/*
 * Finds where the settings file lives from three environment values and creates its folder.
 * FromProcess collects the values. SettingsFolder prefers U3AppDataPath, else the user config
 * folder plus the program name. SettingsFilePath appends the ini name to that folder, or uses the
 * bare name when no folder is known. PrepareSettingsFile creates the folder before returning that
 * path.
 */
#include "model/SettingsLocation.h"

#include "platform/FileName.h"

#include <QDir>

namespace model {

namespace {

QString environmentPath(const char *name)
{
    // qgetenv gives the raw bytes, and DecodeFileName turns them into a QString.
    return platform::DecodeFileName(qgetenv(name));
}

} // namespace

QString UserConfigFolder(const SettingsEnvironment &environment)
{
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (!environment.XdgConfigHome.isEmpty() && QDir::isAbsolutePath(environment.XdgConfigHome))
        return environment.XdgConfigHome;
    // With HOME unknown as well the result is empty: an XDG_CONFIG_HOME of "cfg" and no HOME give
    // an empty folder.
    return environment.Home.isEmpty() ? QString() : environment.Home + QStringLiteral("/.config");
}

SettingsEnvironment SettingsEnvironment::FromProcess()
{
    SettingsEnvironment environment;
    environment.U3AppDataPath = environmentPath("U3_APP_DATA_PATH");
    environment.XdgConfigHome = environmentPath("XDG_CONFIG_HOME");
    environment.Home = environmentPath("HOME");
    if (environment.Home.isEmpty())
        environment.Home = QDir::homePath();
    return environment;
}

QString SettingsFolder(const SettingsEnvironment &environment, const QString &programName)
{
    if (!environment.U3AppDataPath.isEmpty())
        return environment.U3AppDataPath;
    const QString config = UserConfigFolder(environment);
    return config.isEmpty() ? QString() : config + u'/' + programName;
}

QString SettingsFilePath(const SettingsEnvironment &environment, const QString &programName)
{
    const QString folder = SettingsFolder(environment, programName);
    const QString fileName = programName + QStringLiteral(".ini");
    // Without a folder the bare name is relative to the current working directory.
    return folder.isEmpty() ? fileName : folder + u'/' + fileName;
}

QString PrepareSettingsFile(const SettingsEnvironment &environment, const QString &programName)
{
    const QString folder = SettingsFolder(environment, programName);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return SettingsFilePath(environment, programName);
}

} // namespace model
