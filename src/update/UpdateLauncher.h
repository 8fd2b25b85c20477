#pragma once

#include "model/UpdateRecords.h"
#include "update/UpdateCleanup.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class IUserPrompts;
class QLocalSocket;
class QThread;
class QWidget;

// Where the launcher finds the update program and how patiently it looks for it once started.
struct UpdateLaunchSettings {
    QString InstalledProgram; // the update program as the package installs it
    QString SystemTemp;       // ends with '/'
    int FindAttempts = 100;
    int FindIntervalMs = 100;
    CleanupRetries Cleanup;
};

// The installed update program: beside the program in a build tree, else in the package's
// libexec folder.
QString InstalledUpdateProgram();
UpdateLaunchSettings DefaultUpdateLaunchSettings();

// Starts the update program from a copy in a fresh temporary folder and hands it the start
// record over the update program's local socket, then carries out its answers: it may ask the
// program to close, and it reports the copy's path when it has ended, whereupon the copy and its
// folder are deleted in the background.
class UpdateLauncher : public QObject {
    Q_OBJECT

public:
    UpdateLauncher(IUserPrompts &prompts, QWidget *messageParent, UpdateLaunchSettings settings,
                   QObject *parent = nullptr);
    ~UpdateLauncher() override;

    // Whether the update program was started. Each failure is shown in a message box; the
    // copy and its folder are removed again.
    bool Launch(const model::UpdateStartFields &fields);
    // The start record of this program: its restart command, version, names and paths.
    model::UpdateStartFields ProgramFields(const QString &tempFolder) const;

    void SetSettings(UpdateLaunchSettings settings) { m_settings = std::move(settings); }

    QString TempFolder() const { return m_tempFolder; }
    QString ProgramCopy() const { return m_programCopy; }
    // The process of the started copy, 0 before a start.
    qint64 ProgramProcessId() const { return m_programProcessId; }

signals:
    // The start record went to the update program.
    void RecordHandedOver();
    // The update program was not found within the attempts; the record went nowhere.
    void UpdateProgramNotFound();
    void CloseRequested();
    // The copy named by the update program was deleted (or could not be).
    void ProgramCleanedUp(const QString &path, bool deleted);

private:
    bool createTempFolder();
    bool copyProgram();
    bool startProgram();
    void discardCopy();
    void tryConnect();
    void onConnected();
    void onConnectFailed();
    void onReadyRead();
    void handle(const model::UpdateMessage &message);
    void cleanUpInBackground(const QString &path);
    void fail(const QString &text);

    IUserPrompts &m_prompts;
    QWidget *m_messageParent;
    UpdateLaunchSettings m_settings;
    QString m_tempFolder;
    QString m_programCopy;
    QByteArray m_record;
    QByteArray m_received;
    QLocalSocket *m_socket = nullptr;
    int m_attempts = 0;
    qint64 m_programProcessId = 0;
    QList<QThread *> m_cleanups;
};
