/*
 * Runs the three update steps on one QNetworkAccessManager. Check fetches the manifest from the
 * configured source and compares versions. Download streams the package into a QSaveFile while
 * hashing it, and Install runs the configured installer command on the saved file. Download uses
 * the manifest stored by a successful Check. m_package is non-null only while a download is
 * running, and each handler tests it so that replies after a failure are ignored. Failures of any
 * step arrive through Failed with a text built from TextId strings.
 */
#include "updater/UpdateCheck.h"

#include "engine/SettingsAccessor.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSaveFile>

namespace {

// Upper bound in bytes for the manifest: a larger reply is aborted while it arrives and is read
// only up to this size.
constexpr qint64 kManifestLimit = 64 * 1024;

QString describe(const QUrl &url)
{
    return url.toDisplayString();
}

} // namespace

UpdaterSettings ReadUpdaterSettings(const QString &downloadFolder)
{
    UpdaterSettings settings;
    // Empty values keep the defaults: no source, and the installer named in UpdaterSettings.
    const QString source = ReadSettingsText(QStringLiteral("Update"), QStringLiteral("Url"));
    if (!source.isEmpty())
        settings.Source = QUrl(source);
    const QString installer = ReadSettingsText(QStringLiteral("Update"), QStringLiteral("Installer"));
    if (!installer.isEmpty())
        settings.Installer = installer;
    settings.DownloadFolder = downloadFolder;
    return settings;
}

UpdateCheck::UpdateCheck(UpdaterSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
    // A redirect may not lead from https to plain http.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

UpdateCheck::~UpdateCheck() = default;

QNetworkReply *UpdateCheck::get(const QUrl &url)
{
    QNetworkRequest request(url);
    // Every request goes to the network, so a cached manifest cannot hide a newer version.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return m_network.get(request);
}

void UpdateCheck::Check(const QString &runningVersion)
{
    if (m_settings.Source.isEmpty()) {
        emit NoSource();
        return;
    }
    if (!IsAcceptedSource(m_settings.Source)) {
        emit Failed(FormatStr(TextId::UpdaterRefusedSource, {describe(m_settings.Source)}));
        return;
    }
    QNetworkReply *reply = get(m_settings.Source);
    // The reply is the context object, so this watch goes away with it. An aborted reply ends with
    // an error and is reported as a network failure.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kManifestLimit)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, runningVersion] { onManifest(reply, runningVersion); });
}

void UpdateCheck::onManifest(QNetworkReply *reply, const QString &runningVersion)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        emit Failed(FormatStr(TextId::UpdaterNetworkError, {describe(reply->url()), reply->errorString()}));
        return;
    }
    // Besides the abort above, reading at most kManifestLimit bounds what reaches the parser.
    platform::Result<UpdateManifest> manifest = ParseUpdateManifest(reply->read(kManifestLimit));
    if (!manifest) {
        emit Failed(FormatStr(TextId::UpdaterMalformed, {manifest.error().Message}));
        return;
    }
    // The package address from the manifest must meet the same rule as the source, so an https
    // manifest that names an http package on another host is refused.
    if (!IsAcceptedSource(manifest->PackageUrl)) {
        emit Failed(FormatStr(TextId::UpdaterRefusedSource, {describe(manifest->PackageUrl)}));
        return;
    }
    m_manifest = *manifest;
    // Equal versions count as up to date: "1.2" against a running "1.2.0" gives 0 and emits
    // UpToDate.
    if (CompareVersions(m_manifest.Version, runningVersion) <= 0)
        emit UpToDate(runningVersion);
    else
        emit NewVersion(m_manifest.Version, m_manifest.Notes);
}

