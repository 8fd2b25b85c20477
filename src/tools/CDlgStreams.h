#pragma once

#include "engine/StreamListing.h"

#include <QDialog>

#include <array>

class CMyListCtrl;
class IUserPrompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The stream viewer: lists the streams of every file of a directory (and its subdirectories)
// with their kind, size and first bytes. A scan runs on the window's own thread and lets the
// window handle its events after every file, so that it can be cancelled between two files.
class CDlgStreams : public QDialog {
    Q_OBJECT

public:
    explicit CDlgStreams(IUserPrompts &prompts, QWidget *parent = nullptr);
    ~CDlgStreams() override;

    bool IsScanning() const { return m_busy; }
    const QList<streams::StreamRecord> &Records() const { return m_records; }

    // Closes the window, or during a scan asks whether to cancel it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void takeValues();
    void onStart();
    void onBrowse();
    void onOnlyStreamsClicked();
    void onHeaderClicked(int column);
    bool keepListing();
    bool afterFile(int done, int total);
    void fillList();
    void showRows();
    void saveSettings();

    IUserPrompts &m_prompts;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
    QCheckBox *m_subDirs = nullptr;
    QCheckBox *m_onlyStreams = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    CMyListCtrl *m_list = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_close = nullptr;

    QString m_pathValue;
    bool m_subDirsValue = true;
    bool m_onlyStreamsValue = true;
    bool m_busy = false;
    bool m_stop = false;
    QList<streams::StreamRecord> m_records;
    QList<streams::StreamRecord> m_shown;
    std::array<int, 5> m_sortDirection{1, 1, 1, 1, 1};
};
