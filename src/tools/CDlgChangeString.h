#pragma once

#include "model/CProjectData.h"

#include <QDialog>

#include <functional>

class IUserPrompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Replaces one string by another in the open project's job list, in the paths of its record
// files and inside a check file and a Kopierdatei. The window works on its own copy of the
// project and hands every change back through ProjectEdited.
class CDlgChangeString : public QDialog {
    Q_OBJECT

public:
    CDlgChangeString(const model::CProjectData &project, IUserPrompts &prompts, QWidget *parent = nullptr);

    // Shows a record file; without one, "Anzeigen ..." does nothing.
    void SetFileViewer(std::function<void(const QString &path)> viewer) { m_viewer = std::move(viewer); }

    const model::CProjectData &Project() const { return m_project; }

signals:
    // The job list or a record file's path changed; the project is to take them over.
    void ProjectEdited(const model::CProjectData &project);

private:
    struct PathRow {
        QCheckBox *Check = nullptr;
        QLineEdit *Edit = nullptr;
    };

    void buildControls();
    QWidget *buildStringsGroup();
    QWidget *buildListGroup();
    QWidget *buildPathsGroup();
    QWidget *buildContentsGroup();
    PathRow addContentRow(class QGridLayout *grid, int row, int checkId, const char *name);
    void showInitialValues();
    void showPaths();
    void onReplace();
    void onPickFile(QLineEdit *edit);
    void onShowFile(QLineEdit *edit);

    model::CProjectData m_project;
    IUserPrompts &m_prompts;
    std::function<void(const QString &)> m_viewer;
    QLineEdit *m_old = nullptr;
    QLineEdit *m_new = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_sourceColumn = nullptr;
    QCheckBox *m_targetColumn = nullptr;
    PathRow m_logPath;
    PathRow m_checkPath;
    PathRow m_retryPath;
    PathRow m_checkContent;
    PathRow m_retryContent;
    QPushButton *m_replace = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
};
