#pragma once

#include "updater/UpdateManifest.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkReply;
class QProcess;
class QSaveFile;

// Where updates come from and how a package is installed: settings section "Update", keys
// "Url" (the manifest; none: updates come through the package manager) and "Installer" (the
// command that gets the downloaded package; default xdg-open).
struct UpdaterSettings {
    QUrl Source;
    QString Installer = QStringLiteral("xdg-open");
    QString DownloadFolder;
};
UpdaterSettings ReadUpdaterSettings(const QString &downloadFolder);

// Looks for a newer version, downloads its package and hands it to the installer. Each step
// ends with exactly one of its signals; every failure is a German text and leaves the installed
// program untouched. TLS errors are never ignored, and a package whose SHA-256 differs from the
// manifest's is deleted, never installed.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    explicit UpdateCheck(UpdaterSettings settings, QObject *parent = nullptr);
    ~UpdateCheck() override;

    void Check(const QString &runningVersion);
    void Download();
    void Install(const QString &package);

    const UpdateManifest &Manifest() const { return m_manifest; }

signals:
    void NoSource();
    void UpToDate(const QString &version);
    void NewVersion(const QString &version, const QString &notes);
    void Progress(qint64 received, qint64 total);
    void Downloaded(const QString &package);
    void InstallerStarted(const QString &package);
    void Failed(const QString &text);

private:
    QNetworkReply *get(const QUrl &url);
    void onManifest(QNetworkReply *reply, const QString &runningVersion);
    void onPackageData(QNetworkReply *reply);
    void onPackageFinished(QNetworkReply *reply);
    void failDownload(const QString &text);

    UpdaterSettings m_settings;
    QNetworkAccessManager m_network;
    UpdateManifest m_manifest;
    std::unique_ptr<QSaveFile> m_package;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QPointer<QProcess> m_installer;
};
