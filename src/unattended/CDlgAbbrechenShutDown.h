#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QStyle>

#include <functional>

// The large red button of the abort window: a push-button frame, drawn pushed while held, a
// red field inside it and the window's caption with "Hier Klicken !" in bold white letters.
class ShutdownAbortButton : public QAbstractButton {
public:
    static constexpr int FieldInset = 10;
    static constexpr int TextHeight = 60;
    static constexpr int TextPixelSize = 18;

    explicit ShutdownAbortButton(QWidget *parent);

    // The two lines on the button: the window's caption and "Hier Klicken !".
    QString Text() const;
    // The frame state the button is drawn with: sunken while held.
    QStyle::State FrameState() const;
    QRect FieldRect() const;
    QRect TextRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The window of a pending shutdown: one large button that cancels it. The window has no close
// box, and neither Escape nor a close request ends it; only the click does, which calls
// `abort` and closes the window. It deletes itself once closed.
class CDlgAbbrechenShutDown : public QDialog {
public:
    static constexpr int WindowWidth = 540;
    static constexpr int WindowHeight = 274;

    CDlgAbbrechenShutDown(std::function<void()> abort, QWidget *parent = nullptr);

    ShutdownAbortButton &Button() const { return *m_button; }
    // Closes the window without aborting anything (the shutdown was never scheduled).
    void Dismiss();

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onClicked();

    std::function<void()> m_abort;
    ShutdownAbortButton *m_button = nullptr;
    bool m_closing = false;
};
