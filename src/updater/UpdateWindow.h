#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class UpdateChannel;
class UpdateCheck;

// The update program's window: the running version, what the update source says, the notes of
// a newer version, the download's progress, and the buttons "Installieren" and "Schließen".
class UpdateWindow : public QWidget {
    Q_OBJECT

public:
    UpdateWindow(UpdateCheck &check, UpdateChannel &channel, const QString &runningVersion, QWidget *parent = nullptr);

    QString Status() const;
    QPushButton &InstallButton() const { return *m_install; }

private:
    void showStatus(const QString &text);
    void onInstall();
    void onDownloaded(const QString &package);

    UpdateCheck &m_check;
    UpdateChannel &m_channel;
    QLabel *m_status = nullptr;
    QTextBrowser *m_notes = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_install = nullptr;
};