void UpdateCheck::Download()
{
    // The file name is the last segment of the package URL's path, e.g.
    // "zelvaron_1.2.0_amd64.deb". A URL ending in "/" has none, so a fixed name is used.
    QString name = m_manifest.PackageUrl.fileName();
    if (name.isEmpty())
        name = QStringLiteral("zelvaron-update-package");
    const QString path = QDir(m_settings.DownloadFolder).filePath(name);
    m_package = std::make_unique<QSaveFile>(path);
    if (!m_package->open(QIODevice::WriteOnly)) {
        const QString reason = m_package->errorString();
        m_package.reset();
        emit Failed(FormatStr(TextId::UpdaterSaveFailed, {path, reason}));
        return;
    }
    // The hash restarts so that bytes of an earlier failed download do not count.
    m_hash.reset();
    QNetworkReply *reply = get(m_manifest.PackageUrl);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onPackageData(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this, &UpdateCheck::Progress);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onPackageFinished(reply); });
}

void UpdateCheck::onPackageData(QNetworkReply *reply)
{
    if (!m_package)
        return;
    const QByteArray data = reply->readAll();
    // Each chunk is hashed as it is written, which keeps the whole package out of memory.
    m_hash.addData(data);
    if (m_package->write(data) != data.size()) {
        reply->abort();
        failDownload(FormatStr(TextId::UpdaterSaveFailed, {m_package->fileName(), m_package->errorString()}));
    }
}

void UpdateCheck::onPackageFinished(QNetworkReply *reply)
{
    // After a failure in onPackageData, m_package is already null here and the reply is only
    // released.
    reply->deleteLater();
    if (!m_package)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        failDownload(FormatStr(TextId::UpdaterNetworkError, {describe(reply->url()), reply->errorString()}));
        return;
    }
    // Bytes that arrived with the finish have not yet passed through readyRead, so they are
    // written and hashed before the comparison. A write failure there resets m_package.
    onPackageData(reply);
    if (!m_package)
        return;
    // A mismatch discards the temporary file, so no package appears under its name.
    if (m_hash.result() != m_manifest.Sha256) {
        failDownload(LoadStr(TextId::UpdaterChecksum));
        return;
    }
    const QString path = m_package->fileName();
    // commit moves the finished file to its name. On failure the reason is read before reset
    // destroys the file object.
    if (!m_package->commit()) {
        const QString reason = m_package->errorString();
        m_package.reset();
        emit Failed(FormatStr(TextId::UpdaterSaveFailed, {path, reason}));
        return;
    }
    m_package.reset();
    emit Downloaded(path);
}

// The partly written package never appears under its name.
void UpdateCheck::failDownload(const QString &text)
{
    m_package->cancelWriting();
    m_package.reset();
    emit Failed(text);
}

void UpdateCheck::Install(const QString &package)
{
    auto *installer = new QProcess(this);
    m_installer = installer;
    connect(installer, &QProcess::errorOccurred, this, [this, installer](QProcess::ProcessError error) {
        // Only a start failure is reported here; errors after the start are left to the finished
        // handler.
        if (error != QProcess::FailedToStart)
            return;
        installer->deleteLater();
        emit Failed(FormatStr(TextId::UpdaterInstallerFailed, {m_settings.Installer, installer->errorString()}));
    });
    connect(installer, &QProcess::finished, this, [this, installer, package](int exitCode, QProcess::ExitStatus status) {
        installer->deleteLater();
        // Only a normal exit with code 0 counts as success; a crash or any other code is reported
        // with its exit code.
        if (status == QProcess::NormalExit && exitCode == 0)
            emit InstallerStarted(package);
        else
            emit Failed(FormatStr(TextId::UpdaterInstallerFailed,
                                  {m_settings.Installer, FormatStr(TextId::InstallerExitCode, {qint64(exitCode)})}));
    });
    // The installer setting is split like a command line. For example, "pkexec apt install" runs
    // pkexec with the arguments "apt", "install" and the package path. An empty setting gives an
    // empty program name.
    QStringList arguments = QProcess::splitCommand(m_settings.Installer);
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    installer->start(program, arguments << package);
}
