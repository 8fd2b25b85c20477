#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

class IUserPrompts;
class QLabel;

// A read-only edit box that tells its owner when it is double-clicked.
class CMyMsgEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A flat button that opens its address with the desktop's handler and then shows itself as
// visited.
class CMyLinkButton : public QPushButton {
    Q_OBJECT

public:
    CMyLinkButton(const QString &text, const QUrl &url, const QString &tip, QWidget *parent = nullptr);

    const QUrl &Url() const { return m_url; }
    bool Visited() const { return m_visited; }
    void Open();

private:
    QUrl m_url;
    bool m_visited = false;
};

// The addresses the about box links to, set when the program is built; an empty one hides its
// button.
struct AboutLinks {
    QString Mail;
    QString WebPage;
};
AboutLinks BuiltAboutLinks();
// The "mailto:" address with the subject and body the user is asked to fill in.
QUrl MailLink(const QString &address);

// The about box: the program's version and build, the settings file, the open project, the
// temporary directory and whether the user is an administrator. A double-click on the settings
// file shows it in the program's viewer, one on the temporary directory opens it in the file
// manager; both only when they exist.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    CAboutDlg(IUserPrompts &prompts, const QString &projectPath, const AboutLinks &links, QWidget *parent = nullptr);

    QString Version() const;
    QString BuildText() const;
    QString SettingsPath() const;
    QString ProjectPath() const;
    QString TempDirectory() const;
    QString AdminText() const;

    void OnSettingsDoubleClicked();
    void OnTempDirectoryDoubleClicked();

private:
    CMyMsgEdit *addPathRow(class QGridLayout &grid, int row, int labelId, const QString &objectName, const QString &path);

    IUserPrompts &m_prompts;
    QLabel *m_version = nullptr;
    QLabel *m_build = nullptr;
    QLabel *m_admin = nullptr;
    CMyMsgEdit *m_settings = nullptr;
    CMyMsgEdit *m_project = nullptr;
    CMyMsgEdit *m_temp = nullptr;
};

// The build text: "Release " (or "Debug "), "Static " and "Unicode " joined.
QString BuildDescription();
