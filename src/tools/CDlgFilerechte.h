#pragma once

#include <QDialog>

class CMyStaticTitel;
class IUserPrompts;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Copies the security settings of a source directory onto a target directory, which is
// created first when it is missing; the steps' results appear in the window's log.
class CDlgFilerechte : public QDialog {
    Q_OBJECT

public:
    explicit CDlgFilerechte(IUserPrompts &prompts, QWidget *parent = nullptr);

    void done(int result) override;

private:
    void buildControls();
    void takeValues();
    void updateCopyButton();
    void onBrowse(QLineEdit *edit, QString &value, int titleId);
    void onCopy();

    IUserPrompts &m_prompts;
    CMyStaticTitel *m_title = nullptr;
    QLineEdit *m_source = nullptr;
    QLineEdit *m_target = nullptr;
    QPlainTextEdit *m_log = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_close = nullptr;
    QString m_sourceValue;
    QString m_targetValue;
};
