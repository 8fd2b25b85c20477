#pragma once

#include <QDialog>

class QTextBrowser;

// The help window: a resizable, modeless window that shows the help page from the program's
// resources inside a double sunken frame. It keeps its placement in the settings section
// "Hilfe" and deletes itself when it is closed.
class CDlgHilfe : public QDialog {
    Q_OBJECT

public:
    static constexpr int Margin = 10;

    explicit CDlgHilfe(QWidget *parent = nullptr);
    ~CDlgHilfe() override;

    QTextBrowser &Browser() const { return *m_browser; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBrowser();
    void restorePlacement();

    QTextBrowser *m_browser = nullptr;
};
